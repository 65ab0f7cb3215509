#include <cstdlib>

#include "core/config.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {
std::string TwoDigitMinutes(int m) {
  return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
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

}  // namespace corvex
