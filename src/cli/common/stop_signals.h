#pragma once
// SIGINT and SIGTERM for a command that runs Qt's event loop until it is
// told to stop (feed, status --follow). A signal handler may do next to
// nothing, so it only writes a byte to a socket pair (serial/loop_signals.h);
// the loop watches the pair's other end and runs the stop as ordinary code
// between two events, never in the middle of an exchange with the encoder.
// (A command that runs one transaction and no loop raises the link's flag
// instead: cancel_signals.h.)

#include <functional>

#include "serial/loop_signals.h"

namespace corvex::cli {

class StopOnSignals {
 public:
  // From now on SIGINT and SIGTERM call `stop` from the event loop, once for
  // each signal that came, so `stop` may run more than once. The signals stay
  // routed into the pair for the rest of the run, whatever becomes of this
  // object: one that comes while the command winds down is swallowed, and
  // the handler never writes to a descriptor that was closed and handed out
  // again.
  explicit StopOnSignals(std::function<void()> stop);

  // False when the pair could not be made: the signals keep their actions
  // and `stop` is never called.
  bool ok() const { return signals_.ok(); }

 private:
  LoopSignals signals_;
};

}  // namespace corvex::cli
