#include "serial/pumps.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace corvex {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kSlice{20};
// A closed port has nothing to wait on; this keeps such waits cheap.
constexpr milliseconds kIdleSleep{5};

// The slice length: up to the deadline, at most kSlice, rounded up so that a
// wait a fraction of a millisecond before the deadline sleeps instead of
// spinning.
milliseconds SliceUntil(MonoTime deadline) {
  const auto remaining =
      std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::clamp(remaining, milliseconds{0}, kSlice);
}

}  // namespace

void SerialWaitPump::Run(MonoTime deadline) {
  const milliseconds slice = SliceUntil(deadline);
  if (slice.count() == 0) return;
  QSerialPort& device = port_.device();
  if (!device.isOpen()) {
    std::this_thread::sleep_for(std::min(slice, kIdleSleep));
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  if (device.waitForReadyRead(static_cast<int>(slice.count()))) return;
  if (port_.DropIfLost()) return;
  // A wait that gave up early without bytes (an error the device keeps
  // reporting) must not turn the caller's loop into a spin.
  const auto spent = std::chrono::steady_clock::now() - start;
  if (spent < slice) std::this_thread::sleep_for(std::min<milliseconds>(kIdleSleep, slice));
  if (device.error() == QSerialPort::TimeoutError) device.clearError();
}

void EventLoopPump::Run(MonoTime deadline) {
  const milliseconds slice = SliceUntil(deadline);
  if (slice.count() == 0) return;
  QSerialPort& device = port_.device();
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (device.isOpen()) {
    QObject::connect(&device, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&device, &QSerialPort::errorOccurred, &loop, &QEventLoop::quit);
  }
  timer.start(slice);
  loop.exec(QEventLoop::WaitForMoreEvents);
  port_.DropIfLost();
}

}  // namespace corvex
