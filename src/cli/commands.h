#pragma once
// One call into the core per command, and the exit code that follows from
// its result.

#include "cli/cli_options.h"
#include "cli/terminal_ui.h"
#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitLinkFailed = 1,  // the encoder did not answer properly
  kExitUsage = 2,
  kExitFileError = 3,   // a settings file could not be opened, saved or sent
  kExitPortFailed = 4,  // the port could not be opened
  kExitFindings = 5,    // lint: a text a radio shows otherwise, or an on-air warning
  kExitCancelled = 130, // SIGINT or SIGTERM stopped a transaction (128 + SIGINT, as shells say)
};

// The one mapping of a transaction's result to the exit code.
int ExitCodeOf(const TransactionResult& result);

int RunCommand(const Options& options, Session& session, Ports& ports, TerminalUi& ui);

}  // namespace corvex::cli
