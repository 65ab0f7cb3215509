#pragma once
// One call into the core per command, and the exit code that follows from
// its result.

#include <string>

#include "cli/cli_options.h"
#include "cli/common/exit_codes.h"
#include "cli/terminal_ui.h"
#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"
#include "station_client/station_client_port.h"

namespace corvex::cli {

// The one mapping of a transaction's result to the exit code.
int ExitCodeOf(const TransactionResult& result);

// `station`: the port's station-service client when the port is a service's
// socket (the ledger and the feed's claim go through it), else null.
int RunCommand(const Options& options, Session& session, Ports& ports, TerminalUi& ui,
               StationClientPort* station = nullptr);

}  // namespace corvex::cli
