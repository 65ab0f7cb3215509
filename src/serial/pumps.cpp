#include "serial/pumps.h"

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

EventLoopPump::EventLoopPump(QtSerialPort& port) : port_(port) {
  slice_timer_.setSingleShot(true);
  QObject::connect(&slice_timer_, &QTimer::timeout, &loop_, &QEventLoop::quit);
  // Only a loop that runs can be quit; a signal between two slices is lost
  // harmlessly, as every slice starts by looking at what is waiting.
  QObject::connect(&port_.device(), &QSerialPort::readyRead, &loop_, &QEventLoop::quit);
  QObject::connect(&port_.device(), &QSerialPort::errorOccurred, &loop_, &QEventLoop::quit);
}

void EventLoopPump::Run(MonoTime deadline) {
  const milliseconds slice = SliceUntil(deadline);
  if (slice.count() == 0) return;
  slice_timer_.start(slice);
  loop_.exec(QEventLoop::WaitForMoreEvents);
  slice_timer_.stop();
  port_.DropIfLost();
}

}  // namespace corvex
