#pragma once
// The encoder transaction that wraps every exchange the operator starts:
// open the port, show the busy state, link check, connect, the commands in
// order, ready, close; the first failed command ends it with one message.

#include <functional>
#include <string>
#include <string_view>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "core/session.h"

namespace corvex {

inline constexpr char kLinkErrorMessage[] =
    "Unable to communicate with Tesselink\r\n"
    "\r\n"
    "Possible causes :\r\n"
    "Power supply is off\r\n"
    "Serial cable not connected\r\n"
    "Incorrect baud rate selection";

inline constexpr char kReadyText[] = "Ready";
inline constexpr char kWorkingText[] = "Working ";

// "Working ", progress animation on, window disabled.
void ShowBusy(Ui& ui);
// Animation off, "Ready", window enabled.
void ShowReady(Ui& ui);
// The next status text of the animation: one more ">" while shorter than 25
// characters, otherwise back to "Working ".
std::string ProgressTick(std::string_view text);
// The six-line failure message.
void ShowLinkError(Ui& ui);

// Runs `commands` as one transaction. An open failure shows only the open
// message (no busy state). Otherwise busy, ENQ, connect, commands; on the
// first failure the link error is shown while still busy; then ready and
// close, whatever happened.
bool RunTransaction(EncoderLink& link, const LinkSettings& settings,
                    const std::function<bool()>& commands);

}  // namespace corvex
