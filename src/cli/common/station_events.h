#pragma once
// What a command prints while a station service holds its line for another
// program: the waiting lines and the service's notices, on stderr. Every
// command that goes through a service prints them, a fleet's sites too.

#include <string>
#include <utility>

#include "station_client/station_client_port.h"

namespace corvex::cli {

// Prints the service's waiting lines and notices on stderr:
// "waiting for the line: corvex-cli[4711] (Send All) is sending (1 ahead)".
class StderrStationEvents : public StationEvents {
 public:
  // `prefix` leads each line ("[studio1] " for a fleet site).
  explicit StderrStationEvents(std::string prefix = {}) : prefix_(std::move(prefix)) {}
  void Waiting(const std::string& holder, int ahead) override;
  void Notice(const std::string& text) override;

 private:
  std::string prefix_;
  std::string last_;  // a waiting line is printed when it changes
};

}  // namespace corvex::cli
