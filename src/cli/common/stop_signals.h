#pragma once
// SIGINT and SIGTERM for a command that runs Qt's event loop until it is
// told to stop (feed, status --follow). A signal handler may do next to
// nothing, so it only writes a byte to a pipe; the loop watches the pipe's
// other end and runs the stop as ordinary code between two events, never in
// the middle of an exchange with the encoder. (A command that runs one
// transaction and no loop raises the link's flag instead: cancel_signals.h.)

#include <functional>
#include <memory>

class QSocketNotifier;

namespace corvex::cli {

class StopOnSignals {
 public:
  // From now on SIGINT and SIGTERM call `stop` from the event loop, once for
  // the signals that have come by then. The signals stay routed into the
  // pipe for the rest of the run, whatever becomes of this object: one that
  // comes while the command winds down is swallowed, and the handler never
  // writes to a descriptor that was closed and handed out again.
  explicit StopOnSignals(std::function<void()> stop);
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  // False when the pipe could not be opened: the signals keep their actions
  // and `stop` is never called.
  bool ok() const { return notifier_ != nullptr; }

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace corvex::cli
