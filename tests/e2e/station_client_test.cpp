// The clients' side of the station link (StationClientPort) when the
// service cannot be reached, cannot be trusted or says what no service
// says: each refusal in its words, and whether it is the station not being
// allowed (nothing of the program's reaches it) or no service being there.
//
// The other ends are the test's own, each on a thread of its own while the
// client waits on the test's thread: a socket that takes connections and
// writes what the row says (junk, or nothing), a port bound but not
// listening, and a TLS endpoint with a certificate from the test's own
// authority that answers a hello as a service would.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "held_port.h"
#include "sim_process.h"
#include "station_client/station_client_port.h"
#include "station_process.h"
#include "test_certificates.h"

namespace corvex {
namespace {

using testing::Encoded;
using testing::Raw;
using testing::Text;
using testing::Version;

// A socket of the test's that takes connections on a thread: each is
// counted, sent `junk`, and closed at once (`close_at_once`) or when its
// client has gone.
class StandIn {
 public:
  // At the local socket `path`.
  StandIn(const std::string& path, std::string junk, bool close_at_once = false)
      : junk_(std::move(junk)), close_at_once_(close_at_once) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ok_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
          ::listen(fd_, 8) == 0;
    thread_ = std::thread([this] { Run(); });
  }
  // On 127.0.0.1, at a port the system picks.
  StandIn(std::string junk, bool close_at_once)
      : junk_(std::move(junk)), close_at_once_(close_at_once) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ok_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
          ::listen(fd_, 8) == 0 &&
          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~StandIn() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  bool ok() const { return ok_; }
  quint16 port() const { return port_; }
  int accepted() const { return accepted_; }

 private:
  void Run() {
    while (!stop_) {
      pollfd listening{fd_, POLLIN, 0};
      if (::poll(&listening, 1, 50) <= 0) continue;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++accepted_;
      ::send(client, junk_.data(), junk_.size(), MSG_NOSIGNAL);
      while (!close_at_once_ && !stop_) {
        pollfd open{client, POLLIN, 0};
        if (::poll(&open, 1, 50) <= 0) continue;
        char bytes[256];
        if (::recv(client, bytes, sizeof bytes, 0) <= 0) break;
      }
      ::close(client);
    }
  }

  std::string junk_;
  bool close_at_once_;
  int fd_ = -1;
  bool ok_ = false;
  quint16 port_ = 0;
  std::atomic<bool> stop_ = false;
  std::atomic<int> accepted_ = 0;
  std::thread thread_;
};

// A local socket's path with a socket file bound there that nobody answers
// on (as testing::HeldPort is for a TCP port).
class ClosedSocket {
 public:
  explicit ClosedSocket(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ok_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~ClosedSocket() { ::close(fd_); }
  ClosedSocket(const ClosedSocket&) = delete;
  ClosedSocket& operator=(const ClosedSocket&) = delete;
  bool ok() const { return ok_; }

 private:
  int fd_ = -1;
  bool ok_ = false;
};

// A TLS endpoint on 127.0.0.1 with the certificate `cert` and its key, on a
// thread with its own event loop: it answers a client's first bytes with the
// version and a Welcome, as a service does. Counts the handshakes begun.
class TlsStandIn : public QThread {
 public:
  TlsStandIn(QString cert, QString key) : cert_(std::move(cert)), key_(std::move(key)) {}
  ~TlsStandIn() override {
    quit();
    wait();
  }
  // The port, once it listens (0: it could not).
  quint16 Start() {
    std::future<quint16> port = port_.get_future();
    start();
    return port.get();
  }
  int handshakes() const { return handshakes_; }

 protected:
  void run() override {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(QSslCertificate::fromPath(cert_, QSsl::Pem));
    QFile key(key_);
    if (!key.open(QIODevice::ReadOnly)) {
      port_.set_value(0);
      return;
    }
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer server;
    server.setSslConfiguration(tls);
    QObject::connect(&server, &QSslServer::startedEncryptionHandshake, &server,
                     [this](QSslSocket*) { ++handshakes_; });
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&server] {
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QIODevice::readyRead, socket, [socket] {
          socket->readAll();
          if (socket->property("welcomed").toBool()) return;
          socket->setProperty("welcomed", true);
          const std::string reply =
              Version() + Encoded(wire::Welcome{"stand-in 1", WireCharset::kWindows1252,
                                                "/dev/null", 9600, StationClientRole::kOperator});
          socket->write(reply.data(), qint64(reply.size()));
        });
      }
    });
    if (!server.listen(QHostAddress::LocalHost, 0)) {
      port_.set_value(0);
      return;
    }
    port_.set_value(server.serverPort());
    exec();
  }

 private:
  QString cert_;
  QString key_;
  std::promise<quint16> port_;
  std::atomic<int> handshakes_ = 0;
};

class StationClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // A token from the environment would stand in for a missing file.
    ::unsetenv("CORVEX_TOKEN");
    ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("op.token"), "a-token\n"));
  }
  std::string Path(const QString& name) const { return dir_.filePath(name).toStdString(); }
  // The test's authority and a certificate from it for 127.0.0.1.
  bool MakeCertificates() {
    return testing::MakeAuthority(dir_.path(), "ca") &&
           testing::MakeServerCertificate(dir_.path(), "station", "ca", {"IP:127.0.0.1"});
  }

  QTemporaryDir dir_;
};

// Every way the client fails to reach a service it may talk to, before any
// message: what it says, and whether it is a refusal (the station not to be
// trusted, no token to show) or no service there. Neither a token nor a CA
// file problem lets a connection start; an untrusted certificate ends one in
// its handshake.
TEST_F(StationClientTest, CannotReachOrTrustTheStation) {
  ASSERT_TRUE(MakeCertificates());
  TlsStandIn station(dir_.filePath("station.pem"), dir_.filePath("station.key"));
  const quint16 tls_port = station.Start();
  ASSERT_NE(tls_port, 0);
  const std::string remote = "corvex://127.0.0.1:" + std::to_string(tls_port);
  const testing::HeldPort closed_port;
  ASSERT_NE(closed_port.port(), 0);
  const std::string nobody = "corvex://127.0.0.1:" + std::to_string(closed_port.port());
  StandIn cut("", /*close_at_once=*/true);
  ASSERT_TRUE(cut.ok());
  const std::string cut_port = "corvex://127.0.0.1:" + std::to_string(cut.port());
  const std::string stale = Path("stale.sock");
  ClosedSocket stale_socket(stale);
  ASSERT_TRUE(stale_socket.ok());
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("empty.token"), ""));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("blank.token"), "  \t\r\nsecond-line\n"));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("no-cert.pem"), "not a certificate\n"));
  const std::string token = Path("op.token");
  const std::string ca = Path("ca.pem");
  const std::string missing = Path("missing");
  const std::string folder = dir_.path().toStdString();

  struct Row {
    const char* name;
    std::string port;
    std::string token_file;  // "": none (nor CORVEX_TOKEN)
    std::string ca_file;     // "": the system's authorities
    std::string error;
    bool refused;        // the station is not allowed: not_allowed() says it too
    int handshakes = 0;  // that the TLS endpoint saw begin
  };
  const std::vector<Row> rows = {
      {"no token", remote, "", ca, "no token: give --token-file FILE or set CORVEX_TOKEN", true},
      {"token file missing", remote, missing, ca, "the token file " + missing + " cannot be read",
       true},
      {"token file a folder", remote, folder, ca, "the token file " + folder + " cannot be read",
       true},
      {"token file empty", remote, Path("empty.token"), ca,
       "the token file " + Path("empty.token") + " holds no token", true},
      {"token file's first line blank", remote, Path("blank.token"), ca,
       "the token file " + Path("blank.token") + " holds no token", true},
      {"CA file without a certificate", remote, token, Path("no-cert.pem"),
       "the CA file " + Path("no-cert.pem") + " holds no PEM certificate", true},
      {"CA file missing", remote, token, missing,
       "the CA file " + missing + " holds no PEM certificate", true},
      // The test's authority is not among the system's: without a CA file
      // the certificate does not verify.
      {"the system's authorities", remote, token, "",
       "the station's certificate does not verify: The issuer certificate of a locally looked up "
       "certificate could not be found",
       true, 1},
      {"nobody listens at the port", nobody, token, ca,
       "no station service answers at " + nobody + " (Connection refused)", false},
      {"cut before TLS", cut_port, token, ca,
       "the station service at " + cut_port +
           " closed the connection before TLS: it refuses an address that failed 10 times in a "
           "minute or holds 16 connections, and drops the stillest connections without a token "
           "under a flood (its log says which)",
       true},
      {"no socket at the path", missing, "", "",
       "no station service answers at unix:" + missing +
           " (QLocalSocket::connectToServer: Invalid name)",
       false},
      {"a socket nobody answers on", stale, "", "",
       "no station service answers at unix:" + stale +
           " (QLocalSocket::connectToServer: Connection refused)",
       false},
  };
  int handshakes = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StationClientPort client;
    client.LoadCredentials(row.token_file, row.ca_file);
    std::string error;
    EXPECT_FALSE(client.Connect(row.port, error).has_value());
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(client.not_allowed(), row.refused ? row.error : std::string());
    handshakes += row.handshakes;
    EXPECT_EQ(station.handshakes(), handshakes);
  }
  EXPECT_EQ(cut.accepted(), 1);

  // The same station, trusted through the test's authority, answers.
  StationClientPort client;
  client.LoadCredentials(token, ca);
  std::string error;
  const std::optional<StationWelcome> welcome = client.Connect(remote, error);
  ASSERT_TRUE(welcome) << error;
  EXPECT_EQ(welcome->version, "stand-in 1");
  EXPECT_EQ(welcome->role, StationClientRole::kOperator);

  // Without a CA file, the authorities of the file SSL_CERT_FILE names count
  // among the system's, as for other programs built on OpenSSL.
  const QByteArray callers = qgetenv("SSL_CERT_FILE");
  ASSERT_TRUE(qputenv("SSL_CERT_FILE", QByteArray::fromStdString(ca)));
  StationClientPort by_system;
  by_system.LoadCredentials(token, "");
  const std::optional<StationWelcome> trusted = by_system.Connect(remote, error);
  if (callers.isEmpty()) {
    qunsetenv("SSL_CERT_FILE");
  } else {
    qputenv("SSL_CERT_FILE", callers);
  }
  ASSERT_TRUE(trusted) << error;
  EXPECT_EQ(trusted->version, "stand-in 1");
}

// A service that says what no service of this release says: the client
// gives up with the reason, and a refusal in the service's own words (Error,
// NotAllowed) is passed on as it was said.
TEST_F(StationClientTest, GarbageFromTheService) {
  const std::string unreadable = "the station service's answer could not be read: ";
  // A Welcome's fields by hand: version, charset flag, port, baud, role.
  const auto welcome = [](char charset, char role) {
    return Text("corvexd 9") + charset + Text("/dev/ttyS0") + std::string("\x25\x80", 2) + role;
  };
  struct Row {
    const char* name;
    std::string junk;
    std::string error;
    bool refused = false;
  };
  const std::vector<Row> rows = {
      {"another release", "\x7F",
       "the station service speaks protocol version 127, this client version 2: corvexd and its "
       "clients must come from the same release"},
      {"a client's message", Version() + Raw('H', Text("x") + '\0' + Text("")),
       unreadable + "unexpected message type 0x48"},
      {"a charset flag of 2", Version() + Raw('W', welcome('\x02', '\x00')),
       unreadable + "a flag that is neither 0 nor 1"},
      {"an unknown role", Version() + Raw('W', welcome('\x00', '\x09')),
       unreadable + "an unknown role"},
      {"a Welcome cut short", Version() + Raw('W', Text("corvexd 9")),
       unreadable + "a message ends before its fields"},
      {"a Welcome with more after it", Version() + Raw('W', welcome('\x00', '\x00') + "!"),
       unreadable + "a message has bytes beyond its fields"},
      {"an Error", Version() + Encoded(wire::Error{"the service is stopping"}),
       "the service is stopping"},
      {"a NotAllowed", Version() + Encoded(wire::NotAllowed{"not from here"}), "not from here",
       true},
      // Its version, then nothing: the hello's time runs out.
      {"silence", Version(),
       "the station service at unix:" + Path("silence.sock") + " did not say hello"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Path(QString(row.name) + ".sock");
    StandIn service(path, row.junk);
    ASSERT_TRUE(service.ok());
    StationClientPort client;
    std::string error;
    EXPECT_FALSE(client.Connect(path, error).has_value());
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(client.not_allowed(), row.refused ? row.error : std::string());
    EXPECT_EQ(service.accepted(), 1);
  }
}

// A refusal of the connection is kept for kRefusalKept: a command's first
// look at the service and its transaction's open hear it once and the
// service counts one failure; a try at the last moment of the time is still
// answered from memory, the first one past it asks again.
TEST_F(StationClientTest, RefusalIsKeptForAMoment) {
  StandIn cut("", /*close_at_once=*/true);
  ASSERT_TRUE(cut.ok());
  const std::string port = "corvex://127.0.0.1:" + std::to_string(cut.port());
  StationClientPort client;
  client.LoadCredentials(Path("op.token"), "");
  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
  client.set_clock([&now] { return now; });
  std::string first;
  ASSERT_FALSE(client.Connect(port, first).has_value());
  ASSERT_TRUE(first.find("closed the connection before TLS") != std::string::npos) << first;
  ASSERT_EQ(cut.accepted(), 1);

  struct Step {
    std::chrono::milliseconds after_refusal;
    int accepted;  // connections the stand-in took by then
  };
  const Step steps[] = {
      {std::chrono::milliseconds(0), 1},
      {StationClientPort::kRefusalKept - std::chrono::milliseconds(1), 1},
      {StationClientPort::kRefusalKept, 2},
  };
  const std::chrono::steady_clock::time_point refused = now;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after_refusal.count());
    now = refused + step.after_refusal;
    std::string again;
    EXPECT_FALSE(client.Connect(port, again).has_value());
    EXPECT_EQ(again, first);
    EXPECT_EQ(client.not_allowed(), first);
    EXPECT_EQ(cut.accepted(), step.accepted);
  }
}

}  // namespace
}  // namespace corvex
