#pragma once
// Every exit code of corvexd, by name (docs/station.md, corvexd(8)).

namespace corvex::station {

enum ExitCode : int {
  // Stopped by SIGTERM or SIGINT once the transactions under way ended;
  // --help and --version.
  kExitOk = 0,
  // The signals could not be routed into the event loop (no socket pair),
  // so the service could not stop cleanly and does not start.
  kExitNoSignals = 1,
  // A bad command line, settings file or connect-code file: one line says
  // what is wrong.
  kExitUsage = 2,
  // A listening socket could not be made, or the TLS certificate, key or
  // token file could not be read.
  kExitCannotListen = 4,
};

}  // namespace corvex::station
