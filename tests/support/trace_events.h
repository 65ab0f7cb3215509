#pragma once
// Line monitor events made by hand, for the tests of the trace log and of
// the window's monitor panel.

#include "core/link/trace.h"

namespace corvex::testing {

// The link check's ENQ byte going out at `ms`.
inline TraceEvent Enq(long long ms) {
  TraceEvent event;
  event.ms = ms;
  event.sent = true;
  event.size = 1;
  event.bytes[0] = 0x05;
  return event;
}

}  // namespace corvex::testing
