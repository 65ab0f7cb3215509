// QtSerialPort on a tcp:// address, against a listener in this process: a
// connection the far end closes leaves the port closed once its last bytes
// are taken, a connect never answered, a malformed address, names looked up
// from a table (never through a name server) and an IPv6 address; the same opens in the background,
// with the event loop running meanwhile. Every byte value both ways is in
// round_trip_test.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/link/link_settings_text.h"
#include "hang_bound.h"
#include "held_port.h"
#include "port_named.h"
#include "serial/open_failure.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "unanswered_listener.h"

namespace corvex {
namespace {

using std::chrono::milliseconds;

// Names answered from a table, as a station's name server would answer
// them, so that no test asks the system's resolver (and through it a name
// server) anything. A name the table lacks has no addresses; a silent name
// is never answered. The answer comes at the event loop's next turn, as the
// system's lookup thread delivers it.
class TableLookup : public HostLookup {
 public:
  std::map<QString, QList<QHostAddress>> names;
  std::set<QString> silent;

  int Start(const QString& host, QObject* context, Found found) override {
    const int id = ++last_id_;
    if (silent.count(host) > 0) return id;
    const auto known = names.find(host);
    const QList<QHostAddress> addresses =
        known == names.end() ? QList<QHostAddress>{} : known->second;
    QTimer::singleShot(0, context, [this, id, found = std::move(found), addresses] {
      if (aborted_.count(id) == 0) found(addresses);
    });
    return id;
  }
  void Abort(int id) override { aborted_.insert(id); }

 private:
  int last_id_ = 0;
  std::set<int> aborted_;
};

// Waits through the command line's pump until `count` bytes are waiting or
// the port has closed; false at the hang bound (a hang, not a timing).
bool WaitForBytes(QtSerialPort& port, std::size_t count) {
  SerialWaitPump pump(port);
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(testing::kHangMs);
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
  ASSERT_TRUE(server.waitForNewConnection(testing::kHangMs));
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  peer->write("\x06\x02\x01", 3);
  ASSERT_TRUE(peer->waitForBytesWritten(testing::kHangMs));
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

// A name without addresses fails the open as an unknown host; a name whose
// lookup never ends fails it as a time-out within the connect budget; a name
// with two addresses is served by the second when nobody answers at the
// first. Either way a port that did not open stays closed.
TEST(TcpPort, NamesAreLookedUpAndEachAddressTried) {
  QTcpServer listening;
  ASSERT_TRUE(listening.listen(QHostAddress::LocalHost, 0));
  TableLookup lookup;
  lookup.silent.insert("encoder.down.station");
  // The same port number on two loopback addresses: only 127.0.0.1 listens.
  lookup.names["encoder.station"] = {QHostAddress("127.0.0.2"), QHostAddress::LocalHost};

  struct Case {
    const char* host;
    quint16 port;
    std::optional<OpenFailureKind> failure;  // nothing: it opens
  };
  const Case cases[] = {
      {"encoder.unknown.station", listening.serverPort(), OpenFailureKind::kHostNotFound},
      {"encoder.down.station", listening.serverPort(), OpenFailureKind::kConnectTimeout},
      {"encoder.station", listening.serverPort(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    QtSerialPort port;
    port.tcp().set_host_lookup(lookup);
    std::string error;
    const bool opened =
        port.Open(testing::PortNamed("tcp://" + std::string(c.host) + ":" + std::to_string(c.port)),
                  9600, error);
    EXPECT_EQ(opened, !c.failure.has_value()) << error;
    EXPECT_EQ(port.IsOpen(), opened);
    if (c.failure) {
      EXPECT_EQ(ParseOpenFailure(error).kind, *c.failure) << error;
      EXPECT_FALSE(port.Write(Bytes{0x05}));
    }
  }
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
  ASSERT_TRUE(server.waitForNewConnection(testing::kHangMs));
  std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
  ASSERT_TRUE(peer);
  EXPECT_EQ(peer->peerAddress(), QHostAddress(QHostAddress::LocalHostIPv6));
  ASSERT_TRUE(port.Write(Bytes{0x05}));
  ASSERT_TRUE(peer->waitForReadyRead(testing::kHangMs));
  EXPECT_EQ(peer->readAll(), QByteArray("\x05"));
  peer->write("\x06");
  ASSERT_TRUE(peer->waitForBytesWritten(testing::kHangMs));
  ASSERT_TRUE(WaitForBytes(port, 1));
  EXPECT_EQ(port.ReadAll(), Bytes{0x06});
  EXPECT_TRUE(port.Close());

  const PortAddressRead bare = ReadPortAddress("tcp://::1:" + port_number);
  EXPECT_FALSE(bare.address.has_value());
  EXPECT_EQ(bare.reason, "an IPv6 address goes in brackets: tcp://[::1]:4001");
}

// --- Opens in the background ------------------------------------------------

// Runs the event loop until `done` holds; false at the hang bound (a
// hang, not a timing).
bool RunLoopUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > testing::kHangMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// How an open in the background went, and what happened around it.
struct BackgroundOpen {
  bool ended_before_return = false;  // `done` ran inside OpenInBackground
  bool loop_turned_first = false;    // the event loop served a timer before `done` ran
  std::optional<std::pair<bool, std::string>> result;  // opened, error
};

BackgroundOpen OpenInBackground(QtSerialPort& port, const PortAddress& address) {
  BackgroundOpen open;
  bool loop_turned = false;
  QTimer::singleShot(0, [&loop_turned] { loop_turned = true; });
  bool returned = false;
  port.OpenInBackground(address, 9600, [&](bool opened, const std::string& error) {
    open.ended_before_return = !returned;
    open.loop_turned_first = loop_turned;
    open.result.emplace(opened, error);
  });
  returned = true;
  EXPECT_TRUE(open.result || !port.IsOpen()) << "open before its connection was made";
  EXPECT_TRUE(RunLoopUntil([&] { return open.result.has_value(); })) << "no end of the open";
  return open;
}

// Each way an open in the background ends, with the reasons Open gives. The
// open that nobody answers takes its 2 s while the event loop serves others.
TEST(TcpPortInBackground, EndsAsOpenDoesWithTheLoopRunning) {
  QTcpServer listening;
  ASSERT_TRUE(listening.listen(QHostAddress::LocalHost, 0));
  const testing::HeldPort closed;
  ASSERT_NE(closed.port(), 0);
  const quint16 nobody = closed.port();
  TableLookup lookup;
  lookup.silent.insert("encoder.down.station");
  lookup.names["encoder.station"] = {QHostAddress("127.0.0.2"), QHostAddress::LocalHost};
  testing::UnansweredListener unanswered;
  if (!unanswered.ok()) GTEST_SKIP() << unanswered.why();

  struct Case {
    const char* name;
    PortAddress address;
    bool opens;
    std::vector<OpenFailureKind> kinds;  // any of these when it fails
    bool at_once;                        // `done` runs before OpenInBackground returns
    bool system_names = false;           // looked up by the system, not the table
  };
  const Case cases[] = {
      {"a listener", PortAddress::Tcp({"127.0.0.1", listening.serverPort()}), true, {}, false},
      // The second address of the name serves: nobody listens at the first.
      {"a listener by name",
       testing::PortNamed("tcp://encoder.station:" + std::to_string(listening.serverPort())),
       true,
       {},
       false},
      // The system knows this computer's own name without a name server.
      {"a listener by the system's name for this computer",
       testing::PortNamed("tcp://localhost:" + std::to_string(listening.serverPort())),
       true,
       {},
       false,
       true},
      {"nobody listens",
       PortAddress::Tcp({"127.0.0.1", nobody}),
       false,
       {OpenFailureKind::kRefused},
       false},
      {"never answered",
       PortAddress::Tcp({"127.0.0.1", unanswered.port()}),
       false,
       {OpenFailureKind::kConnectTimeout},
       false},
      {"a name without addresses",
       testing::PortNamed("tcp://encoder.unknown.station:4001"),
       false,
       {OpenFailureKind::kHostNotFound},
       false},
      {"a name whose lookup never ends",
       testing::PortNamed("tcp://encoder.down.station:4001"),
       false,
       {OpenFailureKind::kConnectTimeout},
       false},
      // A serial device opens as Open opens it, at once.
      {"a missing serial device",
       PortAddress::Serial("/dev/corvex-no-such-device"),
       false,
       {OpenFailureKind::kNoDevice},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtSerialPort port;
    if (!c.system_names) port.tcp().set_host_lookup(lookup);
    const BackgroundOpen open = OpenInBackground(port, c.address);
    ASSERT_TRUE(open.result);
    const auto& [opened, error] = *open.result;
    EXPECT_EQ(opened, c.opens) << error;
    EXPECT_EQ(port.IsOpen(), c.opens);
    EXPECT_EQ(open.ended_before_return, c.at_once);
    if (!c.opens) {
      const OpenFailureKind kind = ParseOpenFailure(error).kind;
      EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), kind), c.kinds.end()) << error;
    }
    if (std::string(c.name) == "never answered") {
      EXPECT_EQ(error, "No connection within 2 s");
      EXPECT_TRUE(open.loop_turned_first);
    }
    if (c.opens) {
      // The connection carries bytes, as one that Open made.
      // The event loop may have taken it already.
      ASSERT_TRUE(listening.hasPendingConnections() ||
                  listening.waitForNewConnection(testing::kHangMs));
      std::unique_ptr<QTcpSocket> peer(listening.nextPendingConnection());
      ASSERT_TRUE(port.Write(Bytes{0x05}));
      ASSERT_TRUE(peer->waitForReadyRead(testing::kHangMs));
      EXPECT_EQ(peer->readAll(), QByteArray("\x05"));
      EXPECT_TRUE(port.Close());
    }
  }
}

// An open under way that Open, Close or another open abandons never
// reports: its deadline passes unheard, and what replaced it stands.
TEST(TcpPortInBackground, AbandonedOpenNeverReports) {
  testing::UnansweredListener unanswered;
  if (!unanswered.ok()) GTEST_SKIP() << unanswered.why();
  QTcpServer listening;
  ASSERT_TRUE(listening.listen(QHostAddress::LocalHost, 0));
  const PortAddress hanging = PortAddress::Tcp({"127.0.0.1", unanswered.port()});

  QtSerialPort port;
  int abandoned_ends = 0;
  const auto abandoned = [&](bool, const std::string&) { ++abandoned_ends; };
  // By a blocking Open, whose connection is then the port's.
  port.OpenInBackground(hanging, 9600, abandoned);
  std::string error;
  ASSERT_TRUE(port.Open(PortAddress::Tcp({"127.0.0.1", listening.serverPort()}), 9600, error))
      << error;
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(port.Write(Bytes{0x05}));
  // By another open in the background, and by Close.
  port.OpenInBackground(hanging, 9600, abandoned);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Write(Bytes{0x05}));
  EXPECT_TRUE(port.Close());
  port.OpenInBackground(hanging, 9600, abandoned);
  // The last one runs its whole 2 s, past the deadlines of those before.
  std::optional<std::string> last;
  port.OpenInBackground(hanging, 9600, [&](bool, const std::string& why) { last = why; });
  ASSERT_TRUE(RunLoopUntil([&] { return last.has_value(); }));
  EXPECT_EQ(*last, "No connection within 2 s");
  EXPECT_EQ(abandoned_ends, 0);
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace corvex
