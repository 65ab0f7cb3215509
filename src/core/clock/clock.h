#pragma once
// The encoder clock (CT): its values, Sync, the Modify dialog's rules, and the
// clock command 0x10.

#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "core/session.h"

namespace corvex {

// RDSTime, two blanks, RDSDate.
std::string RdsClockText(const ClockSettings& clock);
// The PC clock display: hh:mm, one blank, d/m/yy without leading zeros in day
// and month ("09:07 5/3/26").
std::string PcTimeText(const LocalDateTime& now);
// The 49 entries of cboCTOffset: "-12", "-11.5", ..., "0", ..., "12".
std::vector<std::string> CtOffsetEntries();

// frmClock.UpdateRDSClockControls: time picker from RDSTime, date picker on
// the PC's date `now`.
void UpdateRDSClockControls(Session& session, const LocalDateTime& now);
// Start-up values: "00:00", "01/01/05", offset index 24, dialog updated.
void InitRDSClock(Session& session, const LocalDateTime& now);
// Takes the PC clock over: RDSTime/RDSDate from `now`, offset index 24.
void SyncCT(Session& session, const LocalDateTime& now);
// The dialog's OK: RDSTime and RDSDate from the pickers, clock text rewritten.
void ClockDialogOk(Session& session);
// The dialog's Cancel (and its close box): the pickers and the offset stay as
// chosen; RDSTime and RDSDate keep their values.
void ClockDialogCancel(Session& session);

// The day of the week of the dialog's date, 1 Monday .. 7 Sunday: what
// SendCT sends. Computed from the date each time, so the two cannot part;
// 0 (which no frame carries) for a date that is no calendar date.
int PickedWeekday(const ClockDialogState& dialog);

// ClockFitsFrame (clock_codec.h) for the settings' clock and the dialog's
// weekday. Only a settings file can bring another text; SendCT sends nothing
// then.
bool ClockFitsFrame(const Session& session);

[[nodiscard]] bool ReadCT(Ports& ports, Session& session);
[[nodiscard]] bool SendCT(Ports& ports, Session& session);

}  // namespace corvex
