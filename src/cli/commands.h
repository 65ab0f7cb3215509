#pragma once
// One call into the core per command, and the exit code that follows from
// its result.

#include "cli/cli_options.h"
#include "cli/exit_codes.h"
#include "cli/terminal_ui.h"
#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex::cli {

// The one mapping of a transaction's result to the exit code.
int ExitCodeOf(const TransactionResult& result);

int RunCommand(const Options& options, Session& session, Ports& ports, TerminalUi& ui);

}  // namespace corvex::cli
