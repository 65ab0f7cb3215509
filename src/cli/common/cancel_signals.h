#pragma once
// SIGINT and SIGTERM while a transaction runs: the handler only raises the
// flag that the link reads before each exchange, so the exchange in flight
// finishes, no new one starts, and the core closes the port and reports the
// transaction cancelled. Outside a transaction the signals keep their
// default action.

#include <atomic>

namespace corvex::cli {

// The flag the link is given; once raised it stays raised (one command a
// run).
const std::atomic<bool>* CancelFlag();
bool CancelRequested();

// While one lives, SIGINT and SIGTERM raise CancelFlag() instead of ending
// the process; the actions before it come back when it ends. A signal that
// the process was started with ignored (a background job's SIGINT) stays
// ignored.
class CancelOnSignals {
 public:
  CancelOnSignals();
  ~CancelOnSignals();
  CancelOnSignals(const CancelOnSignals&) = delete;
  CancelOnSignals& operator=(const CancelOnSignals&) = delete;
};

}  // namespace corvex::cli
