#pragma once
// Signals into Qt's event loop, for corvex-cli's commands that run until
// they are told to stop and for corvexd. A signal handler may do next to
// nothing, so it only writes the signal's number as one byte to a socket
// pair; the loop watches the pair's other end and hands each signal to
// ordinary code between two events, never in the middle of an exchange with
// the encoder or a client.

#include <functional>
#include <initializer_list>
#include <memory>

class QSocketNotifier;

namespace corvex {

class LoopSignals {
 public:
  using Handler = std::function<void(int signal_number)>;

  // From now on each signal of `signal_numbers` calls `handler` from the
  // event loop with its number, once each time its handler ran, in the order
  // they came (the system merges a signal that comes again before its
  // handler ran). The signals stay routed into the pair for the rest of the
  // run, whatever becomes of this object: one that comes while the program
  // winds down is swallowed, and the handler never writes to a descriptor
  // that was closed and handed out again. The program has one pair, so one
  // object at a time watches it.
  LoopSignals(std::initializer_list<int> signal_numbers, Handler handler);
  ~LoopSignals();
  LoopSignals(const LoopSignals&) = delete;
  LoopSignals& operator=(const LoopSignals&) = delete;

  // False when the pair could not be made: the signals keep their actions
  // and `handler` is never called; error() is the system's error number of
  // the call that failed.
  bool ok() const { return notifier_ != nullptr; }
  int error() const { return error_; }

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
  int error_ = 0;
};

}  // namespace corvex
