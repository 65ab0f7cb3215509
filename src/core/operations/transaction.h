#pragma once
// The encoder transaction that wraps every exchange the operator starts:
// open the port, show the busy state, link check, connect, the commands in
// order, ready, close; the first failed command ends it with one message.

#include <functional>
#include <string>
#include <string_view>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

inline constexpr char kReadyText[] = "Ready";
inline constexpr char kWorkingText[] = "Working ";

// "Working ", progress animation on, window disabled.
void ShowBusy(Ui& ui);
// Animation off, "Ready", window enabled.
void ShowReady(Ui& ui);
// The next status text of the animation: one more ">" while shorter than 25
// characters, otherwise back to "Working ".
std::string ProgressTick(std::string_view text);

// Runs `commands` as one transaction. An open failure reports only the open
// failure (no busy state). Otherwise busy, ENQ, connect, commands; the first
// failure is reported while still busy; then ready and close, whatever
// happened. A cancel asked for before the start opens nothing; one asked for
// during the commands ends the transaction as kCancelled after the exchange in
// flight. A port that will not close shows "Unable to close Communications
// Port".
TransactionResult RunTransaction(Ports& ports, const LinkSettings& settings,
                                 const std::function<bool()>& commands);

}  // namespace corvex
