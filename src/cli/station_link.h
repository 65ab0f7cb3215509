#pragma once
// corvex-cli through the station service: what a command tells the service
// before its transactions (who it is, what it runs, whether it is a live
// switch), the character set it takes from the service, the lines it prints
// while it waits for the line, and the `status` command.

#include <string>

#include "cli/cli_options.h"
#include "serial/station_client_port.h"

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

// Sets up `station` for a command whose port is a station service: its
// name, its transactions' kind and name, the wait, and the character set,
// which it takes from the service into options.link. An explicit --charset
// that disagrees with the service's is refused: the usage error's text is
// returned (empty when all is well). When the service cannot be reached the
// command goes on and its first transaction reports that.
std::string JoinStation(Options& options, StationClientPort& station, StationEvents& events);

// `corvex-cli token new NAME [--role R]`: a new random token and the line
// for the service's token file (the token's SHA-256, never the token).
std::string NewTokenText(const std::string& name, StationRole role);

// `corvex-cli status --port unix:PATH [--json]`: exit code.
int RunStatus(const Options& options, StationClientPort& station);

}  // namespace corvex::cli
