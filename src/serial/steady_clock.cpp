/*
 * Reads the real clocks: Now from std::chrono::steady_clock for deadlines, and LocalNow from Qt's
 * current local date and time, split into separate fields.
 */
#include "serial/steady_clock.h"

#include <QDateTime>

namespace corvex {

MonoTime SteadyClock::Now() const { return std::chrono::steady_clock::now(); }

LocalDateTime SteadyClock::LocalNow() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  LocalDateTime out;
  out.year = date.year();
  out.month = date.month();
  out.day = date.day();
  out.hour = time.hour();
  out.minute = time.minute();
  out.second = time.second();
  out.weekday = date.dayOfWeek();  // Qt counts 1 Monday .. 7 Sunday as well
  return out;
}

}  // namespace corvex
