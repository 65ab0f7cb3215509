#include "serial/loop_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <utility>
#include <vector>

namespace corvex {

namespace {

// Opened once and never closed: a handler may run at any time until the
// process ends.
int g_pair[2] = {-1, -1};

extern "C" void WriteSignalByte(int signal_number) {
  // The code the signal interrupted may be about to read errno.
  const int saved = errno;
  const char byte = static_cast<char>(signal_number);
  // A full pair already holds bytes that wake the loop.
  [[maybe_unused]] const ssize_t n = ::write(g_pair[1], &byte, 1);
  errno = saved;
}

// Opens the pair the first time; false with `error` set when it cannot.
bool OpenPair(int& error) {
  if (g_pair[0] >= 0) return true;
  int ends[2];
  // The handler must return at once and the loop reads until the pair is
  // empty, so neither end blocks; no child process inherits either.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
    error = errno;
    return false;
  }
  g_pair[0] = ends[0];
  g_pair[1] = ends[1];
  return true;
}

}  // namespace

LoopSignals::LoopSignals(std::initializer_list<int> signal_numbers, Handler handler) {
  if (!OpenPair(error_)) return;
  struct sigaction action {};
  action.sa_handler = WriteSignalByte;
  // Calls that a signal interrupts are taken up again: the loop learns of
  // the signal from the pair, not from a failed call.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int number : signal_numbers) ::sigaction(number, &action, nullptr);
  notifier_ = std::make_unique<QSocketNotifier>(g_pair[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [handler = std::move(handler)] {
    std::vector<int> came;
    unsigned char byte = 0;
    while (::read(g_pair[0], &byte, 1) > 0) came.push_back(byte);
    for (const int number : came) handler(number);
  });
}

LoopSignals::~LoopSignals() = default;

}  // namespace corvex
