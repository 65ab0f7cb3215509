// QtSerialPort on a tcp:// name, against a listener in this process: every
// byte value both ways, the baud rate not applied, and a connection the far
// end closes leaves the port closed once its last bytes are taken.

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

#include "serial/pumps.h"
#include "serial/qt_serial_port.h"

namespace corvex {
namespace {

using std::chrono::milliseconds;

Bytes AllByteValues() {
  Bytes bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  return bytes;
}

// Waits through the command line's pump until `count` bytes are waiting or
// the port has closed; false when 2 s passed first (a hang, not a timing).
bool WaitForBytes(QtSerialPort& port, std::size_t count) {
  SerialWaitPump pump(port);
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(2000);
  while (port.BytesWaiting() < count && port.IsOpen()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pump.Run(std::chrono::steady_clock::now() + milliseconds(20));
  }
  return true;
}

TEST(TcpPort, EveryByteValuePassesBothWaysAndTheBaudIsNotApplied) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  const std::string name = "TCP://127.0.0.1:" + std::to_string(server.serverPort());

  QtSerialPort port;
  std::string error;
  // No serial line has this rate; a network port does not set one.
  ASSERT_TRUE(port.Open(name, 12345, error)) << error;
  EXPECT_TRUE(port.IsOpen());
  ASSERT_TRUE(server.waitForNewConnection(2000));
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  ASSERT_TRUE(peer);

  const Bytes all = AllByteValues();
  ASSERT_TRUE(port.Write(all));
  QByteArray got;
  while (got.size() < 256 && peer->waitForReadyRead(2000)) got += peer->readAll();
  EXPECT_EQ(Bytes(got.begin(), got.end()), all);

  peer->write(reinterpret_cast<const char*>(all.data()), qint64(all.size()));
  ASSERT_TRUE(peer->waitForBytesWritten(2000));
  ASSERT_TRUE(WaitForBytes(port, all.size()));
  EXPECT_EQ(port.ReadAll(), all);

  EXPECT_TRUE(port.Close());
  EXPECT_FALSE(port.IsOpen());
  // The far end sees the connection end with the transaction.
  EXPECT_TRUE(peer->state() == QAbstractSocket::UnconnectedState ||
              peer->waitForDisconnected(2000));
}

TEST(TcpPort, ClosedByTheFarEndAfterHalfAnAnswer) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QtSerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open("tcp://127.0.0.1:" + std::to_string(server.serverPort()), 9600, error))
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
  EXPECT_FALSE(
      port.Open("tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 9600, error));
  EXPECT_EQ(error, "No connection within 2 s");
  EXPECT_FALSE(port.IsOpen());
  for (const int filler : fillers) ::close(filler);
  ::close(listener);
}

TEST(TcpPort, MalformedAddressFailsTheOpenWithTheReason) {
  QtSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open("tcp://127.0.0.1", 9600, error));
  EXPECT_EQ(error, "the port number is missing: tcp://HOST:PORT");
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace corvex
