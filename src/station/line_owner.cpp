#include "station/line_owner.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractSocket>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>

#include "core/config.h"
#include "core/limits.h"
#include "core/link/encoder_link.h"
#include "core/link/link_settings_text.h"
#include "serial/port_names.h"
#include "serial/token_hash.h"

namespace corvex::station {

namespace {

constexpr std::uint8_t kNak = 0x15;
constexpr std::size_t kRecentKept = 20;
constexpr std::size_t kMostClients = 256;
// How often silent clients are looked for. A client is taken for stalled one
// tick early rather than one tick late, so that the line is free again within
// the stall time.
constexpr int kStallTick = 50;
// Across the network: the time a connection has for TLS, its hello and
// token; the failures an address may have in a minute before it waits; the
// connections it may hold at once.
constexpr int kHelloTimeMs = 5000;
constexpr std::size_t kMostFailures = 10;
constexpr qint64 kFailureWindowMs = 60'000;
constexpr int kMostConnectionsPerAddress = 16;

// A client's name as it may appear in a log line: printable ASCII, short.
std::string CleanName(const std::string& name) {
  std::string clean;
  for (const char c : name) {
    if (clean.size() >= 40) break;
    if (c > 0x20 && c < 0x7F) clean += c;
  }
  return clean.empty() ? "client" : clean;
}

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

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// A connect frame with its code as "*****" (and the checksum to match), for
// whoever watches the line.
Bytes BytesOfMasked(const Bytes& frame) {
  if (frame.size() < 5) return frame;
  const std::string stars(frame.size() - 5, '*');
  const MessageBuffer masked = BuildFrame(static_cast<Command>(frame[1]), frame[2], stars);
  return Bytes(masked.view().begin(), masked.view().end());
}

std::string NowText() { return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(); }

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
    : settings_(std::move(settings)), log_(std::move(log)) {
  ledger_.BindTo(settings_.link);
  uptime_.start();
  reopen_timer_.setSingleShot(true);
  connect(&reopen_timer_, &QTimer::timeout, this, [this] { OpenLine(); });
  reply_timer_.setSingleShot(true);
  connect(&reply_timer_, &QTimer::timeout, this, [this] { FinishExchange(true); });
  stall_timer_.setInterval(kStallTick);
  connect(&stall_timer_, &QTimer::timeout, this, [this] { CheckStalls(); });
}

LineOwner::~LineOwner() {
  // The sockets are the servers' children and go with them, after clients_
  // is gone: their signals must not reach this object any more.
  for (auto& [id, client] : clients_) client->socket->disconnect(this);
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
  } else if (!IsNetworkPortName(settings_.link.port)) {
    const std::string device =
        QFileInfo(QString::fromStdString(PortDeviceName(settings_.link.port)))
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

void LineOwner::OpenLine() {
  if (line_open_) return;
  std::string error;
  if (!line_.Open(settings_.link.port, settings_.link.baud, error)) {
    const bool changed = error != line_error_;
    line_error_ = error.empty() ? "cannot be opened" : error;
    if (changed) {
      Log("line " + settings_.link.port + " cannot be opened: " + line_error_ + "; trying again");
    }
    reopen_timer_.start(static_cast<int>(backoff_.count()));
    backoff_ = std::min(backoff_ * 2, settings_.reopen_max);
    return;
  }
  line_open_ = true;
  line_error_.clear();
  backoff_ = std::chrono::milliseconds(1000);
  session_connected_ = false;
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
  Log("line " + settings_.link.port + " open at " + std::to_string(settings_.link.baud) + " baud");
  Schedule();
}

void LineOwner::LineLost(const std::string& reason) {
  if (!line_open_) return;
  line_open_ = false;
  session_connected_ = false;
  (void)line_.Close();
  line_error_ = "the line is lost: " + reason;
  Log("line " + settings_.link.port + " lost: " + reason);
  // Whatever comes back at the other end may be another encoder, or one
  // that lost its settings: nothing is known of it any more.
  ledger_.Clear();
  for (auto& [id, client] : clients_) {
    if (client->state == ClientState::kHolder || client->state == ClientState::kLive) {
      StationMessage notice = MessageOf(StationMessageType::kNotice);
      notice.text = line_error_;
      Send(*client, notice);
      if (client->result.empty()) client->result = "failed: " + line_error_;
    }
  }
  if (inflight_) FinishExchange(true);
  backoff_ = std::chrono::milliseconds(1000);
  reopen_timer_.start(static_cast<int>(backoff_.count()));
}

LineOwner::Client* LineOwner::Find(int id) {
  const auto found = clients_.find(id);
  return found == clients_.end() ? nullptr : found->second.get();
}

void LineOwner::Send(Client& client, const StationMessage& message) {
  const std::vector<std::uint8_t> bytes = EncodeStationMessage(message);
  client.socket->write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size()));
  if (auto* local = qobject_cast<QLocalSocket*>(client.socket)) {
    local->flush();
  } else if (auto* tls = qobject_cast<QSslSocket*>(client.socket)) {
    tls->flush();
  }
}

void LineOwner::CloseClient(Client& client) {
  client.socket->disconnect(this);
  if (auto* local = qobject_cast<QLocalSocket*>(client.socket)) {
    local->disconnectFromServer();
  } else if (auto* tls = qobject_cast<QSslSocket*>(client.socket)) {
    tls->disconnectFromHost();
  }
  client.socket->deleteLater();
}

void LineOwner::OnNewConnection(QLocalServer* server) {
  while (QLocalSocket* socket = server->nextPendingConnection()) {
    if (stopping_ || clients_.size() >= kMostClients) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto client = std::make_unique<Client>();
    client->socket = socket;
    client->label = "client[" + std::to_string(PeerPid(socket)) + "]";
    AddClient(std::move(client));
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
    if (socket == nullptr || stopping_ || clients_.size() >= kMostClients) {
      pending->abort();
      pending->deleteLater();
      continue;
    }
    // An answer is small and its client waits for it: out at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto client = std::make_unique<Client>();
    client->socket = socket;
    client->remote = true;
    client->address = address;
    client->label = "client[" + address + "]";
    const int id = next_id_;
    AddClient(std::move(client));
    QTimer::singleShot(static_cast<int>(left), this, [this, id] {
      Client* late = Find(id);
      if (late == nullptr || late->hello) return;
      Log("dropped " + late->address + ": no hello and token within 5 s");
      NoteFailure(late->address);
      LetGo(id, std::nullopt, "ended: no hello");
    });
  }
}

void LineOwner::AddClient(std::unique_ptr<Client> client) {
  client->id = next_id_++;
  client->quiet.start();
  const int id = client->id;
  QIODevice* socket = client->socket;
  const char version = static_cast<char>(kStationProtocolVersion);
  socket->write(&version, 1);
  connect(socket, &QIODevice::readyRead, this, [this, id] { OnClientBytes(id); });
  auto gone = [this, id] { LetGo(id, std::nullopt, "ended: the client went away"); };
  if (auto* local = qobject_cast<QLocalSocket*>(socket)) {
    connect(local, &QLocalSocket::disconnected, this, gone);
  } else if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
    connect(tls, &QAbstractSocket::disconnected, this, gone);
  }
  clients_.emplace(id, std::move(client));
}

void LineOwner::OnClientBytes(int id) {
  Client* client = Find(id);
  if (client == nullptr) return;
  const QByteArray data = client->socket->readAll();
  client->reader.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                static_cast<std::size_t>(data.size())));
  while (std::optional<StationMessage> message = client->reader.Next()) {
    OnMessage(*client, *message);
    client = Find(id);  // a message may drop the client
    if (client == nullptr) return;
  }
  if (client->reader.failed()) Drop(id, client->reader.error());
  Schedule();
}

void LineOwner::NotAllowed(int id, const std::string& reason) {
  Client* client = Find(id);
  if (client == nullptr) return;
  const std::string who = client->address.empty() ? client->label : client->address;
  Log("refused " + who + (client->token ? " (token " + client->token->name + ")" : std::string()) +
      ": " + reason);
  if (!client->token || client->token->role == StationRole::kMonitor) NoteFailure(client->address);
  StationMessage refusal = MessageOf(StationMessageType::kNotAllowed);
  refusal.text = reason;
  LetGo(id, refusal, "not allowed: " + reason);
}

void LineOwner::LetGo(int id, const std::optional<StationMessage>& last,
                      const std::string& ending) {
  Client* client = Find(id);
  if (client == nullptr) return;
  if (last) Send(*client, *last);
  EndTransaction(*client, ending);
  // The disconnected handler must not run for a client already gone.
  CloseClient(*client);
  Forget(id);
  clients_.erase(id);
  TellQueue();
  Schedule();
  MaybeFinishStop();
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
  for (const auto& [id, client] : clients_) count += client->remote && client->address == address;
  for (const auto& [socket, from] : handshaking_) count += from.first == address;
  return count;
}

void LineOwner::Drop(int id, const std::string& reason) {
  Client* client = Find(id);
  if (client == nullptr) return;
  Log(client->label + " dropped: " + reason);
  StationMessage error = MessageOf(StationMessageType::kError);
  error.text = reason;
  LetGo(id, error, "ended: " + reason);
}

void LineOwner::OnMessage(Client& client, const StationMessage& message) {
  client.quiet.restart();
  if (!client.hello && message.type != StationMessageType::kHello) {
    Drop(client.id, "a client must say hello first");
    return;
  }
  switch (message.type) {
    case StationMessageType::kHello: {
      if (client.hello) {
        Drop(client.id, "a client says hello once");
        return;
      }
      if (client.remote) {
        const StationToken* token = FindToken(tokens_, TokenSha256(message.token));
        if (token == nullptr) {
          NotAllowed(client.id, message.token.empty()
                                    ? "no token was given"
                                    : "the station service does not know this token");
          return;
        }
        client.token = *token;
      }
      client.hello = true;
      client.code_given = message.flag != 0;
      const std::string pid = client.label.substr(client.label.find('['));
      client.label = CleanName(message.name) + pid;
      if (client.token) {
        client.label =
            CleanName(message.name) + "[" + client.token->name + "@" + client.address + "]";
      }
      StationMessage welcome = MessageOf(StationMessageType::kWelcome);
      welcome.text = "corvexd " CORVEX_VERSION;
      welcome.flag = settings_.link.charset == WireCharset::kRds ? 1 : 0;
      welcome.port = settings_.link.port;
      welcome.baud = static_cast<std::uint16_t>(settings_.link.baud);
      welcome.role = static_cast<std::uint8_t>(!client.token ? StationClientRole::kLocal
                                               : client.token->role == StationRole::kMonitor
                                                   ? StationClientRole::kMonitor
                                                   : StationClientRole::kOperator);
      Send(client, welcome);
      return;
    }
    case StationMessageType::kBegin:
      if (client.state != ClientState::kIdle) {
        Drop(client.id, "a transaction began inside another");
        return;
      }
      Begin(client, message);
      return;
    case StationMessageType::kFrame: {
      if (client.state != ClientState::kHolder && client.state != ClientState::kLive) {
        Drop(client.id, "a frame came outside a transaction that has the line");
        return;
      }
      if (client.pending) {
        Drop(client.id, "a frame came before the last one was answered");
        return;
      }
      std::optional<SentFrame> frame = ReadSentFrame(message.bytes);
      if (!frame) {
        Drop(client.id, "a frame that the encoder does not take");
        return;
      }
      if (client.token && client.token->role == StationRole::kMonitor &&
          frame->role == FrameRole::kWrite) {
        NotAllowed(client.id, "a monitor token may not write (" + SentFrameName(*frame) + ")");
        return;
      }
      const bool command = frame->role == FrameRole::kRead || frame->role == FrameRole::kWrite;
      if (client.kind == StationTransactionKind::kLive && command && !IsLiveSwitch(*frame)) {
        Drop(client.id, "a live transaction may only switch TA, clock or RadioText (it sent " +
                            SentFrameName(*frame) + ")");
        return;
      }
      client.pending = std::move(frame);
      return;
    }
    case StationMessageType::kEnd:
      if (client.state == ClientState::kIdle) {
        Drop(client.id, "a transaction ended that had not begun");
        return;
      }
      if (message.flag > static_cast<std::uint8_t>(StationEnding::kCancelled)) {
        Drop(client.id, "an unknown ending of a transaction");
        return;
      }
      // A transaction its client cancelled is logged as cancelled, whatever
      // its frames did before.
      EndTransaction(client, message.flag == static_cast<std::uint8_t>(StationEnding::kCancelled)
                                 ? "cancelled"
                                 : std::string());
      TellQueue();
      MaybeFinishStop();
      return;
    case StationMessageType::kStatus: {
      StationMessage reply = MessageOf(StationMessageType::kStatusReply);
      reply.text = StatusJson();
      Send(client, reply);
      return;
    }
    case StationMessageType::kLedgerRequest: {
      StationMessage reply = MessageOf(StationMessageType::kLedger);
      reply.bytes = JoinFrames(ledger_.Frames());
      Send(client, reply);
      return;
    }
    case StationMessageType::kClaim: {
      if (client.token && client.token->role == StationRole::kMonitor) {
        NotAllowed(client.id, "a monitor token may not keep a Radiotext entry");
        return;
      }
      if (message.flag >= kRadioTextEntries) {
        Drop(client.id, "a claim of a Radiotext entry that does not exist");
        return;
      }
      EntryClaim& claim = claims_[message.flag];
      if (claim.client_id != client.id) {
        if (claim.client_id != 0)
          Log(claim.label + " no longer keeps Radiotext entry " + std::to_string(message.flag + 1));
        claim = EntryClaim{client.id, client.label, std::nullopt};
        Log(client.label + " keeps Radiotext entry " + std::to_string(message.flag + 1));
      }
      return;
    }
    case StationMessageType::kWatch:
      if (std::find(watchers_.begin(), watchers_.end(), client.id) == watchers_.end()) {
        watchers_.push_back(client.id);
      }
      return;
    default:
      Drop(client.id, "a message that clients do not send");
      return;
  }
}

void LineOwner::Begin(Client& client, const StationMessage& message) {
  if (client.token) {
    const StationToken* still = FindToken(tokens_, client.token->sha256);
    if (still == nullptr || still->name != client.token->name) {
      NotAllowed(client.id, "the token " + client.token->name + " was removed");
      return;
    }
    client.token = *still;  // its role may have changed
  }
  client.kind =
      message.flag == 1 ? StationTransactionKind::kLive : StationTransactionKind::kOrdinary;
  if (message.flag > 1) {
    Drop(client.id, "an unknown kind of transaction");
    return;
  }
  client.what = CleanName(message.text) == "client" ? "transaction" : message.text.substr(0, 60);
  client.began.start();
  client.frames = 0;
  client.result.clear();
  client.notes.clear();
  client.session_started = false;
  client.pending.reset();
  if (stopping_) {
    StationMessage down = MessageOf(StationMessageType::kLineDown);
    down.text = "the station service is stopping";
    Send(client, down);
    return;
  }
  if (!line_open_) OpenLine();  // the line may have come back since the last try
  if (!line_open_) {
    StationMessage down = MessageOf(StationMessageType::kLineDown);
    down.text = line_error_;
    Send(client, down);
    Log(client.label + " · " + client.what + " · refused: " + line_error_);
    return;
  }
  const StationMessage granted = MessageOf(StationMessageType::kGranted);
  if (client.kind == StationTransactionKind::kLive && holder_ != 0) {
    client.state = ClientState::kLive;
    live_.push_back(client.id);
    Send(client, granted);
    WatchStalls();
    return;
  }
  // An exchange in flight with nobody holding the line is a gone client's:
  // the line is granted once its answer came or its time ran out, so that
  // the next client's first frame does not wait out that time in its own
  // answer's.
  if (holder_ == 0 && queue_.empty() && !inflight_) {
    client.state = ClientState::kHolder;
    holder_ = client.id;
    Send(client, granted);
    WatchStalls();
    return;
  }
  client.state = ClientState::kQueued;
  queue_.push_back(client.id);
  TellQueue();
}

std::string LineOwner::HolderLabel() const {
  const auto found = clients_.find(holder_);
  if (found == clients_.end()) return "nobody";
  return found->second->label + " (" + found->second->what + ")";
}

void LineOwner::TellQueue() {
  // Nobody to name: the line only finishes a gone client's exchange.
  if (holder_ == 0) return;
  int ahead = 1;
  const std::string holder = HolderLabel();
  for (const int id : queue_) {
    Client* client = Find(id);
    if (client == nullptr) continue;
    StationMessage queued = MessageOf(StationMessageType::kQueued);
    queued.ahead = static_cast<std::uint16_t>(ahead++);
    queued.name = holder;
    Send(*client, queued);
  }
}

void LineOwner::EndTransaction(Client& client, const std::string& ending) {
  const ClientState state = client.state;
  if (state == ClientState::kIdle) return;
  client.state = ClientState::kIdle;
  client.pending.reset();
  if (state == ClientState::kQueued) {
    std::erase(queue_, client.id);
    return;
  }
  std::erase(live_, client.id);
  std::string result = !ending.empty() ? ending : client.result.empty() ? "ok" : client.result;
  for (const std::string& note : client.notes) result += "; " + note;
  const double seconds = static_cast<double>(client.began.elapsed()) / 1000.0;
  Log(client.label + " · " + client.what + " · " + result + " · " + std::to_string(client.frames) +
      " frames · " + Seconds(seconds));
  recent_.push_back({client.label, client.what, result, seconds, NowText()});
  if (recent_.size() > kRecentKept) recent_.pop_front();
  if (holder_ == client.id) {
    holder_ = 0;
    GrantNext();
  }
  WatchStalls();
}

void LineOwner::GrantNext() {
  while (holder_ == 0 && !queue_.empty() && !inflight_) {
    const int id = queue_.front();
    queue_.pop_front();
    Client* next = Find(id);
    if (next == nullptr) continue;
    if (!line_open_) OpenLine();
    if (!line_open_) {
      next->state = ClientState::kIdle;
      StationMessage down = MessageOf(StationMessageType::kLineDown);
      down.text = line_error_;
      Send(*next, down);
      continue;
    }
    next->state = ClientState::kHolder;
    next->began.start();
    next->quiet.restart();
    holder_ = id;
    Send(*next, MessageOf(StationMessageType::kGranted));
  }
  TellQueue();
  WatchStalls();
}

void LineOwner::Answer(Client& client, const Bytes& bytes) {
  StationMessage answer = MessageOf(StationMessageType::kAnswer);
  answer.bytes = bytes;
  Send(client, answer);
  client.quiet.restart();
}

void LineOwner::Schedule() {
  if (scheduling_) return;
  scheduling_ = true;
  bool served = true;
  while (served && !inflight_) {
    served = false;
    // Live switches first, then the holder.
    for (const int id : std::vector<int>(live_)) {
      Client* client = Find(id);
      if (client != nullptr && client->pending && Serve(*client)) {
        served = true;
        break;
      }
    }
    if (served || inflight_) continue;
    if (Client* holder = Find(holder_); holder != nullptr && holder->pending)
      served = Serve(*holder);
  }
  scheduling_ = false;
}

// Serves the client's pending frame: answers it here or starts its exchange
// on the line. False when it must wait.
bool LineOwner::Serve(Client& client) {
  const SentFrame frame = *client.pending;
  // Another client's transaction holds the session: this one goes between
  // its frames once the session is there, without its own link check.
  const bool between = holder_ != client.id && holder_ != 0;
  auto answer_here = [&](std::uint8_t byte) {
    client.pending.reset();
    ++client.frames;
    Answer(client, Bytes{byte});
    return true;
  };
  switch (frame.role) {
    case FrameRole::kEnquiry:
      if (between) return session_connected_ && answer_here(kAck);
      if (!line_open_) return false;
      client.session_started = true;
      // What reached the line while no transaction ran belongs to none.
      (void)line_.ReadAll();
      StartExchange(client, Bytes{kEnq}, frame);
      return true;
    case FrameRole::kConnect:
      if (client.code_given && frame.payload != settings_.link.connect_code) {
        if (client.result.empty()) client.result = "failed: wrong connect code refused";
        return answer_here(kNak);
      }
      if (between || !client.session_started) return session_connected_ && answer_here(kAck);
      if (!line_open_) return false;
      {
        const MessageBuffer own = BuildFrame(Command::kConnect, 0, settings_.link.connect_code);
        StartExchange(client, Bytes(own.view().begin(), own.view().end()), frame);
      }
      return true;
    case FrameRole::kRead:
    case FrameRole::kWrite:
      break;
  }
  if (!line_open_ || (between && !session_connected_)) return false;
  if (SwitchesTaOff(frame) && client.kind == StationTransactionKind::kOrdinary && ta_hold_ != 0 &&
      ta_hold_ != client.id) {
    const std::string note = "TA kept on: " + ta_hold_label_ +
                             " switched it on; this TA frame was acknowledged, not sent";
    client.notes.push_back("TA frame held back");
    StationMessage notice = MessageOf(StationMessageType::kNotice);
    notice.text = note;
    Send(client, notice);
    return answer_here(kAck);
  }
  const MessageBuffer rebuilt =
      BuildFrame(static_cast<Command>(frame.code), frame.index, frame.payload);
  Bytes line(rebuilt.view().begin(), rebuilt.view().end());
  // The live feed's entry keeps the feed's text: another client's write of
  // it goes out with that text, and the client is told.
  if (frame.role == FrameRole::kWrite &&
      frame.code == static_cast<std::uint8_t>(Command::kRadioTextEntry)) {
    const auto claim = claims_.find(frame.index);
    if (claim != claims_.end() && claim->second.client_id != client.id && claim->second.frame) {
      line = *claim->second.frame;
      const std::string note =
          "Radiotext entry " + std::to_string(frame.index + 1) + " is kept by the live feed";
      if (std::find(client.notes.begin(), client.notes.end(), note) == client.notes.end()) {
        client.notes.push_back(note);
        StationMessage notice = MessageOf(StationMessageType::kNotice);
        notice.text = note;
        Send(client, notice);
      }
    }
  }
  StartExchange(client, std::move(line), frame);
  return true;
}

void LineOwner::StartExchange(Client& client, Bytes bytes, const SentFrame& frame) {
  client.pending.reset();
  ++client.frames;
  if (frame.role == FrameRole::kEnquiry) session_connected_ = false;
  (void)line_.Write(bytes);
  inflight_ = Exchange{client.id, frame, std::move(bytes), {}};
  reply_timer_.start(static_cast<int>(kReplyTimeout.count()));
  if (!watchers_.empty()) {
    Bytes shown = inflight_->line;
    if (frame.role == FrameRole::kConnect) {
      // The code never leaves the service, not even to the monitor.
      shown = Bytes(BytesOfMasked(shown));
    }
    Broadcast(client.label, true, shown, 0, ReplyFault::kNone);
  }
  // Bytes may be waiting already (an answer that came before the signal).
  if (line_.BytesWaiting() > 0) OnLineBytes();
}

void LineOwner::OnLineBytes() {
  if (!line_open_) return;
  if (!inflight_) {
    return;  // kept for the next transaction's start to drop, or the next answer
  }
  const Bytes more = line_.ReadAll();
  inflight_->got.insert(inflight_->got.end(), more.begin(), more.end());
  const Bytes& got = inflight_->got;
  if (got.size() >= inflight_->frame.answer_length || (!got.empty() && got.front() != kAck)) {
    FinishExchange(false);
  }
}

void LineOwner::FinishExchange(bool timed_out) {
  if (!inflight_) return;
  reply_timer_.stop();
  Exchange done = std::move(*inflight_);
  inflight_.reset();
  const bool acknowledged = !timed_out && !done.got.empty() && done.got.front() == kAck;
  ReplyFault fault = ReplyFault::kNone;
  if (timed_out) {
    fault = ReplyFault::kNoReply;
  } else if (!acknowledged) {
    fault = ReplyFault::kNotAcknowledged;
  } else if (done.frame.role == FrameRole::kRead &&
             !CheckReadReply(done.got, done.frame.answer_length - 6)) {
    fault = ReplyFault::kBadChecksum;
  }
  if (done.frame.role == FrameRole::kConnect) session_connected_ = acknowledged;
  if (timed_out) {
    session_connected_ = false;
    if (line_open_ && line_.DropIfLost()) LineLost("the device went away");
  }
  Client* client = Find(done.client_id);
  if (!watchers_.empty()) {
    Broadcast(client != nullptr ? client->label : "gone", false, done.got, done.frame.answer_length,
              fault);
  }
  NoteInLedger(done, acknowledged, fault);
  if (client != nullptr) {
    if (client->state == ClientState::kHolder || client->state == ClientState::kLive) {
      if (!acknowledged && client->result.empty()) {
        client->result = std::string("failed: ") + (timed_out ? "no answer to " : "refused: ") +
                         SentFrameName(done.frame);
      }
      if (acknowledged && SwitchesTaOn(done.frame) &&
          client->kind == StationTransactionKind::kLive) {
        ta_hold_ = client->id;
        ta_hold_label_ = client->label;
      }
      if (acknowledged && SwitchesTaOff(done.frame)) {
        ta_hold_ = 0;
        ta_hold_label_.clear();
      }
      Answer(*client, done.got);
    }
  }
  if (holder_ == 0) GrantNext();
  Schedule();
  MaybeFinishStop();
}

// The ledger follows the line: a write the encoder acknowledged is what it
// holds, one it did not take (or whose answer did not come) leaves the item
// unknown, and a read tells what it holds in the write's own form. A read
// that finds something else than recorded means the encoder was changed
// past the service (its front panel, a restart): nothing recorded is trusted
// then.
void LineOwner::NoteInLedger(const Exchange& done, bool acknowledged, ReplyFault fault) {
  const SentFrame& frame = done.frame;
  if (frame.role == FrameRole::kWrite) {
    const std::optional<ItemKey> key = ItemKeyOf(done.line);
    if (!key) return;
    if (acknowledged) {
      ledger_.Record({*key, done.line});
      if (frame.code == static_cast<std::uint8_t>(Command::kRadioTextEntry)) {
        const auto claim = claims_.find(frame.index);
        if (claim != claims_.end() && claim->second.client_id == done.client_id) {
          claim->second.frame = done.line;
        }
      }
    } else {
      ledger_.Forget(*key);
    }
    return;
  }
  if (frame.role != FrameRole::kRead || fault != ReplyFault::kNone) return;
  // The encoder's clock runs on: its time is never what a write would send.
  if (frame.code == static_cast<std::uint8_t>(Command::kClockTime)) return;
  const std::size_t payload_length = frame.answer_length - 6;
  const std::optional<std::string> payload = CheckReadReply(done.got, payload_length);
  if (!payload) return;
  const MessageBuffer as_write =
      BuildFrame(static_cast<Command>(frame.code), frame.index, *payload);
  const Bytes held(as_write.view().begin(), as_write.view().end());
  const std::optional<ItemKey> key = ItemKeyOf(held);
  if (!key) return;
  if (const Bytes* known = ledger_.Known(*key); known != nullptr && *known != held) {
    Log("the encoder holds another " +
        SentFrameName(frame).substr(0, SentFrameName(frame).size() - 5) +
        " than the service recorded: the record starts again");
    ledger_.Clear();
  }
  ledger_.Record({*key, held});
}

void LineOwner::Broadcast(const std::string& client, bool sent, const Bytes& bytes,
                          std::size_t expected, ReplyFault fault) {
  StationMessage event = MessageOf(StationMessageType::kLineEvent);
  event.name = client;
  event.flag = sent ? 0 : 1;
  event.bytes = bytes;
  event.expected = static_cast<std::uint16_t>(expected);
  event.fault = static_cast<std::uint8_t>(fault);
  for (const int id : watchers_) {
    if (Client* watcher = Find(id)) Send(*watcher, event);
  }
}

// What a client that went away leaves: its watch and its claims.
void LineOwner::Forget(int id) {
  std::erase(watchers_, id);
  for (auto it = claims_.begin(); it != claims_.end();) {
    if (it->second.client_id == id) {
      Log(it->second.label + " no longer keeps Radiotext entry " + std::to_string(it->first + 1));
      it = claims_.erase(it);
    } else {
      ++it;
    }
  }
}

// Silent clients are looked for only while someone has the line: an idle
// service never wakes.
void LineOwner::WatchStalls() {
  const bool someone = holder_ != 0 || !live_.empty();
  if (someone && !stall_timer_.isActive()) stall_timer_.start();
  if (!someone) stall_timer_.stop();
}

void LineOwner::CheckStalls() {
  const qint64 stall = std::max<qint64>(settings_.stall.count() - kStallTick, 1);
  std::vector<int> stalled;
  for (auto& [id, client] : clients_) {
    const bool has_line =
        client->state == ClientState::kHolder || client->state == ClientState::kLive;
    const bool own_exchange = inflight_ && inflight_->client_id == id;
    if (has_line && !own_exchange && !client->pending && client->quiet.elapsed() > stall) {
      stalled.push_back(id);
    }
  }
  for (const int id : stalled) {
    if (Client* client = Find(id)) {
      Log(client->label + " stalled for " + std::to_string(settings_.stall.count()) +
          " ms; its transaction ends");
      EndTransaction(*client, "ended: the client stalled");
    }
  }
  if (!stalled.empty()) {
    TellQueue();
    Schedule();
    MaybeFinishStop();
  }
}

void LineOwner::Stop(std::function<void()> done) {
  stopping_ = true;
  stopped_ = std::move(done);
  for (auto& server : servers_) server->close();
  for (auto& server : tls_servers_) server->close();
  Log("stopping: the transactions under way finish first");
  // Those still waiting will not be served.
  for (const int id : std::deque<int>(queue_)) {
    if (Client* client = Find(id)) {
      StationMessage down = MessageOf(StationMessageType::kLineDown);
      down.text = "the station service is stopping";
      client->state = ClientState::kIdle;
      Send(*client, down);
    }
  }
  queue_.clear();
  MaybeFinishStop();
}

void LineOwner::MaybeFinishStop() {
  if (!stopping_ || !stopped_ || inflight_ || holder_ != 0 || !live_.empty()) return;
  auto done = std::move(stopped_);
  stopped_ = nullptr;
  for (const std::string& path : settings_.listen)
    QLocalServer::removeServer(QString::fromStdString(path));
  done();
}

// What the ledger knows, section by section of Send All: "known" (every
// item), "unknown" (none) or "12 of 50".
QJsonArray LineOwner::LedgerSummary() const {
  struct Section {
    std::string name;
    std::function<bool(const ItemKey&)> holds;
    int items;
  };
  std::vector<Section> sections;
  // The clock time is no item the service can know: the encoder's clock runs
  // on from whatever was written, and its reads are not recorded. Counted,
  // it would leave Basic "39 of 40" after a whole Send All or Read All.
  const std::vector<std::uint8_t> basic_codes = {0x01, 0x02, 0x04, 0x05, 0x0D, 0x0E, 0x0F};
  sections.push_back({"Basic",
                      [basic_codes](const ItemKey& key) {
                        return key.command == 0x09 ||
                               std::find(basic_codes.begin(), basic_codes.end(), key.command) !=
                                   basic_codes.end();
                      },
                      static_cast<int>(basic_codes.size()) + 32});
  for (int page = 0; page < kPsPages; ++page) {
    sections.push_back(
        {"PSN page " + std::to_string(page + 1),
         [page](const ItemKey& key) { return key.command == 0x1C && key.page == '0' + page; },
         kPsSegments});
  }
  for (int day = 0; day < kScheduleDays; ++day) {
    sections.push_back(
        {std::string("Schedule ") + kDayNames[day],
         [day](const ItemKey& key) { return key.command == 0x1F && key.index / 24 == day; }, 24});
  }
  sections.push_back({"Schedule spare slots",
                      [](const ItemKey& key) { return key.command == 0x1F && key.index >= 168; },
                      32});
  sections.push_back(
      {"Radiotext", [](const ItemKey& key) { return key.command == 0x07; }, kRadioTextEntries});
  std::vector<int> known(sections.size(), 0);
  for (const Bytes& frame : ledger_.Frames()) {
    const std::optional<ItemKey> key = ItemKeyOf(frame);
    if (!key) continue;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].holds(*key)) {
        ++known[i];
        break;
      }
    }
  }
  QJsonArray summary;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    QJsonObject object;
    object["section"] = QString::fromStdString(sections[i].name);
    object["known"] = known[i];
    object["items"] = sections[i].items;
    object["state"] = known[i] == 0 ? QString("unknown")
                      : known[i] >= sections[i].items
                          ? QString("known")
                          : QString("%1 of %2").arg(known[i]).arg(sections[i].items);
    summary.append(object);
  }
  return summary;
}

std::string LineOwner::StatusJson() const {
  QJsonObject line;
  line["port"] = QString::fromStdString(settings_.link.port);
  line["baud"] = settings_.link.baud;
  line["charset"] = QString::fromStdString(std::string(CharsetName(settings_.link.charset)));
  line["state"] = line_open_ ? "open" : "failing";
  if (!line_open_) line["reason"] = QString::fromStdString(line_error_);
  auto client_json = [this](int id) {
    QJsonObject object;
    const auto found = clients_.find(id);
    if (found == clients_.end()) return object;
    object["client"] = QString::fromStdString(found->second->label);
    object["what"] = QString::fromStdString(found->second->what);
    object["seconds"] = static_cast<double>(found->second->began.elapsed()) / 1000.0;
    return object;
  };
  QJsonObject status;
  status["service"] = "corvexd " CORVEX_VERSION;
  status["line"] = line;
  status["holder"] = holder_ != 0 ? QJsonValue(client_json(holder_)) : QJsonValue();
  QJsonArray live, queue, recent;
  for (const int id : live_) live.append(client_json(id));
  for (const int id : queue_) queue.append(client_json(id));
  for (const Record& record : recent_) {
    QJsonObject object;
    object["client"] = QString::fromStdString(record.client);
    object["what"] = QString::fromStdString(record.what);
    object["result"] = QString::fromStdString(record.result);
    object["seconds"] = record.seconds;
    object["at"] = QString::fromStdString(record.at);
    recent.append(object);
  }
  status["live"] = live;
  status["queue"] = queue;
  status["recent"] = recent;
  status["ledger"] = LedgerSummary();
  QJsonArray claims;
  for (const auto& [entry, claim] : claims_) {
    QJsonObject object;
    object["entry"] = entry + 1;
    object["client"] = QString::fromStdString(claim.label);
    // The entry's text as it went on the line: time (2) and text (64).
    if (claim.frame && claim.frame->size() == 71) {
      object["text"] =
          QString::fromLatin1(reinterpret_cast<const char*>(claim.frame->data()) + 5, 64).trimmed();
    } else {
      object["text"] = QJsonValue();
    }
    claims.append(object);
  }
  status["claims"] = claims;
  status["ta_kept_on_by"] =
      ta_hold_ != 0 ? QJsonValue(QString::fromStdString(ta_hold_label_)) : QJsonValue();
  return QJsonDocument(status).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace corvex::station
