#pragma once
// One call into the core per command, and the exit code that follows from
// its result.

#include <string>

#include "cli/cli_options.h"
#include "cli/exit_codes.h"
#include "cli/terminal_ui.h"
#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"
#include "serial/station_client_port.h"

namespace corvex::cli {

// The one mapping of a transaction's result to the exit code.
int ExitCodeOf(const TransactionResult& result);

// What a command is called in messages and in a station service's queue:
// "Read All", "Read PSN page 3", "Traffic announcement"; empty for the
// commands that run no transaction of their own (feed, fleet, files).
std::string OperationName(const Options& options);

// `station`: the port's station-service client when the port is a service's
// socket (the ledger and the feed's claim go through it), else null.
int RunCommand(const Options& options, Session& session, Ports& ports, TerminalUi& ui,
               StationClientPort* station = nullptr);

}  // namespace corvex::cli
