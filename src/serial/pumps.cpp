#include "serial/pumps.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <QSerialPort>
#endif

namespace corvex {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kSlice{20};
// A closed port has nothing to wait on; this keeps such waits cheap.
constexpr milliseconds kIdleSleep{5};
// How often the window is given a turn while the core waits: ten times a
// second, the pace of the status animation, while the window is disabled
// anyway. Each turn may repaint the window, which costs as much as dozens
// of exchanges.
constexpr milliseconds kFrame{100};

// The slice length: up to the deadline, at most kSlice, rounded up so that a
// wait a fraction of a millisecond before the deadline sleeps instead of
// spinning.
milliseconds SliceUntil(MonoTime deadline, MonoTime now) {
  const auto remaining = std::chrono::ceil<milliseconds>(deadline - now);
  return std::clamp(remaining, milliseconds{0}, kSlice);
}

// Waits up to `slice` for readable bytes on the device, without spinning.
void WaitOnDevice(QtSerialPort& port, milliseconds slice) {
  QIODevice& device = port.device();
  if (!device.isOpen()) {
    std::this_thread::sleep_for(std::min(slice, kIdleSleep));
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  if (device.waitForReadyRead(static_cast<int>(slice.count()))) return;
  if (port.DropIfLost()) return;
  // A wait that gave up early without bytes (an error the device keeps
  // reporting) must not turn the caller's loop into a spin.
  const auto spent = std::chrono::steady_clock::now() - start;
  if (spent < slice) std::this_thread::sleep_for(std::min<milliseconds>(kIdleSleep, slice));
#ifdef _WIN32
  // QSerialPort keeps a time-out as its error until it is cleared.
  if (auto* serial = qobject_cast<QSerialPort*>(&device);
      serial != nullptr && serial->error() == QSerialPort::TimeoutError) {
    serial->clearError();
  }
#endif
}

}  // namespace

void SerialWaitPump::Run(MonoTime deadline) {
  const milliseconds slice = SliceUntil(deadline, std::chrono::steady_clock::now());
  if (slice.count() > 0) WaitOnDevice(port_, slice);
}

// The window gets its turn once a frame (ten a second): pending repaints, timers (the
// progress animation, the PC clock) and input are handled, then the pump
// waits on the port itself until the next frame. Running the whole event
// loop on every byte would repaint the window hundreds of times during a
// Read All and make it several times slower than the command line.
//
// The first wait after a pause belongs to a transaction just started from
// the event loop, which had the window up to date a moment ago: its first
// turn comes a frame later, not at once. A transaction that ends within the
// frame (a Read All at full line speed) then paints once, at its end,
// instead of first painting the whole window greyed out.
void EventLoopPump::Run(MonoTime deadline) {
  const auto now = clock_.Now();
  if (now - last_run_ > kFrame) next_frame_ = now + kFrame;
  last_run_ = now;
  if (now >= next_frame_) {
    next_frame_ = now + kFrame;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    port_.DropIfLost();
    return;  // the caller looks at what is waiting before the next slice
  }
  const milliseconds slice = SliceUntil(std::min(deadline, next_frame_), now);
  if (slice.count() > 0) WaitOnDevice(port_, slice);
}

}  // namespace corvex
