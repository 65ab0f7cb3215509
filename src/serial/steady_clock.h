#pragma once
// The real clocks: the monotonic clock for reply deadlines and the PC's local
// date and time.

#include "core/ports.h"

namespace corvex {

class SteadyClock : public Clock {
 public:
  MonoTime Now() const override;
  LocalDateTime LocalNow() const override;
};

}  // namespace corvex
