#pragma once
// The live switches as a station service's line shows them: every client's
// TA write and clock or RadioText enable-flag write, taken once the encoder
// acknowledged it. The window follows another client's `ta off` this way,
// so that its switches and its receiver preview never claim a TA that the
// encoder no longer has.

#include <map>
#include <optional>
#include <string>

#include "core/link/frame_rules.h"
#include "station_client/station_watcher.h"
#include "ui/live_switches.h"

namespace corvex {

struct SwitchWritten {
  LiveSwitch which = LiveSwitch::kTrafficAnnounce;
  bool on = false;
  friend bool operator==(const SwitchWritten&, const SwitchWritten&) = default;
};

class LineSwitches {
 public:
  // Takes one event of the line in the order it came: a switch's write
  // frame is remembered for its client, and its acknowledged answer gives
  // what the encoder now has. Anything else gives nothing.
  std::optional<SwitchWritten> Take(const StationLineEvent& event);
  // The watch ended: no frame waits for its answer any more.
  void Clear() { pending_.clear(); }

 private:
  std::map<std::string, SwitchWritten> pending_;  // by client
};

}  // namespace corvex
