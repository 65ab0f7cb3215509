#pragma once
// The two ways of letting time pass while the core waits for the encoder.
// Both return as soon as bytes arrive, after at most 20 ms otherwise, and
// never past the deadline; neither spins.

#include "core/ports.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"

namespace corvex {

// For the command line, which has no event loop running: blocks in the
// device's own wait for readable bytes. When the port is closed (or the
// device went away) it sleeps a few milliseconds instead.
class SerialWaitPump : public Pump {
 public:
  explicit SerialWaitPump(QtSerialPort& port) : port_(port) {}
  void Run(MonoTime deadline) override;

 private:
  QtSerialPort& port_;
};

// For the window: lets the Qt event loop handle what is pending (repaints,
// timers, the progress animation) ten times a second, and in between
// waits on the port like SerialWaitPump, so bytes are taken the moment they
// arrive.
class EventLoopPump : public Pump {
 public:
  explicit EventLoopPump(QtSerialPort& port) : port_(port), clock_(steady_) {}
  // With another clock than the steady one for its frames and slices (the
  // waits on the port itself stay real).
  EventLoopPump(QtSerialPort& port, const Clock& clock) : port_(port), clock_(clock) {}
  void Run(MonoTime deadline) override;

 private:
  QtSerialPort& port_;
  SteadyClock steady_;
  const Clock& clock_;
  MonoTime next_frame_{};
  MonoTime last_run_{};  // a longer pause than a frame starts a new transaction
};

}  // namespace corvex
