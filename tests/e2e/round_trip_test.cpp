// Every byte value both ways through QtSerialPort, over each transport it
// drives (a pseudo-terminal whose other end this test holds, and a tcp://
// connection to a listener in this process) and with each pump: nothing is
// translated, dropped or added, and the port closes cleanly afterwards.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <memory>
#include <string>

#include "hang_bound.h"
#include "scripted_line.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::PumpKind;

enum class Transport { kPty, kTcp };

struct RoundTripCase {
  Transport transport;
  PumpKind pump;
};

std::string CaseName(const RoundTripCase& c) {
  return std::string(c.transport == Transport::kPty ? "Pty_" : "Tcp_") + testing::PumpName(c.pump);
}
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << CaseName(c); }

// The encoder's end of the line.
class FarEnd {
 public:
  virtual ~FarEnd() = default;
  virtual std::string PortName() const = 0;
  // After the port opened: takes the connection, where there is one.
  virtual bool Accept() = 0;
  virtual Bytes Read(std::size_t count) = 0;
  virtual bool Write(const Bytes& bytes) = 0;
  // After the port closed: the far end has seen it go.
  virtual bool SawClose() = 0;
};

class PtyEnd : public FarEnd {
 public:
  std::string PortName() const override { return line_.device(); }
  bool Accept() override { return line_.ok(); }
  Bytes Read(std::size_t count) override { return line_.Read(count); }
  bool Write(const Bytes& bytes) override { return line_.Write(bytes); }
  bool SawClose() override { return true; }  // a terminal has no connection to end

 private:
  testing::ScriptedLine line_;
};

class TcpEnd : public FarEnd {
 public:
  TcpEnd() { server_.listen(QHostAddress::LocalHost, 0); }
  // The scheme in capitals: the name is taken whatever its case.
  std::string PortName() const override {
    return "TCP://127.0.0.1:" + std::to_string(server_.serverPort());
  }
  bool Accept() override {
    if (!server_.waitForNewConnection(testing::kHangMs)) return false;
    peer_.reset(server_.nextPendingConnection());
    return peer_ != nullptr;
  }
  Bytes Read(std::size_t count) override {
    QByteArray got;
    while (std::size_t(got.size()) < count && peer_->waitForReadyRead(testing::kHangMs))
      got += peer_->readAll();
    return Bytes(got.begin(), got.end());
  }
  bool Write(const Bytes& bytes) override {
    peer_->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return peer_->waitForBytesWritten(testing::kHangMs);
  }
  bool SawClose() override {
    return peer_->state() == QAbstractSocket::UnconnectedState ||
           peer_->waitForDisconnected(testing::kHangMs);
  }

 private:
  QTcpServer server_;
  std::unique_ptr<QTcpSocket> peer_;
};

// Waits through `pump` as WaitForReply does until `count` bytes are waiting;
// the bound only ends a hung wait.
std::size_t WaitFor(QtSerialPort& port, Pump& pump, std::size_t count) {
  const MonoTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (port.BytesWaiting() < count && port.IsOpen() &&
         std::chrono::steady_clock::now() < deadline) {
    pump.Run(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
  }
  return port.BytesWaiting();
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, EveryByteValuePassesBothWays) {
  const RoundTripCase c = GetParam();
  std::unique_ptr<FarEnd> far;
  if (c.transport == Transport::kPty) {
    far = std::make_unique<PtyEnd>();
  } else {
    far = std::make_unique<TcpEnd>();
  }
  QtSerialPort port;
  std::string error;
  // A pseudo-terminal refuses the modem-line calls, and no serial line has
  // the rate 12345, which a network port does not set: neither fails the
  // open.
  ASSERT_TRUE(port.Open(testing::PortNamed(far->PortName()),
                        c.transport == Transport::kTcp ? 12345 : 19200, error))
      << error;
  EXPECT_TRUE(port.IsOpen());
  ASSERT_TRUE(far->Accept());
  const std::unique_ptr<Pump> pump = testing::MakePump(c.pump, port);

  Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  ASSERT_TRUE(port.Write(all));
  EXPECT_EQ(far->Read(all.size()), all);

  ASSERT_TRUE(far->Write(all));
  EXPECT_EQ(WaitFor(port, *pump, all.size()), all.size());
  EXPECT_EQ(port.ReadAll(), all);
  EXPECT_EQ(port.BytesWaiting(), 0u);

  EXPECT_TRUE(port.Close());
  EXPECT_FALSE(port.IsOpen());
  // The far end sees the connection end with the transaction.
  EXPECT_TRUE(far->SawClose());
}

INSTANTIATE_TEST_SUITE_P(Transports, RoundTripTest,
                         ::testing::Values(RoundTripCase{Transport::kPty, PumpKind::kSerialWait},
                                           RoundTripCase{Transport::kPty, PumpKind::kEventLoop},
                                           RoundTripCase{Transport::kTcp, PumpKind::kSerialWait},
                                           RoundTripCase{Transport::kTcp, PumpKind::kEventLoop}),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace corvex
