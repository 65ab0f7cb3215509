#pragma once
// One call into the core per command, and the exit code that follows from
// its result and from the messages it showed.

#include "cli/cli_options.h"
#include "cli/terminal_ui.h"
#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitLinkFailed = 1,  // the encoder did not answer properly
  kExitUsage = 2,
  kExitFileError = 3,   // a settings file could not be opened, saved or sent
  kExitPortFailed = 4,  // the port could not be opened
};

int RunCommand(const Options& options, Session& session, EncoderLink& link, TerminalUi& ui);

}  // namespace corvex::cli
