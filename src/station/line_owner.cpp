#include "station/line_owner.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractSocket>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QSerialPort>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <algorithm>
#include <functional>
#include <variant>

#include "core/config.h"
#include "core/link/encoder_link.h"
#include "core/link/link_settings_text.h"
#include "serial/port_names.h"
#include "station_client/token_hash.h"

namespace corvex::station {

namespace {

constexpr std::size_t kMostClients = 256;
// Across the network: the time a connection has for TLS, its hello and
// token; the failures an address may have in a minute before it waits; the
// connections it may hold at once.
constexpr int kHelloTimeMs = 5000;
constexpr std::size_t kMostFailures = 10;
constexpr qint64 kFailureWindowMs = 60'000;
constexpr int kMostConnectionsPerAddress = 16;

// The process on the other end of a local socket, as the system says.
long PeerPid(QLocalSocket* socket) {
#ifdef SO_PEERCRED
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &size) == 0) {
    return credentials.pid;
  }
#endif
  (void)socket;
  return 0;
}

ArbiterSettings ArbiterSettingsOf(const ServiceSettings& settings) {
  ArbiterSettings arbiter;
  arbiter.link = settings.link;
  arbiter.version = "corvexd " CORVEX_VERSION;
  arbiter.stall = settings.stall;
  arbiter.answer_time = kReplyTimeout;
  return arbiter;
}

StationClientRole RoleOf(const StationToken& token) {
  return token.role == StationRole::kMonitor ? StationClientRole::kMonitor
                                             : StationClientRole::kOperator;
}

// QSslServer says a handshake started only once the client's first bytes
// came; a connection that sends nothing would go unseen until the server's
// own time-out closed it without a word. This server tells of each
// connection as it is accepted.
class NetworkServer final : public QSslServer {
 public:
  std::function<void(QSslSocket*)> on_connection;

 protected:
  void incomingConnection(qintptr handle) override {
    QSslServer::incomingConnection(handle);
    if (!on_connection) return;
    for (QSslSocket* socket : findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly)) {
      if (socket->socketDescriptor() == handle) {
        on_connection(socket);
        return;
      }
    }
  }
};

}  // namespace

LineOwner::LineOwner(ServiceSettings settings, LogSink log)
    : settings_(std::move(settings)),
      log_(std::move(log)),
      arbiter_(ArbiterSettingsOf(settings_), clock_) {
  uptime_.start();
  reopen_timer_.setSingleShot(true);
  connect(&reopen_timer_, &QTimer::timeout, this, [this] { OpenLine(); });
  reply_timer_.setSingleShot(true);
  connect(&reply_timer_, &QTimer::timeout, this, [this] { OnReplyTimeout(); });
  // Armed only for what the arbiter waits on (a stall, a frame's wait, a
  // stop's grace): an idle service never wakes.
  tick_timer_.setSingleShot(true);
  tick_timer_.setTimerType(Qt::PreciseTimer);
  connect(&tick_timer_, &QTimer::timeout, this, [this] { Perform(arbiter_.Tick()); });
}

LineOwner::~LineOwner() {
  // The sockets are the servers' children and go with them, after
  // connections_ is gone: their signals must not reach this object any more.
  for (auto& [id, connection] : connections_) connection.socket->disconnect(this);
  for (auto& connection : line_signals_) disconnect(connection);
  for (auto& server : servers_) server->close();
  (void)line_.Close();
}

bool LineOwner::Listen(std::string& error) {
  // The group whose members may use the service: the one that may open the
  // serial device, unless the settings name another (a tcp:// line has no
  // device to take it from).
  gid_t group = static_cast<gid_t>(-1);
  if (!settings_.socket_group.empty()) {
    const struct group* entry = ::getgrnam(settings_.socket_group.c_str());
    if (entry == nullptr) {
      error = "--socket-group " + settings_.socket_group + ": no such group";
      return false;
    }
    group = entry->gr_gid;
  } else if (settings_.link.port.kind == PortKind::kSerial) {
    const std::string device =
        QFileInfo(QString::fromStdString(PortDeviceName(settings_.link.port.serial)))
            .canonicalFilePath()
            .toStdString();
    struct stat info {};
    if (!device.empty() && ::stat(device.c_str(), &info) == 0) group = info.st_gid;
  }
  for (const std::string& path : settings_.listen) {
    // A socket left by a service that ended without removing it is taken
    // over; one that a running service answers on is not.
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString(path));
    if (probe.waitForConnected(500)) {
      error = "another service listens at unix:" + path;
      return false;
    }
    QLocalServer::removeServer(QString::fromStdString(path));
    auto server = std::make_unique<QLocalServer>();
    server->setMaxPendingConnections(64);
    if (!server->listen(QString::fromStdString(path))) {
      error = "cannot listen at unix:" + path + ": " + server->errorString().toStdString();
      return false;
    }
    // Qt's own access option would give 0770 and the process's group; the
    // service gives exactly the line's users read and write, nobody else.
    if (::chmod(path.c_str(), 0660) != 0) {
      error = "cannot set the mode of unix:" + path;
      return false;
    }
    if (group != static_cast<gid_t>(-1) &&
        ::chown(path.c_str(), static_cast<uid_t>(-1), group) != 0) {
      Log("warning: cannot give unix:" + path + " the group " + std::to_string(group) +
          "; only this service's own group may use it");
    }
    QLocalServer* raw = server.get();
    connect(raw, &QLocalServer::newConnection, this, [this, raw] { OnNewConnection(raw); });
    Log("listening at unix:" + path);
    servers_.push_back(std::move(server));
  }
  if (!settings_.tls_listen.empty() && !LoadTls(error)) return false;
  for (const NetworkAddress& at : settings_.tls_listen) {
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(at.host))) {
      const QHostInfo info = QHostInfo::fromName(QString::fromStdString(at.host));
      if (info.addresses().isEmpty()) {
        error = "cannot listen at tls://" + HostAndPort(at) + ": the host is not found";
        return false;
      }
      host = info.addresses().front();
    }
    auto server = std::make_unique<NetworkServer>();
    server->setSslConfiguration(tls_);
    // A backstop only: the timer started with each handshake drops it first.
    server->setHandshakeTimeout(2 * kHelloTimeMs);
    server->setMaxPendingConnections(64);
    QSslServer* raw = server.get();
    // Counted from the connection: an address over its connections, or one
    // that failed too often, is cut before any work is done for it.
    server->on_connection = [this](QSslSocket* socket) {
      const std::string address = socket->peerAddress().toString().toStdString();
      if (Blocked(address) || ConnectionsFrom(address) >= kMostConnectionsPerAddress) {
        Log("refused " + address +
            (Blocked(address) ? ": too many failures in a minute; it waits"
                              : ": too many connections from it"));
        socket->abort();
        return;
      }
      handshaking_[socket] = {address, uptime_.elapsed()};
      connect(socket, &QObject::destroyed, this, [this, socket] { handshaking_.erase(socket); });
      // The server's own handshake time-out drops the connection without a
      // word; this one says whom it dropped and counts it as a failure.
      QTimer::singleShot(kHelloTimeMs, socket, [this, socket] {
        const auto found = handshaking_.find(socket);
        if (found == handshaking_.end()) return;
        Log("dropped " + found->second.first + ": no TLS handshake within 5 s");
        NoteFailure(found->second.first);
        handshaking_.erase(found);
        socket->abort();
      });
    };
    connect(raw, &QSslServer::errorOccurred, this,
            [this](QSslSocket* socket, QAbstractSocket::SocketError) {
              const auto found = handshaking_.find(socket);
              if (found == handshaking_.end()) return;
              Log("refused " + found->second.first + ": " + socket->errorString().toStdString());
              NoteFailure(found->second.first);
              handshaking_.erase(found);
            });
    connect(raw, &QSslServer::pendingConnectionAvailable, this,
            [this, raw] { OnNewTlsConnection(raw); });
    if (!server->listen(host, at.port)) {
      error =
          "cannot listen at tls://" + HostAndPort(at) + ": " + server->errorString().toStdString();
      return false;
    }
    Log("listening at tls://" + HostAndPort(at));
    tls_servers_.push_back(std::move(server));
  }
  return true;
}

bool LineOwner::LoadTls(std::string& error) {
  QFile cert_file(QString::fromStdString(settings_.tls_cert));
  QFile key_file(QString::fromStdString(settings_.tls_key));
  if (!cert_file.open(QIODevice::ReadOnly)) {
    error = "--tls-cert " + settings_.tls_cert + ": cannot be read";
    return false;
  }
  const QList<QSslCertificate> chain = QSslCertificate::fromDevice(&cert_file, QSsl::Pem);
  if (chain.isEmpty()) {
    error = "--tls-cert " + settings_.tls_cert + ": holds no PEM certificate";
    return false;
  }
  if (!key_file.open(QIODevice::ReadOnly)) {
    error = "--tls-key " + settings_.tls_key + ": cannot be read";
    return false;
  }
  const QByteArray key_pem = key_file.readAll();
  QSslKey key(key_pem, QSsl::Ec, QSsl::Pem);
  if (key.isNull()) key = QSslKey(key_pem, QSsl::Rsa, QSsl::Pem);
  if (key.isNull()) {
    error = "--tls-key " + settings_.tls_key + ": holds no PEM private key (RSA or EC)";
    return false;
  }
  tls_ = QSslConfiguration::defaultConfiguration();
  tls_.setProtocol(QSsl::TlsV1_2OrLater);
  tls_.setLocalCertificateChain(chain);
  tls_.setPrivateKey(key);
  // Clients prove who they are with their token, not a certificate.
  tls_.setPeerVerifyMode(QSslSocket::VerifyNone);
  QFile tokens(QString::fromStdString(settings_.tokens));
  if (!tokens.open(QIODevice::ReadOnly)) {
    error = "--tokens " + settings_.tokens + ": cannot be read";
    return false;
  }
  const TokenFileRead read = ReadTokenFile(tokens.readAll().toStdString());
  if (!read.ok()) {
    error =
        "--tokens " + settings_.tokens + " line " + std::to_string(read.line) + ": " + read.reason;
    return false;
  }
  tokens_ = read.tokens;
  Log("tokens: " + std::to_string(tokens_.size()) + " from " + settings_.tokens);
  return true;
}

void LineOwner::ReloadTokens() {
  if (settings_.tokens.empty()) return;
  QFile file(QString::fromStdString(settings_.tokens));
  if (!file.open(QIODevice::ReadOnly)) {
    Log("tokens: " + settings_.tokens + " cannot be read; the tokens before stay");
    return;
  }
  const TokenFileRead read = ReadTokenFile(file.readAll().toStdString());
  if (!read.ok()) {
    Log("tokens: " + settings_.tokens + " line " + std::to_string(read.line) + ": " + read.reason +
        "; the tokens before stay");
    return;
  }
  tokens_ = read.tokens;
  Log("tokens: " + std::to_string(tokens_.size()) + " from " + settings_.tokens + ", read again");
}

void LineOwner::Start() { OpenLine(); }

// --- Carrying out the arbiter's decisions ------------------------------------

void LineOwner::Perform(const ArbiterActions& actions) {
  for (const ArbiterAction& action : actions) {
    if (const auto* write = std::get_if<WriteLine>(&action)) {
      if (write->drop_waiting) (void)line_.ReadAll();
      (void)line_.Write(write->bytes);
    } else if (const auto* send = std::get_if<SendMessage>(&action)) {
      if (const auto found = connections_.find(send->client); found != connections_.end()) {
        Send(found->second, send->message);
      }
    } else if (const auto* line = std::get_if<LogLine>(&action)) {
      Log(line->text);
    } else if (const auto* close = std::get_if<CloseClient>(&action)) {
      Close(close->client, close->failure);
    } else if (const auto* arm = std::get_if<ArmReplyTimer>(&action)) {
      reply_timer_.start(static_cast<int>(arm->after.count()));
    } else if (std::holds_alternative<StopReplyTimer>(action)) {
      reply_timer_.stop();
    } else if (std::holds_alternative<corvex::OpenLine>(action)) {
      OpenLine();
    } else if (std::holds_alternative<Stopped>(action)) {
      for (const std::string& path : settings_.listen) {
        QLocalServer::removeServer(QString::fromStdString(path));
      }
      if (auto done = std::exchange(stopped_, nullptr)) done();
    }
  }
  SetReadThreshold();
  if (const std::optional<MonoTime> next = arbiter_.NextTick()) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - clock_.Now());
    tick_timer_.start(static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
  } else {
    tick_timer_.stop();
  }
}

// The encoder sends an answer byte by byte. A serial device wakes this
// process only once the bytes the answer still needs are there (the
// terminal's minimum read), so that an answer costs one or two turns of the
// event loop instead of one a byte: the first byte alone (a refusal is heard
// at once), then the rest together. A network line has no such setting and
// comes as it comes.
void LineOwner::SetReadThreshold() {
  auto* serial = qobject_cast<QSerialPort*>(&line_.device());
  if (serial == nullptr || !serial->isOpen()) return;
  const int wanted = static_cast<int>(std::clamp<std::size_t>(arbiter_.BytesAwaited(), 1, 255));
  if (wanted == read_threshold_) return;
  termios settings{};
  const int fd = static_cast<int>(serial->handle());
  if (::tcgetattr(fd, &settings) != 0) return;
  settings.c_cc[VMIN] = static_cast<cc_t>(wanted);
  settings.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &settings) == 0) read_threshold_ = wanted;
}

// --- The line ----------------------------------------------------------------

void LineOwner::OpenLine() {
  if (arbiter_.line_open()) return;
  std::string error;
  if (!line_.Open(settings_.link.port, settings_.link.baud, error)) {
    reopen_timer_.start(static_cast<int>(backoff_.count()));
    backoff_ = std::min(backoff_ * 2, settings_.reopen_max);
    Perform(arbiter_.LineFailed(error));
    return;
  }
  reopen_timer_.stop();
  backoff_ = std::chrono::milliseconds(1000);
  read_threshold_ = 0;  // set again below, whatever the device had
  for (auto& connection : line_signals_) disconnect(connection);
  QIODevice& device = line_.device();
  line_signals_[0] = connect(&device, &QIODevice::readyRead, this, [this] { OnLineBytes(); });
  if (auto* serial = qobject_cast<QSerialPort*>(&device)) {
    line_signals_[1] =
        connect(serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError) {
          if (line_.DropIfLost()) LineLost("the device went away");
        });
  } else if (auto* socket = qobject_cast<QAbstractSocket*>(&device)) {
    line_signals_[2] = connect(socket, &QAbstractSocket::disconnected, this,
                               [this] { LineLost("the device server closed the connection"); });
  }
  Perform(arbiter_.LineOpened());
}

void LineOwner::LineLost(const std::string& reason) {
  if (!arbiter_.line_open()) return;
  (void)line_.Close();
  backoff_ = std::chrono::milliseconds(1000);
  reopen_timer_.start(static_cast<int>(backoff_.count()));
  Perform(arbiter_.LineLost(reason));
}

// One read of all that came, handed over whole.
void LineOwner::OnLineBytes() {
  if (!arbiter_.line_open()) return;
  const Bytes bytes = line_.ReadAll();
  Perform(arbiter_.LineBytes(bytes));
}

void LineOwner::OnReplyTimeout() {
  // A device that went away times every answer out: the line is lost then,
  // which ends the exchange too.
  if (arbiter_.line_open() && line_.DropIfLost()) {
    LineLost("the device went away");
    return;
  }
  Perform(arbiter_.AnswerTimedOut());
}

// --- Clients -----------------------------------------------------------------

void LineOwner::Send(Connection& connection, const wire::ServiceMessage& message) {
  if (connection.quiet_refusal) return;
  Write(connection, wire::Encode(message));
}

void LineOwner::Write(Connection& connection, const std::vector<std::uint8_t>& bytes) {
  connection.socket->write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qint64>(bytes.size()));
  if (auto* local = qobject_cast<QLocalSocket*>(connection.socket)) {
    local->flush();
  } else if (auto* tls = qobject_cast<QSslSocket*>(connection.socket)) {
    tls->flush();
  }
}

void LineOwner::Close(ClientId id, bool failure) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = found->second;
  if (failure) NoteFailure(connection.address);
  // The disconnected handler must not run for a client already gone.
  connection.socket->disconnect(this);
  if (auto* local = qobject_cast<QLocalSocket*>(connection.socket)) {
    local->disconnectFromServer();
  } else if (auto* tls = qobject_cast<QSslSocket*>(connection.socket)) {
    tls->disconnectFromHost();
  }
  connection.socket->deleteLater();
  connections_.erase(found);
}

void LineOwner::OnNewConnection(QLocalServer* server) {
  while (QLocalSocket* socket = server->nextPendingConnection()) {
    if (arbiter_.stopping() || connections_.size() >= kMostClients) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Connection connection;
    connection.socket = socket;
    AddConnection(std::move(connection), ClientOrigin{false, PeerPid(socket), {}});
  }
}

// A connection across the network has finished its TLS handshake (the
// server dropped those that did not within the handshake time). What is left
// of the 5 s it has for its hello and token is its own timer.
void LineOwner::OnNewTlsConnection(QSslServer* server) {
  while (QTcpSocket* pending = server->nextPendingConnection()) {
    auto* socket = qobject_cast<QSslSocket*>(pending);
    const std::string address = pending->peerAddress().toString().toStdString();
    // The 5 s for TLS and the hello count from the connection's first byte.
    qint64 left = kHelloTimeMs;
    if (const auto found = handshaking_.find(pending); found != handshaking_.end()) {
      left = std::max<qint64>(kHelloTimeMs - (uptime_.elapsed() - found->second.second), 1);
      handshaking_.erase(found);
    }
    if (socket == nullptr || arbiter_.stopping() || connections_.size() >= kMostClients) {
      pending->abort();
      pending->deleteLater();
      continue;
    }
    // An answer is small and its client waits for it: out at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Connection connection;
    connection.socket = socket;
    connection.remote = true;
    connection.address = address;
    const ClientId id = AddConnection(std::move(connection), ClientOrigin{true, 0, address});
    QTimer::singleShot(static_cast<int>(left), this, [this, id] {
      const auto late = connections_.find(id);
      if (late == connections_.end() || arbiter_.said_hello(id)) return;
      const std::string from = late->second.address;
      Log("dropped " + from + ": no hello and token within 5 s");
      NoteFailure(from);
      Perform(arbiter_.Gone(id, "ended: no hello"));
    });
  }
}

ClientId LineOwner::AddConnection(Connection connection, const ClientOrigin& origin) {
  const ClientId id = next_id_++;
  QIODevice* socket = connection.socket;
  connect(socket, &QIODevice::readyRead, this, [this, id] { OnClientBytes(id); });
  auto gone = [this, id] { Perform(arbiter_.Gone(id, "ended: the client went away")); };
  if (auto* local = qobject_cast<QLocalSocket*>(socket)) {
    connect(local, &QLocalSocket::disconnected, this, gone);
  } else if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
    connect(tls, &QAbstractSocket::disconnected, this, gone);
  }
  connections_.emplace(id, std::move(connection));
  Perform(arbiter_.Connected(id, origin));
  return id;
}

void LineOwner::OnClientBytes(ClientId id) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  const QByteArray data = found->second.socket->readAll();
  if (data.isEmpty()) return;
  Connection& connection = found->second;
  // The service's stream starts with its version once the client said its
  // own. A client of an older release gets its refusal in the words it can
  // read: its own version byte and an Error, which every version lays out
  // alike.
  if (!connection.reader.version()) {
    const auto theirs = static_cast<std::uint8_t>(data.front());
    if (theirs > 0 && theirs < kStationProtocolVersion) {
      std::vector<std::uint8_t> refusal{theirs};
      const std::vector<std::uint8_t> error = wire::Encode(
          wire::ServiceMessage(wire::Error{wire::VersionRefusal(kStationProtocolVersion, theirs)}));
      refusal.insert(refusal.end(), error.begin(), error.end());
      Write(connection, refusal);
    } else {
      Write(connection, wire::VersionByte());
    }
  }
  connection.reader.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                   static_cast<std::size_t>(data.size())));
  while (std::optional<wire::ClientMessage> message = connection.reader.Next()) {
    Dispatch(id, found->second, *message);
    found = connections_.find(id);  // a message may end the connection
    if (found == connections_.end()) return;
  }
  if (found->second.reader.failed()) {
    // Already told in its own words: only the log and the count remain.
    const std::optional<std::uint8_t> theirs = found->second.reader.version();
    if (theirs && *theirs > 0 && *theirs < kStationProtocolVersion) {
      found->second.quiet_refusal = true;
    }
    Perform(arbiter_.Garbled(id, found->second.reader.error()));
  }
}

// Admission's part of a message: a remote client's hello shows a token the
// service knows, and each of its transactions begins with a token that is
// still in the file (its role as the file says now). The arbiter takes the
// rest.
void LineOwner::Dispatch(ClientId id, Connection& connection, const wire::ClientMessage& message) {
  ClientEvent event = EventOf(message);
  if (auto* hello = std::get_if<ClientHello>(&event);
      hello != nullptr && connection.remote && !arbiter_.said_hello(id)) {
    const std::string& presented = std::get<wire::Hello>(message).token;
    const StationToken* token = FindToken(tokens_, TokenSha256(presented));
    if (token == nullptr) {
      Perform(arbiter_.Refuse(id, presented.empty()
                                      ? "no token was given"
                                      : "the station service does not know this token"));
      return;
    }
    connection.token = *token;
    hello->role = RoleOf(*token);
    hello->token_name = token->name;
  }
  if (auto* begin = std::get_if<ClientBegin>(&event);
      begin != nullptr && connection.token && arbiter_.said_hello(id)) {
    const StationToken* still = FindToken(tokens_, connection.token->sha256);
    if (still == nullptr || still->name != connection.token->name) {
      Perform(arbiter_.Refuse(id, "the token " + connection.token->name + " was removed"));
      return;
    }
    connection.token = *still;
    begin->role = RoleOf(*still);
  }
  Perform(arbiter_.Received(id, event));
}

// An address that failed kMostFailures times within a minute waits until
// the minute since the first of them has passed.
void LineOwner::NoteFailure(const std::string& address) {
  if (address.empty()) return;
  std::deque<qint64>& times = failures_[address];
  times.push_back(uptime_.elapsed());
  while (times.size() > kMostFailures) times.pop_front();
}

bool LineOwner::Blocked(const std::string& address) {
  const auto found = failures_.find(address);
  if (found == failures_.end()) return false;
  std::deque<qint64>& times = found->second;
  const qint64 now = uptime_.elapsed();
  while (!times.empty() && now - times.front() > kFailureWindowMs) times.pop_front();
  return times.size() >= kMostFailures;
}

int LineOwner::ConnectionsFrom(const std::string& address) const {
  int count = 0;
  for (const auto& [id, connection] : connections_) {
    count += connection.remote && connection.address == address;
  }
  for (const auto& [socket, from] : handshaking_) count += from.first == address;
  return count;
}

void LineOwner::Stop(std::function<void()> done) {
  stopped_ = std::move(done);
  for (auto& server : servers_) server->close();
  for (auto& server : tls_servers_) server->close();
  Perform(arbiter_.Stop());
}

}  // namespace corvex::station
