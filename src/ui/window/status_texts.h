#pragma once
// The texts of the status bar's further panels (the first keeps "Ready" and
// "Working >>>"): the port in use, the step of Read All / Send All, how the
// last transaction ended and the last live change.

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <string>

#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"
#include "core/station/station_wire.h"
#include "core/transaction_id.h"

namespace corvex {

// "Com1 (/dev/ttyS0) · 9600 baud"; a device path stands for itself.
QString PortPanelText(const LinkSettings& link);
// A station service's port: "unix:/run/corvex/studio1.sock → /dev/ttyUSB0,
// 9600 baud", the line as the service said it owns it (`line` empty: not
// known, the service not reached; a tcp:// line has no baud rate here). A
// station across the network names the role of the window's token:
// "corvex://studio:7350 (monitor token) → ...".
QString StationPortPanelText(const PortAddress& port, const std::string& line, int baud,
                             StationClientRole role = StationClientRole::kLocal);
// "Waiting for the line: corvex-cli[4711] is sending (1 ahead)".
QString WaitingText(const std::string& holder, int ahead);
// "Read All 7 of 19: PSN page 6".
QString StepPanelText(const TransactionStep& step);
// How `transaction` ended, with the time: "Send Basic done 22:09:14",
// "Read All stopped at PSN page 7", "Read All cancelled at PSN page 6",
// "Read PSN failed, page 6 kept as it was" (a read names the page or day it
// worked on). A Read All that stops part-way also says what its steps before
// read and that the rest stayed ("Read All stopped at PSN page 3 · Basic and
// PSN pages 1–2 read, the rest kept as it was"), and, when `undo_read` (the
// read changed the settings: one undo step), that Undo goes back.
QString ResultPanelText(const TransactionId& transaction, const TransactionResult& result,
                        const LocalDateTime& now, bool undo_read = false);
// What a Read All stopped (failed or cancelled) at `step` ("PSN page 3")
// kept: "Basic and PSN pages 1–2 read, the rest kept as it was (Edit → Undo
// Read All goes back)"; the hint only with `undo_read`.
QString ReadAllKeptText(const std::string& step, bool undo_read);
// What Send Changes sent: "1 of 790 items sent (TA aside)".
QString ChangesSentText(std::size_t sent, std::size_t items);
// Before a Send Changes that knows nothing of the encoder: "Nothing is known
// about what the encoder holds: Send Changes will send all 790 items (TA
// aside). Send them?"
QString SendEverythingQuestion(std::size_t items);
// "Traffic announcement on, 22:09"; `name` is LiveSwitchName's.
QString LiveChangeText(const char* name, bool on, const LocalDateTime& now);

// What changed in the Options menu, as SwitchesNotKnownText names it
// (translated there).
inline constexpr char kPortChange[] = QT_TRANSLATE_NOOP("corvex::StatusTexts", "Port");
inline constexpr char kBaudChange[] = QT_TRANSLATE_NOOP("corvex::StatusTexts", "Baud rate");
inline constexpr char kNetworkPortChange[] =
    QT_TRANSLATE_NOOP("corvex::StatusTexts", "Network port");
inline constexpr char kCharsetChange[] = QT_TRANSLATE_NOOP("corvex::StatusTexts", "Character set");
// "Port changed: TA, clock and RadioText not known, 22:09": the live
// switches after another choice of the Options menu (the panel of the last
// live change).
QString SwitchesNotKnownText(const char* change, const LocalDateTime& now);
// Its tooltip: "Another port, baud rate or character set may reach another
// encoder: ...".
QString SwitchesNotKnownTip();

}  // namespace corvex
