// corvexd: the station service, the one program that opens an encoder's line.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "station/line_owner.h"
#include "station/station_options.h"

namespace {

int signal_pipe[2] = {-1, -1};

void OnSignal(int number) {
  const char byte = static_cast<char>(number);
  (void)!::write(signal_pipe[1], &byte, 1);
}

void LogLine(const std::string& line) {
  // One line per event, unbuffered, for journald or a terminal.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace corvex::station;
  std::vector<std::string> args(argv + 1, argv + argc);
  const ServiceParse parsed = ParseServiceArguments(args);
  if (!parsed.options) {
    std::fprintf(stderr, "corvexd: %s\nTry 'corvexd --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(ServiceUsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::fputs(ServiceVersionText().c_str(), stdout);
    return 0;
  }
  QCoreApplication app(argc, argv);

  // SIGTERM and SIGINT reach the event loop through a pipe, so that the stop
  // waits for the transaction in flight instead of cutting a frame.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) {
    std::perror("corvexd: socketpair");
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  LineOwner owner(parsed.options->settings, LogLine);
  std::string error;
  if (!owner.Listen(error)) {
    LogLine("corvexd: " + error);
    return 4;
  }
  QSocketNotifier notifier(signal_pipe[0], QSocketNotifier::Read);
  bool stopping = false;
  QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
    char byte = 0;
    (void)!::read(signal_pipe[0], &byte, 1);
    if (byte == SIGHUP) {
      owner.ReloadTokens();
      return;
    }
    if (stopping) return;
    stopping = true;
    owner.Stop([] { QCoreApplication::exit(0); });
  });
  owner.Start();
  const int code = QCoreApplication::exec();
  LogLine("stopped");
  return code;
}
