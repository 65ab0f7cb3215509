#include "station/admission.h"

#include <QFile>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <variant>

#include "station_client/token_hash.h"

namespace corvex::station {

namespace {

// Across the network: the failures an address may have in a minute before
// it waits; the connections it may hold at once.
constexpr std::size_t kMostFailures = kMostFailuresPerWindow;
constexpr qint64 kFailureWindowMs = kFailureWindow.count();
constexpr int kMostConnectionsPerAddress = 16;

StationClientRole RoleOf(const StationToken& token) {
  return token.role == StationRole::kMonitor ? StationClientRole::kMonitor
                                             : StationClientRole::kOperator;
}

}  // namespace

Admission::Admission(std::string tokens_path, LogSink log, HeldFrom held_from)
    : tokens_path_(std::move(tokens_path)), log_(std::move(log)), held_from_(std::move(held_from)) {
  uptime_.start();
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
  if (Blocked(address) || ConnectionsFrom(address) >= kMostConnectionsPerAddress) {
    Log("refused " + address +
        (Blocked(address) ? ": too many failures in a minute; it waits"
                          : ": too many connections from it"));
    socket->abort();
    return false;
  }
  handshaking_[socket] = {address, uptime_.elapsed()};
  connect(socket, &QObject::destroyed, this, [this, socket] { handshaking_.erase(socket); });
  // A handshake that fails (plain text, a scanner, a client that gives up)
  // is heard from the socket itself: the server does not tell of every one.
  // (The service's own end of the connections, as it stops, is none.)
  const auto failed = [this, socket] {
    if (!stopping_ && !socket->isEncrypted()) HandshakeFailed(socket);
  };
  connect(socket, &QAbstractSocket::errorOccurred, this, failed);
  connect(socket, &QAbstractSocket::disconnected, this, failed);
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
  return true;
}

void Admission::HandshakeFailed(QSslSocket* socket) {
  const auto found = handshaking_.find(socket);
  if (found == handshaking_.end()) return;
  Log("refused " + found->second.first + ": " + socket->errorString().toStdString());
  NoteFailure(found->second.first);
  handshaking_.erase(found);
}

// The 5 s for TLS and the hello count from the connection's first byte.
int Admission::HandshakeDone(QObject* socket) {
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

int Admission::ConnectionsFrom(const std::string& address) const {
  int count = held_from_(address);
  for (const auto& [socket, from] : handshaking_) count += from.first == address;
  return count;
}

}  // namespace corvex::station
