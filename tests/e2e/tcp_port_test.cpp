// QtSerialPort on a tcp:// address, against a listener in this process: a
// connection the far end closes leaves the port closed once its last bytes
// are taken, a connect never answered, a malformed address, a name that
// does not resolve and an IPv6 address. Every byte value both ways is in
// round_trip_test.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/link/link_settings_text.h"
#include "port_named.h"
#include "serial/open_failure.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"

namespace corvex {
namespace {

using std::chrono::milliseconds;

// Waits through the command line's pump until `count` bytes are waiting or
// the port has closed; false when 10 s passed first (a hang, not a timing).
bool WaitForBytes(QtSerialPort& port, std::size_t count) {
  SerialWaitPump pump(port);
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(10000);
  while (port.BytesWaiting() < count && port.IsOpen()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pump.Run(std::chrono::steady_clock::now() + milliseconds(20));
  }
  return true;
}

TEST(TcpPort, ClosedByTheFarEndAfterHalfAnAnswer) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QtSerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(PortAddress::Tcp({"127.0.0.1", server.serverPort()}), 9600, error))
      << error;
  ASSERT_TRUE(server.waitForNewConnection(2000));
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  peer->write("\x06\x02\x01", 3);
  ASSERT_TRUE(peer->waitForBytesWritten(2000));
  peer->close();

  // The bytes that came before the end are there to be read; then the port
  // is closed, as an unplugged adapter's is, and reads nothing more.
  ASSERT_TRUE(WaitForBytes(port, 3));
  EXPECT_EQ(port.ReadAll(), (Bytes{0x06, 0x02, 0x01}));
  ASSERT_TRUE(WaitForBytes(port, 1));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.BytesWaiting(), 0u);
  EXPECT_FALSE(port.Write(Bytes{0x05}));
}

// A listener whose queue of connections nobody takes is full: the system
// drops further connection requests unanswered, as a host that is off or
// filtered does, and the open gives up within the exchange budget.
TEST(TcpPort, ConnectThatIsNeverAnsweredTimesOut) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
    fillers.push_back(filler);
  }

  QtSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open(PortAddress::Tcp({"127.0.0.1", ntohs(address.sin_port)}), 9600, error));
  EXPECT_EQ(error, "No connection within 2 s");
  EXPECT_FALSE(port.IsOpen());
  for (const int filler : fillers) ::close(filler);
  ::close(listener);
}

// A malformed address never becomes one: it is refused, with the reason,
// where the name is read, so no port is ever asked to open it.
TEST(TcpPort, MalformedAddressIsRefusedWithTheReason) {
  const PortAddressRead read = ReadPortAddress("tcp://127.0.0.1");
  EXPECT_FALSE(read.address.has_value());
  EXPECT_EQ(read.reason, "the port number is missing: tcp://HOST:PORT");
}

// A name no resolver may answer (names under .invalid never exist, so the
// lookup reaches no network): the open fails, says why, and leaves the port
// closed, within the connect budget.
TEST(TcpPort, NameThatDoesNotResolveFailsTheOpen) {
  QtSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open(testing::PortNamed("tcp://corvex-encoder.invalid:4001"), 9600, error));
  const OpenFailureKind kind = ParseOpenFailure(error).kind;
  // The system's resolver says so at once, or has not answered within the
  // budget (a name server that is not reachable here).
  EXPECT_TRUE(kind == OpenFailureKind::kHostNotFound || kind == OpenFailureKind::kConnectTimeout)
      << error;
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Write(Bytes{0x05}));
}

// An IPv6 address in brackets reaches a listener on the IPv6 loopback, and
// bytes pass; without the brackets the address is refused as malformed.
TEST(TcpPort, Ipv6AddressInBrackets) {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHostIPv6, 0)) {
    GTEST_SKIP() << "no IPv6 loopback here: " << server.errorString().toStdString();
  }
  const std::string port_number = std::to_string(server.serverPort());
  QtSerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(testing::PortNamed("tcp://[::1]:" + port_number), 9600, error)) << error;
  ASSERT_TRUE(server.waitForNewConnection(10000));
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  ASSERT_TRUE(peer);
  EXPECT_EQ(peer->peerAddress(), QHostAddress(QHostAddress::LocalHostIPv6));
  ASSERT_TRUE(port.Write(Bytes{0x05}));
  ASSERT_TRUE(peer->waitForReadyRead(10000));
  EXPECT_EQ(peer->readAll(), QByteArray("\x05"));
  peer->write("\x06");
  ASSERT_TRUE(peer->waitForBytesWritten(10000));
  ASSERT_TRUE(WaitForBytes(port, 1));
  EXPECT_EQ(port.ReadAll(), Bytes{0x06});
  EXPECT_TRUE(port.Close());

  const PortAddressRead bare = ReadPortAddress("tcp://::1:" + port_number);
  EXPECT_FALSE(bare.address.has_value());
  EXPECT_EQ(bare.reason, "an IPv6 address goes in brackets: tcp://[::1]:4001");
}

}  // namespace
}  // namespace corvex
