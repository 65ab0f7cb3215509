// The clock values held for the encoder, the PC clock text, Sync and the rules
// of the Modify dialog. The clock command itself lives in clock_commands.cpp.

#include <cstdlib>
#include <string>
#include <vector>

#include "core/clock/clock.h"

namespace corvex {

namespace {

std::string Pad2(int value) {
  value = std::abs(value) % 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// Day of the week of a Gregorian date, 1 Monday .. 7 Sunday.
int WeekdayOf(int year, int month, int day) {
  static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) --year;
  const int sunday_based =
      (year + year / 4 - year / 100 + year / 400 + kMonthOffset[month - 1] + day) % 7;
  return sunday_based == 0 ? 7 : sunday_based;
}

bool IsCalendarDate(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month != 2 || day < 29 || leap;
}

// Two decimal digits of `text` from `pos`, or -1 when they are not digits
// (a clock text read from the encoder or a file is taken as it comes).
int TwoDigitValue(const std::string& text, std::size_t pos) {
  if (text.size() < pos + 2) return -1;
  const char tens = text[pos];
  const char units = text[pos + 1];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

}  // namespace

int PickedWeekday(const ClockDialogState& dialog) {
  if (!IsCalendarDate(dialog.year, dialog.month, dialog.day)) return 0;
  return WeekdayOf(dialog.year, dialog.month, dialog.day);
}

std::string RdsClockText(const ClockSettings& clock) {
  return clock.rds_time + "  " + clock.rds_date;
}

std::string PcTimeText(const LocalDateTime& now) {
  return Pad2(now.hour) + ":" + Pad2(now.minute) + " " + std::to_string(now.day) + "/" +
         std::to_string(now.month) + "/" + Pad2(now.year % 100);
}

std::vector<std::string> CtOffsetEntries() {
  std::vector<std::string> entries;
  entries.reserve(49);
  for (int index = 0; index <= 48; ++index) {
    const int half_hours = index - 24;
    std::string text = half_hours < 0 ? "-" : "";
    text += std::to_string(std::abs(half_hours) / 2);
    if (half_hours % 2 != 0) text += ".5";
    entries.push_back(std::move(text));
  }
  return entries;
}

void UpdateRDSClockControls(Session& session, const LocalDateTime& now) {
  ClockDialogState& dialog = session.view.clock_dialog;
  const std::string& time = session.config.clock.rds_time;
  // A time picker cannot hold what is not a time: such a RDSTime (only the
  // encoder or a file can bring one) shows as midnight, and RDSTime itself
  // keeps its text.
  const int hour = TwoDigitValue(time, 0);
  const int minute = TwoDigitValue(time, 3);
  const bool valid = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
  dialog.hour = valid ? hour : 0;
  dialog.minute = valid ? minute : 0;
  // The date picker always opens on the PC's date, never on RDSDate.
  dialog.year = now.year;
  dialog.month = now.month;
  dialog.day = now.day;
}

void InitRDSClock(Session& session, const LocalDateTime& now) {
  ClockSettings& clock = session.config.clock;
  clock.rds_time = "00:00";
  clock.rds_date = "01/01/05";
  clock.rds_text = RdsClockText(clock);
  UpdateRDSClockControls(session, now);
  clock.ct_offset_index = 24;
}

void SyncCT(Session& session, const LocalDateTime& now) {
  ClockSettings& clock = session.config.clock;
  clock.rds_time = Pad2(now.hour) + ":" + Pad2(now.minute);
  clock.rds_date = Pad2(now.day) + "/" + Pad2(now.month) + "/" + Pad2(now.year % 100);
  clock.rds_text = RdsClockText(clock);
  UpdateRDSClockControls(session, now);
  clock.ct_offset_index = 24;
}

void ClockDialogOk(Session& session) {
  const ClockDialogState& dialog = session.view.clock_dialog;
  ClockSettings& clock = session.config.clock;
  clock.rds_time = Pad2(dialog.hour) + ":" + Pad2(dialog.minute);
  clock.rds_date = Pad2(dialog.day) + "/" + Pad2(dialog.month) + "/" + Pad2(dialog.year % 100);
  clock.rds_text = RdsClockText(clock);
  // The offset needs no copying: ct_offset_index is the list's selection.
}

void ClockDialogCancel(Session& /*session*/) {
  // RDSTime and RDSDate stay; the picked date and offset stay in effect
  // because the pickers are where they live.
}

}  // namespace corvex
