// The clock time command 0x10: 17 decimal characters, year, month, day,
// weekday, hours, minutes, the fixed 5051 and the offset index.

#include <string>
#include <string_view>

#include "core/clock/clock.h"
#include "core/link/frame.h"

namespace corvex {

namespace {

constexpr std::size_t kCtPayload = 17;
constexpr int kMaxOffsetIndex = 48;

bool AllDigits(std::string_view text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// "hh:mm" and "DD/MM/YY" with digits where the frame carries them. Values are
// not range-checked: the clock is carried as the operator or encoder left it.
bool IsClockTime(std::string_view time) {
  return time.size() == 5 && time[2] == ':' && AllDigits(time.substr(0, 2)) &&
         AllDigits(time.substr(3, 2));
}
bool IsClockDate(std::string_view date) {
  return date.size() == 8 && date[2] == '/' && date[5] == '/' && AllDigits(date.substr(0, 2)) &&
         AllDigits(date.substr(3, 2)) && AllDigits(date.substr(6, 2));
}

}  // namespace

// Only the characters that become the clock are checked: date, time and
// offset must be decimal digits and the offset index at most 48, else the
// answer is none a working encoder gives and the read fails with the clock
// unchanged. The weekday and the four fixed characters are not used.
bool ReadCT(EncoderLink& link, Session& session) {
  const auto payload = link.ReadCommand(BuildReadRequest(Command::kClockTime, 0x00), kCtPayload);
  if (!payload) return false;
  const std::string_view p = *payload;
  const std::string_view year = p.substr(0, 2), month = p.substr(2, 2), day = p.substr(4, 2);
  const std::string_view hours = p.substr(7, 2), minutes = p.substr(9, 2);
  const std::string_view offset = p.substr(15, 2);
  if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day) || !AllDigits(hours) ||
      !AllDigits(minutes) || !AllDigits(offset)) {
    return false;
  }
  const int offset_index = (offset[0] - '0') * 10 + (offset[1] - '0');
  if (offset_index > kMaxOffsetIndex) return false;

  ClockSettings& clock = session.config.clock;
  clock.rds_date = std::string(day) + "/" + std::string(month) + "/" + std::string(year);
  clock.rds_time = std::string(hours) + ":" + std::string(minutes);
  clock.rds_text = RdsClockText(clock);
  UpdateRDSClockControls(session, link.clock().LocalNow());
  clock.ct_offset_index = offset_index;
  link.ui().Changed(Section::kClock);
  return true;
}

// The weekday comes from the dialog's date picker, not from RDSDate. A clock
// that does not fit the frame (only a settings file can bring one) sends
// nothing; SendBasic refuses it with a message before the port is opened.
bool ClockFitsFrame(const Session& session) {
  const ClockSettings& clock = session.config.clock;
  const int weekday = session.view.clock_dialog.weekday;
  return IsClockTime(clock.rds_time) && IsClockDate(clock.rds_date) && clock.ct_offset_index >= 0 &&
         clock.ct_offset_index <= kMaxOffsetIndex && weekday >= 1 && weekday <= 7;
}

bool SendCT(EncoderLink& link, Session& session) {
  if (!ClockFitsFrame(session)) return false;
  const ClockSettings& clock = session.config.clock;
  const int weekday = session.view.clock_dialog.weekday;
  const std::string& date = clock.rds_date;
  const std::string& time = clock.rds_time;
  std::string payload = date.substr(6, 2) + date.substr(3, 2) + date.substr(0, 2);
  payload += static_cast<char>('0' + weekday);
  payload += time.substr(0, 2) + time.substr(3, 2);
  payload += "5051";
  payload += TwoDigits(clock.ct_offset_index);
  return link.SendCommand(BuildFrame(Command::kClockTime, 0x00, payload));
}

}  // namespace corvex
