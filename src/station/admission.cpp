#include "station/admission.h"

#include <sys/socket.h>

#include <QFile>
#include <QHostAddress>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <variant>

#include "station_client/token_hash.h"

namespace corvex::station {

namespace {

// Across the network: the failures an address may have in a minute before
// it waits; the clients with a token it may hold at once, and the network
// as a whole. (Connections without a token yet have their own budget.)
constexpr std::size_t kMostFailures = kMostFailuresPerWindow;
constexpr qint64 kFailureWindowMs = kFailureWindow.count();
constexpr int kMostConnectionsPerAddress = 16;
constexpr std::size_t kMostRemoteClients = 256;

// The IPv6 network (/64) an address is in, as text; nothing for IPv4 (and
// IPv4 written as IPv6), where one holder has one address, not billions.
std::string NetworkOf(const QHostAddress& address) {
  if (address.protocol() != QAbstractSocket::IPv6Protocol) return {};
  bool mapped = false;
  address.toIPv4Address(&mapped);
  if (mapped) return {};
  Q_IPV6ADDR bytes = address.toIPv6Address();
  for (int i = 8; i < 16; ++i) bytes[i] = 0;
  return QHostAddress(bytes).toString().toStdString() + "/64";
}

// Ends a connection still in its handshake. The TLS server counts it as
// pending until it is deleted, and takes no new connections while too many
// are: it goes now, not at the server's own time-out.
void Discard(QSslSocket* socket) {
  socket->abort();
  socket->deleteLater();
}

// Whether a connection's first bytes (a client's TLS hello, sent as it
// connects) are there already, as it is accepted.
bool Spoke(const QSslSocket* socket) {
  char byte = 0;
  return ::recv(static_cast<int>(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) ==
         1;
}

StationClientRole RoleOf(const StationToken& token) {
  return token.role == StationRole::kMonitor ? StationClientRole::kMonitor
                                             : StationClientRole::kOperator;
}

}  // namespace

Admission::Admission(std::string tokens_path, LogSink log)
    : tokens_path_(std::move(tokens_path)), log_(std::move(log)) {
  uptime_.start();
  sweep_.setInterval(kSweepMs);
  connect(&sweep_, &QTimer::timeout, this, [this] { SweepHandshakes(); });
}

// --- Tokens ------------------------------------------------------------------

bool Admission::LoadTokens(std::string& error) {
  QFile tokens(QString::fromStdString(tokens_path_));
  if (!tokens.open(QIODevice::ReadOnly)) {
    error = "--tokens " + tokens_path_ + ": cannot be read";
    return false;
  }
  const TokenFileRead read = ReadTokenFile(tokens.readAll().toStdString());
  if (!read.ok()) {
    error = "--tokens " + tokens_path_ + " line " + std::to_string(read.line) + ": " + read.reason;
    return false;
  }
  tokens_ = read.tokens;
  Log("tokens: " + std::to_string(tokens_.size()) + " from " + tokens_path_);
  return true;
}

void Admission::ReloadTokens() {
  if (tokens_path_.empty()) return;
  QFile file(QString::fromStdString(tokens_path_));
  if (!file.open(QIODevice::ReadOnly)) {
    Log("tokens: " + tokens_path_ + " cannot be read; the tokens before stay");
    return;
  }
  const TokenFileRead read = ReadTokenFile(file.readAll().toStdString());
  if (!read.ok()) {
    Log("tokens: " + tokens_path_ + " line " + std::to_string(read.line) + ": " + read.reason +
        "; the tokens before stay");
    return;
  }
  tokens_ = read.tokens;
  Log("tokens: " + std::to_string(tokens_.size()) + " from " + tokens_path_ + ", read again");
}

std::optional<std::string> Admission::Admit(const wire::ClientMessage& message, ClientEvent& event,
                                            std::optional<StationToken>& token,
                                            bool said_hello) const {
  if (auto* hello = std::get_if<ClientHello>(&event); hello != nullptr && !said_hello) {
    const std::string& presented = std::get<wire::Hello>(message).token;
    const StationToken* known = FindToken(tokens_, TokenSha256(presented));
    if (known == nullptr) {
      return presented.empty() ? "no token was given"
                               : "the station service does not know this token";
    }
    token = *known;
    hello->role = RoleOf(*known);
    hello->token_name = known->name;
  }
  // Every message after the hello comes with a token still in the file (a
  // removed one has its connection ended at the reading already).
  if (token && said_hello) {
    if (std::optional<std::string> removed = Removed(*token)) return removed;
    if (auto* begin = std::get_if<ClientBegin>(&event)) {
      token = *FindToken(tokens_, token->sha256);
      begin->role = RoleOf(*token);
    }
  }
  return std::nullopt;
}

std::optional<std::string> Admission::Removed(const StationToken& token) const {
  const StationToken* still = FindToken(tokens_, token.sha256);
  if (still == nullptr || still->name != token.name) {
    return "the token " + token.name + " was removed";
  }
  return std::nullopt;
}

// --- The time for TLS and the hello ------------------------------------------

// Counted from the connection: an address over its connections, or one that
// failed too often, is cut before any work is done for it.
bool Admission::HandshakeBegins(QSslSocket* socket) {
  const std::string address = socket->peerAddress().toString().toStdString();
  const bool blocked = Blocked(address);
  if (blocked || AuthenticatedFrom(address) >= kMostConnectionsPerAddress) {
    LogLimited("refused " + address + (blocked ? " blocked" : " full"),
               "refused " + address +
                   (blocked ? ": too many failures in a minute; it waits"
                            : ": too many connections from it"));
    Discard(socket);
    return false;
  }
  TakeIntoBudget(socket, address);
  handshaking_[socket] = {address, uptime_.elapsed()};
  connect(socket, &QObject::destroyed, this, [this, socket] {
    handshaking_.erase(socket);
    Left(socket);
  });
  // A handshake that fails (plain text, a scanner, a client that gives up)
  // is heard from the socket itself: the server does not tell of every one.
  // (The service's own end of the connections, as it stops, is none.)
  const auto failed = [this, socket] {
    if (!stopping_ && !socket->isEncrypted()) HandshakeFailed(socket);
  };
  connect(socket, &QAbstractSocket::errorOccurred, this, failed);
  connect(socket, &QAbstractSocket::disconnected, this, failed);
  if (!sweep_.isActive()) sweep_.start();
  return true;
}

// The server's own handshake time-out drops a connection without a word;
// this sweep says whom it dropped and counts it as a failure. One timer for
// all: a timer for each connection would have the event loop's list of
// timers grow with a flood, and each of them cost more the longer it is.
void Admission::SweepHandshakes() {
  const qint64 now = uptime_.elapsed();
  std::vector<QObject*> late;
  for (const auto& [socket, started] : handshaking_) {
    if (now - started.second >= kHelloTimeMs) late.push_back(socket);
  }
  for (QObject* socket : late) {
    const auto found = handshaking_.find(socket);
    if (found == handshaking_.end()) continue;
    Log("dropped " + found->second.first + ": no TLS handshake within 5 s");
    NoteFailure(found->second.first);
    handshaking_.erase(found);
    Discard(static_cast<QSslSocket*>(socket));
  }
  if (handshaking_.empty()) sweep_.stop();
}

// The newcomer always gets its place: the oldest connections without a
// token make room, in the handshake (aborted here) or past it (the line
// owner lets them go). Neither is counted as a failure of their address:
// they may have been a client that was merely slow.
void Admission::TakeIntoBudget(QSslSocket* socket, const std::string& address) {
  const UnauthenticatedBudget::Key key = next_key_++;
  const UnauthenticatedBudget::Arrival arrival =
      budget_.Arrive(key, address, NetworkOf(socket->peerAddress()), Spoke(socket));
  remotes_[socket] = Remote{key, address, false, [this, socket] {
                              handshaking_.erase(socket);
                              Discard(socket);
                            }};
  for (const UnauthenticatedBudget::Scope scope : arrival.full) {
    const std::size_t limit =
        scope == UnauthenticatedBudget::Scope::kAddress   ? budget_.limits().per_address
        : scope == UnauthenticatedBudget::Scope::kNetwork ? budget_.limits().per_network
                                                          : budget_.limits().in_all;
    LogLimited("budget " + ScopeText(scope) +
                   (scope == UnauthenticatedBudget::Scope::kAll ? std::string() : " " + address),
               "connections without a token are at their limit " + ScopeText(scope) + " (" +
                   std::to_string(limit) + ", last from " + address +
                   "): the oldest are dropped to make room");
  }
  std::vector<std::function<void()>> drops;
  for (const UnauthenticatedBudget::Key dropped : arrival.dropped) {
    for (auto it = remotes_.begin(); it != remotes_.end(); ++it) {
      if (it->second.key != dropped || it->second.authenticated) continue;
      drops.push_back(std::move(it->second.drop));
      remotes_.erase(it);
      break;
    }
  }
  for (const std::function<void()>& drop : drops) {
    if (drop) drop();
  }
}

void Admission::HandedOut(const QObject* socket, std::function<void()> drop) {
  if (const auto found = remotes_.find(socket); found != remotes_.end()) {
    found->second.drop = std::move(drop);
  }
}

std::optional<std::string> Admission::Authenticated(const QObject* socket) {
  const auto found = remotes_.find(socket);
  if (found == remotes_.end() || found->second.authenticated) return std::nullopt;
  const std::size_t clients = static_cast<std::size_t>(
      std::count_if(remotes_.begin(), remotes_.end(),
                    [](const auto& entry) { return entry.second.authenticated; }));
  if (AuthenticatedFrom(found->second.address) >= kMostConnectionsPerAddress) {
    return "too many connections from " + found->second.address;
  }
  if (clients >= kMostRemoteClients) {
    return "the service holds " + std::to_string(kMostRemoteClients) +
           " clients from the network already";
  }
  found->second.authenticated = true;
  found->second.drop = nullptr;
  budget_.Leave(found->second.key);
  return std::nullopt;
}

void Admission::Left(const QObject* socket) {
  const auto found = remotes_.find(socket);
  if (found == remotes_.end()) return;
  budget_.Leave(found->second.key);
  remotes_.erase(found);
}

void Admission::HandshakeFailed(QSslSocket* socket) {
  const auto found = handshaking_.find(socket);
  if (found == handshaking_.end()) return;
  Log("refused " + found->second.first + ": " + socket->errorString().toStdString());
  NoteFailure(found->second.first);
  handshaking_.erase(found);
}

void Admission::HandshakeProgressed(const QObject* socket) {
  if (const auto found = remotes_.find(socket); found != remotes_.end()) {
    budget_.Progressed(found->second.key);
  }
}

// The 5 s for TLS and the hello count from the connection's first byte.
int Admission::HandshakeDone(QObject* socket) {
  HandshakeProgressed(socket);
  qint64 left = kHelloTimeMs;
  if (const auto found = handshaking_.find(socket); found != handshaking_.end()) {
    left = std::max<qint64>(kHelloTimeMs - (uptime_.elapsed() - found->second.second), 1);
    handshaking_.erase(found);
  }
  return static_cast<int>(left);
}

void Admission::NoHello(const std::string& address) {
  Log("dropped " + address + ": no hello and token within 5 s");
  NoteFailure(address);
}

// --- Failures by address -----------------------------------------------------

// An address that failed kMostFailures times within a minute waits until
// the minute since the first of them has passed.
void Admission::NoteFailure(const std::string& address) {
  if (address.empty()) return;
  std::deque<qint64>& times = failures_[address];
  times.push_back(uptime_.elapsed());
  while (times.size() > kMostFailures) times.pop_front();
}

bool Admission::Blocked(const std::string& address) {
  const auto found = failures_.find(address);
  if (found == failures_.end()) return false;
  std::deque<qint64>& times = found->second;
  const qint64 now = uptime_.elapsed();
  while (!times.empty() && now - times.front() > kFailureWindowMs) times.pop_front();
  return times.size() >= kMostFailures;
}

int Admission::AuthenticatedFrom(const std::string& address) const {
  return static_cast<int>(std::count_if(remotes_.begin(), remotes_.end(), [&](const auto& entry) {
    return entry.second.authenticated && entry.second.address == address;
  }));
}

void Admission::LogLimited(const std::string& key, const std::string& line) {
  if (const std::optional<LogLimit::Line> due =
          limited_.Note(key, std::chrono::steady_clock::now())) {
    Log(CountedLine(line, *due));
  }
}

}  // namespace corvex::station
