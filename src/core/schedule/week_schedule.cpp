#include <cstdlib>
#include <optional>
#include <string>

#include "core/config.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {
std::string TwoDigitMinutes(int m) {
  return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Two digits, a colon, two digits: the frame carries characters 1, 2, 4, 5.
bool IsClockTime(const std::string& text) {
  return text.size() == 5 && IsDigit(text[0]) && IsDigit(text[1]) && text[2] == ':' &&
         IsDigit(text[3]) && IsDigit(text[4]);
}

// "1" to "10": the frame carries page - 1 as one digit.
bool IsPageNumber(const std::string& text) {
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) return false;
    value = value * 10 + (ch - '0');
  }
  return value >= 1 && value <= 10;
}
}  // namespace

ScheduleGrid MakeDefaultScheduleDay() {
  ScheduleGrid grid;
  grid.At(0, 0) = "Time";
  grid.At(0, 1) = "Page";
  grid.At(0, 2) = "Enabled";
  for (int h = 0; h < kScheduleHours; ++h) {
    grid.At(h + 1, 0) = MinToTime(60 * h);
    grid.At(h + 1, 1) = "1";
    grid.At(h + 1, 2) = "No";
  }
  return grid;
}

std::string MinToTime(int minutes) {
  std::string text = std::to_string(minutes / 60) + ":" + TwoDigitMinutes(std::abs(minutes % 60));
  if (text.size() < 5) text.insert(0, "0");
  return text;
}

std::string ToggleEnabledText(const std::string& text) { return text == "No" ? "Yes" : "No"; }

void ClearSchedule(Session& session) {
  const int day = session.view.schedule_day;
  if (day < 0 || day >= kScheduleDays) return;
  ScheduleGrid& grid = session.config.schedule.days[day];
  // Times and headings stay: they belong to the row, not to the entry.
  for (int r = 1; r <= kScheduleHours; ++r) {
    grid.At(r, 1) = "1";
    grid.At(r, 2) = "No";
  }
}

std::optional<std::string> CheckScheduleDay(const Session& session, int day) {
  if (day < 0 || day >= kScheduleDays)
    return "There is no schedule day " + std::to_string(day) + ".";
  const ScheduleGrid& grid = session.config.schedule.days[day];
  for (int h = 0; h < kScheduleHours; ++h) {
    const std::string where = std::string(kDayNames[day]) + " " + MinToTime(60 * h) + ": ";
    const std::string& time = grid.At(h + 1, 0);
    if (!IsClockTime(time)) return where + "the Time \"" + time + "\" is not hh:mm.";
    const std::string& page = grid.At(h + 1, 1);
    if (!IsPageNumber(page)) {
      return where + "the Page \"" + page + "\" is not a page number from 1 to 10.";
    }
  }
  return std::nullopt;
}

}  // namespace corvex
