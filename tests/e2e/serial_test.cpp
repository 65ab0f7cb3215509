// The Qt serial adapter on a pseudo-terminal that this test holds the other
// end of: port names, every byte value both ways, a second open of a held
// device, and a device that goes away under an open port.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "serial/port_names.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"

namespace corvex {
namespace {

TEST(PortDeviceName, MapsTheMenuNamesAndKeepsPaths) {
  const std::pair<std::string, std::string> cases[] = {
      {"Com1", "/dev/ttyS0"},
      {"com2", "/dev/ttyS1"},
      {"COM3", "/dev/ttyS2"},
      {"cOm4", "/dev/ttyS3"},
      {"Com5", "Com5"},
      {"Com0", "Com0"},
      {"Com10", "Com10"},
      {"Com", "Com"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/tmp/encoder", "/tmp/encoder"},
  };
  for (const auto& [name, device] : cases) EXPECT_EQ(PortDeviceName(name), device) << name;
}

// The master side of a fresh pseudo-terminal.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) device_ = ptsname(master_);
  }
  ~Pty() { CloseMaster(); }
  const std::string& device() const { return device_; }
  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  void Write(const Bytes& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // Everything the program wrote, `count` bytes at most.
  Bytes Read(std::size_t count) {
    Bytes out;
    while (out.size() < count) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, 5000) <= 0) break;
      std::uint8_t buffer[512];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      out.insert(out.end(), buffer, buffer + got);
    }
    return out;
  }

 private:
  int master_ = -1;
  std::string device_;
};

Bytes AllByteValues() {
  Bytes bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  return bytes;
}

// Waits as WaitForReply does, without a deadline check of its own: until
// `count` bytes are waiting or the deadline has passed.
std::size_t WaitFor(QtSerialPort& port, Pump& pump, std::size_t count) {
  const MonoTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (port.BytesWaiting() < count && std::chrono::steady_clock::now() < deadline) {
    pump.Run(deadline);
  }
  return port.BytesWaiting();
}

TEST(QtSerialPort, EveryByteValuePassesBothWays) {
  for (const bool event_loop : {false, true}) {
    Pty pty;
    ASSERT_FALSE(pty.device().empty());
    QtSerialPort port;
    std::string error;
    // A pseudo-terminal refuses the modem-line calls; that is no open failure.
    ASSERT_TRUE(port.Open(pty.device(), 19200, error)) << error;
    SerialWaitPump wait_pump(port);
    EventLoopPump loop_pump(port);
    Pump& pump = event_loop ? static_cast<Pump&>(loop_pump) : wait_pump;

    const Bytes all = AllByteValues();
    ASSERT_TRUE(port.Write(all));
    EXPECT_EQ(pty.Read(all.size()), all);

    pty.Write(all);
    EXPECT_EQ(WaitFor(port, pump, all.size()), all.size());
    EXPECT_EQ(port.ReadAll(), all);
    EXPECT_EQ(port.BytesWaiting(), 0u);
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(QtSerialPort, SecondOpenOfAHeldDeviceFails) {
  Pty pty;
  QtSerialPort first, second;
  std::string error;
  ASSERT_TRUE(first.Open(pty.device(), 9600, error)) << error;
  EXPECT_FALSE(second.Open(pty.device(), 9600, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  EXPECT_TRUE(second.Open(pty.device(), 9600, error)) << error;
}

TEST(QtSerialPort, MissingDeviceFailsToOpen) {
  QtSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open("/dev/corvex-no-such-tty", 9600, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(port.IsOpen());
}

// The far end goes away under an open port: the adapter closes the port, so
// that the wait ends quietly at its deadline instead of seeing the same error
// on every poll.
TEST(QtSerialPort, DeviceThatGoesAwayClosesThePort) {
  for (const bool event_loop : {false, true}) {
    Pty pty;
    QtSerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(pty.device(), 9600, error)) << error;
    SerialWaitPump wait_pump(port);
    EventLoopPump loop_pump(port);
    Pump& pump = event_loop ? static_cast<Pump&>(loop_pump) : wait_pump;
    pty.Write({0x06});
    EXPECT_EQ(WaitFor(port, pump, 1), 1u);
    EXPECT_EQ(port.ReadAll(), Bytes{0x06});

    pty.CloseMaster();
    const MonoTime deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    int slices = 0;
    while (port.IsOpen() && std::chrono::steady_clock::now() < deadline) {
      pump.Run(deadline);
      port.BytesWaiting();
      ++slices;
    }
    EXPECT_FALSE(port.IsOpen()) << "event loop " << event_loop << " after " << slices;
    EXPECT_EQ(port.BytesWaiting(), 0u);
    EXPECT_TRUE(port.ReadAll().empty());
    EXPECT_TRUE(port.Close());
  }
}

// The window's pump: a transaction just started from the event loop does not
// hand the loop its turn at once (the window was up to date a moment ago),
// but a long wait does hand it turns, so timers and repaints go on.
TEST(EventLoopPump, TurnsComeAFrameAfterTheWaitBegins) {
  Pty pty;
  QtSerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(pty.device(), 9600, error)) << error;
  EventLoopPump pump(port);
  std::vector<MonoTime> turns;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { turns.push_back(std::chrono::steady_clock::now()); });
  ticker.start();

  const MonoTime start = std::chrono::steady_clock::now();
  const MonoTime deadline = start + std::chrono::milliseconds(450);
  while (std::chrono::steady_clock::now() < deadline) pump.Run(deadline);
  ASSERT_GE(turns.size(), 2u);
  EXPECT_GE(turns.front() - start, std::chrono::milliseconds(90));
  // Turns a frame apart, not a turn per slice of the wait.
  for (std::size_t i = 1; i < turns.size(); ++i) {
    EXPECT_GE(turns[i] - turns[i - 1], std::chrono::milliseconds(90));
  }
}

TEST(SteadyClock, LocalTimeIsAPlausibleDate) {
  const LocalDateTime now = SteadyClock().LocalNow();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.weekday >= 1 && now.weekday <= 7);
}

}  // namespace
}  // namespace corvex

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
