// The clock time command 0x10 (layout in clock_codec.h).

#include "core/clock/clock.h"
#include "core/clock/clock_codec.h"

namespace corvex {

// A clock the frame cannot carry fails the read with the clock unchanged.
bool ReadCT(Ports& ports, Session& session) {
  const auto payload =
      ports.link.ReadCommand(BuildReadRequest(Command::kClockTime, 0x00), kCtPayload);
  if (!payload) return false;
  const std::optional<EncoderClock> read = DecodeCT(*payload);
  if (!read) return ports.link.RefuseValue();
  ClockSettings& clock = session.config.clock;
  clock.rds_date = read->rds_date;
  clock.rds_time = read->rds_time;
  clock.rds_text = RdsClockText(clock);
  UpdateRDSClockControls(session, ports.clock.LocalNow());
  clock.ct_offset_index = read->ct_offset_index;
  ports.ui.Changed(Section::kClock);
  return true;
}

// The weekday comes from the dialog's date picker, not from RDSDate.
bool ClockFitsFrame(const Session& session) {
  return ClockFitsFrame(session.config.clock, PickedWeekday(session.view.clock_dialog));
}

// A clock that does not fit the frame (only a settings file can bring one)
// sends nothing; SendBasic refuses it with a message before the port is opened.
bool SendCT(Ports& ports, Session& session) {
  const auto frame = EncodeCT(session.config.clock, PickedWeekday(session.view.clock_dialog));
  return frame && ports.link.SendCommand(*frame);
}

}  // namespace corvex
