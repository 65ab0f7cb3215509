/*
 * Builds the default day of the schedule: a heading row, then one row per hour with its time, page
 * "1" and Enabled "No".
 */
#include "core/config.h"

namespace corvex {

ScheduleGrid MakeDefaultScheduleDay() {
  ScheduleGrid grid;
  grid.At(0, Col(ScheduleColumn::kTime)) = "Time";
  grid.At(0, Col(ScheduleColumn::kPage)) = "Page";
  grid.At(0, Col(ScheduleColumn::kEnabled)) = "Enabled";
  for (int h = 0; h < kScheduleHours; ++h) {
    // The two digits come from h / 10 and h % 10, so hour 7 becomes "07:00".
    grid.At(h + 1, Col(ScheduleColumn::kTime)) = {static_cast<char>('0' + h / 10),
                                                  static_cast<char>('0' + h % 10), ':', '0', '0'};
    grid.At(h + 1, Col(ScheduleColumn::kPage)) = "1";
    grid.At(h + 1, Col(ScheduleColumn::kEnabled)) = "No";
  }
  return grid;
}

}  // namespace corvex
