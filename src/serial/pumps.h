#pragma once
// The two ways of letting time pass while the core waits for the encoder.
// Both return as soon as bytes arrive, after at most 20 ms otherwise, and
// never past the deadline; neither spins.

#include <QEventLoop>
#include <QTimer>

#include "core/ports.h"
#include "serial/qt_serial_port.h"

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

// For the window: runs the Qt event loop (repaints, timers, the progress
// animation) until bytes arrive, the device reports an error, or the slice
// ends.
class EventLoopPump : public Pump {
 public:
  explicit EventLoopPump(QtSerialPort& port);
  void Run(MonoTime deadline) override;

 private:
  QtSerialPort& port_;
  // Made once: a reply that trickles in at the line rate wakes the loop
  // once a byte, and each wake should cost no more than the wait itself.
  QEventLoop loop_;
  QTimer slice_timer_;
};

}  // namespace corvex
