// corvexd: the station service, the one program that opens an encoder's line.

#include <sys/prctl.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "serial/loop_signals.h"
#include "station/exit_codes.h"
#include "station/line_owner.h"
#include "station/station_options.h"

namespace {

void LogLine(const std::string& line) {
  // One line per event, unbuffered, for journald or a terminal.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace corvex::station;
  // The encoder's connect code (read with the arguments) and the tokens'
  // hashes live in this process's memory: it leaves no core dump, and other
  // processes of its user may not trace it.
  ::prctl(PR_SET_DUMPABLE, 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  const ServiceParse parsed = ParseServiceArguments(args);
  if (!parsed.options) {
    std::fprintf(stderr, "corvexd: %s\nTry 'corvexd --help'.\n", parsed.error.c_str());
    return kExitUsage;
  }
  if (parsed.options->help) {
    std::fputs(ServiceUsageText().c_str(), stdout);
    return kExitOk;
  }
  if (parsed.options->version) {
    std::fputs(ServiceVersionText().c_str(), stdout);
    return kExitOk;
  }
  QCoreApplication app(argc, argv);

  LineOwner owner(parsed.options->settings, LogLine);
  // SIGTERM and SIGINT reach the event loop through a socket pair, so that
  // the stop waits for the transaction in flight instead of cutting a frame;
  // SIGHUP reads the tokens again there.
  bool stopping = false;
  const corvex::LoopSignals loop_signals({SIGTERM, SIGINT, SIGHUP}, [&](int number) {
    if (number == SIGHUP) {
      owner.ReloadTokens();
      return;
    }
    if (stopping) return;
    stopping = true;
    owner.Stop([] { QCoreApplication::exit(kExitOk); });
  });
  if (!loop_signals.ok()) {
    std::fprintf(stderr, "corvexd: socketpair: %s\n", std::strerror(loop_signals.error()));
    return kExitNoSignals;
  }
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  if (!owner.Listen(error)) {
    LogLine("corvexd: " + error);
    return kExitCannotListen;
  }
  owner.Start();
  const int code = QCoreApplication::exec();
  LogLine("stopped");
  return code;
}
