#pragma once
// Every exit code of corvex-cli, by name. No Qt and nothing else included, so
// that the fleet's and the feed's Qt-free parts (also in the core-only builds)
// say which code they mean.

namespace corvex::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitLinkFailed = 1,  // the encoder did not answer properly
  kExitUsage = 2,
  kExitFileError = 3,    // a settings file could not be opened, saved or sent
  kExitPortFailed = 4,   // the port could not be opened
  kExitFindings = 5,     // lint: a text a radio shows otherwise, or an on-air warning
  kExitNotAllowed = 6,   // a station service refused this program (TLS, token, role)
  kExitCancelled = 130,  // SIGINT or SIGTERM stopped a transaction (128 + SIGINT, as shells say)

  // fleet: at least one site failed, whatever the reason (this wins over a
  // difference, which is kExitFindings).
  kExitSiteFailed = 1,
  // feed: the feed could not set up its own signal handling.
  kExitFeedFailed = 1,
  // feed: an input (--udp, --tcp, --ignore) cannot be set up, as a usage error.
  kExitFeedInput = kExitUsage,
};

}  // namespace corvex::cli
