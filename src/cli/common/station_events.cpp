/*
 * Writes a station service's waiting lines and notices to stderr, each one led by the prefix and
 * flushed at once.
 */
#include "cli/common/station_events.h"

#include <cstdio>

namespace corvex::cli {

void StderrStationEvents::Waiting(const std::string& holder, int ahead) {
  const std::string line = prefix_ + "waiting for the line: " + holder + " is sending (" +
                           std::to_string(ahead) + " ahead)";
  // An unchanged waiting line is dropped, so it prints again only when the holder or the count
  // changes.
  if (line == last_) return;
  last_ = line;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void StderrStationEvents::Notice(const std::string& text) {
  std::fprintf(stderr, "%s%s\n", prefix_.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace corvex::cli
