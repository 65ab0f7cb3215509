#include "cli/common/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <utility>

namespace corvex::cli {

namespace {

int g_pipe[2] = {-1, -1};

extern "C" void WriteStopByte(int) {
  const char byte = 1;
  // A full pipe already holds bytes that wake the loop: nothing is lost.
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

// Opens the pipe and routes both signals into it, the first time only.
bool RouteSignals() {
  if (g_pipe[0] >= 0) return true;
  int ends[2];
  if (::pipe(ends) != 0) return false;
  for (const int end : ends) {
    // The handler must return at once and the loop reads until the pipe is
    // empty, so neither end blocks; no child process inherits either.
    ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  g_pipe[0] = ends[0];
  g_pipe[1] = ends[1];
  struct sigaction action {};
  action.sa_handler = WriteStopByte;
  // Calls that a signal interrupts are taken up again: the loop learns of
  // the signal from the pipe, not from a failed call.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  return true;
}

}  // namespace

StopOnSignals::StopOnSignals(std::function<void()> stop) {
  if (!RouteSignals()) return;
  notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [stop = std::move(stop)] {
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) > 0) {
    }
    stop();
  });
}

StopOnSignals::~StopOnSignals() = default;

}  // namespace corvex::cli
