#pragma once
// corvex-cli through the station service: what a command tells the service
// before its transactions (who it is, what it runs, whether it is a live
// switch), the character set it takes from the service, and the `status`
// command. The lines it prints while it waits for the line are
// common/station_events.h, which a fleet's sites print too.

#include <string>

#include "cli/cli_options.h"
#include "station_client/station_client_port.h"

namespace corvex::cli {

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
