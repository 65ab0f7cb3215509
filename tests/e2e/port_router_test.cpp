// QtSerialPort as the programs' one SerialPort: each kind of port address is
// opened by the line of its kind (a serial device, a device server's TCP
// connection, the station service's client), the bytes, the pumps' device
// and the station's refusal follow the line opened last, and the line
// opened before is closed, whatever its kind. Each kind on its own, end to
// end, is in serial_test, tcp_port_test and the station tests.

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "hang_bound.h"
#include "scripted_line.h"
#include "serial/posix_serial_device.h"
#include "serial/qt_serial_port.h"

namespace corvex {
namespace {

using testing::ScriptedLine;

TEST(PortRouter, EachKindOpensItsOwnLineAndTheOneBeforeCloses) {
  ScriptedLine pty;
  ASSERT_TRUE(pty.ok());
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtSerialPort port;
  std::string error;

  // A serial device: the terminal device, and a frame reaches the device.
  ASSERT_TRUE(port.Open(PortAddress::Serial(pty.device()), 9600, error)) << error;
  QIODevice* serial = &port.device();
  EXPECT_NE(qobject_cast<PosixSerialDevice*>(serial), nullptr);
  ASSERT_TRUE(port.Write(Bytes{0x05}));
  EXPECT_EQ(pty.Read(1), Bytes{0x05});

  // A device server: the serial device is closed, a connection is made and
  // the next frame goes there.
  ASSERT_TRUE(port.Open(PortAddress::Tcp({"127.0.0.1", server.serverPort()}), 9600, error))
      << error;
  QIODevice* tcp = &port.device();
  EXPECT_NE(qobject_cast<QTcpSocket*>(tcp), nullptr);
  EXPECT_FALSE(serial->isOpen());
  ASSERT_TRUE(server.waitForNewConnection(testing::kHangMs));
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  ASSERT_TRUE(port.Write(Bytes{0x06}));
  ASSERT_TRUE(peer->waitForReadyRead(testing::kHangMs));
  EXPECT_EQ(peer->readAll(), QByteArray("\x06"));

  // A station service on this computer: the connection to the device
  // server ends, and the open is the station client's, which finds no
  // service at the socket and says so.
  const std::string socket = dir.filePath("none.sock").toStdString();
  EXPECT_FALSE(port.Open(PortAddress::Station(socket), 9600, error));
  EXPECT_EQ(error.rfind("no station service answers at unix:" + socket, 0), 0u) << error;
  EXPECT_FALSE(tcp->isOpen());
  EXPECT_NE(qobject_cast<QLocalSocket*>(&port.device()), nullptr);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(peer->state() == QAbstractSocket::UnconnectedState ||
              peer->waitForDisconnected(testing::kHangMs));

  // A station across the network without a token: the client refuses
  // before any connection, and the refusal is the port's while that line
  // is the one chosen.
  EXPECT_FALSE(port.Open(PortAddress::RemoteStation({"127.0.0.1", 1}), 9600, error));
  EXPECT_NE(port.NotAllowed().find("no token"), std::string::npos) << port.NotAllowed();

  // Back to the serial device, the same one as before, open again; the
  // station's refusal is no longer the port's.
  ASSERT_TRUE(port.Open(PortAddress::Serial(pty.device()), 9600, error)) << error;
  EXPECT_EQ(&port.device(), serial);
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(port.NotAllowed(), "");
  ASSERT_TRUE(pty.Write(Bytes{0x06}));
  ASSERT_TRUE(serial->waitForReadyRead(testing::kHangMs));
  EXPECT_EQ(port.ReadAll(), Bytes{0x06});
  EXPECT_TRUE(port.Close());
  EXPECT_FALSE(serial->isOpen());
}

}  // namespace
}  // namespace corvex
