#pragma once
// Who the station service lets in across the network, and as what. A local
// client is the system's to admit (the socket's mode and group); a remote
// one has 5 s from its connection for the TLS handshake, its hello and a
// token the tokens file lists, and each of its transactions begins only
// while that token is still in the file. An address that fails too often,
// or holds too many connections at once, is cut before any work is done
// for it. Until its token is shown a connection counts against a small
// budget of its own (core/station/admission_budget.h), whose oldest is
// dropped when it is full, so that no flood of connections that never get
// that far keeps out a client that does. The arbiter never sees a client
// admission refused before its hello.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/log_limit.h"
#include "core/station/admission_budget.h"
#include "core/station/line_arbiter.h"
#include "core/station/station_tokens.h"
#include "core/station/station_wire.h"

class QSslSocket;

namespace corvex::station {

// The time a connection across the network has, from the moment it is
// accepted, for its TLS handshake, its hello and its token.
inline constexpr int kHelloTimeMs = 5000;
// How often connections are checked against that time: one timer for them
// all, so that a connection is dropped at most this late.
inline constexpr int kSweepMs = 250;
// The keys (addresses, budgets) whose lines are counted apart in the log;
// beyond them the rest share one.
inline constexpr std::size_t kMostLoggedKeys = 1024;

class Admission : public QObject {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  Admission(std::string tokens_path, LogSink log);

  // --- Tokens

  // Reads the tokens file at start; false, with `error` set, when it cannot
  // be read or a line is faulty.
  bool LoadTokens(std::string& error);
  // Reads the tokens file again (SIGHUP): removed tokens stop working for
  // new transactions. A file that does not read well keeps the old tokens.
  void ReloadTokens();
  // Admission's part of a message from across the network: a hello shows a
  // token the service knows, and each transaction begins with a token that
  // is still in the file. The role the file gives now is written into
  // `event`, and `token` (the one the client presented, nothing before its
  // hello) follows the file. The reason of a refusal, or nothing.
  std::optional<std::string> Admit(const wire::ClientMessage& message, ClientEvent& event,
                                   std::optional<StationToken>& token, bool said_hello) const;

  // Whether the token whose SHA-256 is `sha256` is in the file now, in
  // either role (the metrics take both).
  bool Knows(const std::array<std::uint8_t, 32>& sha256) const {
    return FindToken(tokens_, sha256) != nullptr;
  }
  // The token whose SHA-256 is `sha256` as the file has it now (its name
  // and role), or null.
  const StationToken* Find(const std::array<std::uint8_t, 32>& sha256) const {
    return FindToken(tokens_, sha256);
  }

  // Why a token presented earlier no longer admits its client (it left the
  // file, or its name in the file changed), or nothing while it does.
  std::optional<std::string> Removed(const StationToken& token) const;

  // --- The time for TLS and the hello, and the budget until the token

  // A connection across the network was accepted, before its handshake:
  // false when its address is over its limits (the connection is aborted
  // and the log says why); else its 5 s start, and its place in the budget
  // of connections without a token (the oldest ones dropped to make room).
  bool HandshakeBegins(QSslSocket* socket);
  // A step of its handshake came (the client's first TLS message): it is
  // the last of its budget to be dropped now.
  void HandshakeProgressed(const QObject* socket);
  // Its handshake failed: logged, and counted against its address.
  void HandshakeFailed(QSslSocket* socket);
  // Its handshake is done: what is left of its 5 s for the hello (ms).
  int HandshakeDone(QObject* socket);
  // Past its handshake `socket` is a client of the line owner's: dropping
  // it for room is `drop`.
  void HandedOut(const QObject* socket, std::function<void()> drop);
  // Its hello showed a token the service knows: it leaves the budget, unless
  // its address, or the network as a whole, holds as many clients as it
  // may (the reason then).
  std::optional<std::string> Authenticated(const QObject* socket);
  // It is gone: whatever it held is free.
  void Left(const QObject* socket);
  // It said no hello in its time: logged, and counted against its address.
  void NoHello(const std::string& address);
  // The service stops: the handshakes it ends are no failures of theirs.
  void Stopping() { stopping_ = true; }

  // --- Failures by address

  // A connection from `address` failed (a refused or garbled client, a
  // failed handshake): after kMostFailures in a minute the address waits.
  void NoteFailure(const std::string& address);

 private:
  void SweepHandshakes();
  bool Blocked(const std::string& address);
  int AuthenticatedFrom(const std::string& address) const;
  // Makes room in the budget for `socket`: the connections dropped for it go.
  void TakeIntoBudget(QSslSocket* socket, const std::string& address);
  void Log(const std::string& line) const { log_(line); }
  // A line an address can have written at will: once a minute for each key.
  void LogLimited(const std::string& key, const std::string& line);

  // A connection across the network, from its acceptance until it is gone.
  struct Remote {
    UnauthenticatedBudget::Key key = 0;
    std::string address;
    bool authenticated = false;
    std::function<void()> drop;
  };

  std::string tokens_path_;
  LogSink log_;
  std::vector<StationToken> tokens_;
  UnauthenticatedBudget budget_;
  UnauthenticatedBudget::Key next_key_ = 1;
  std::map<const QObject*, Remote> remotes_;
  LogLimit limited_{kMostLoggedKeys, std::chrono::minutes(1), "other"};
  QElapsedTimer uptime_;
  std::map<std::string, std::deque<qint64>> failures_;  // by address: when (ms) it failed
  // Sockets in the handshake: their address and when (uptime ms) it began.
  std::map<QObject*, std::pair<std::string, qint64>> handshaking_;
  bool stopping_ = false;
  QTimer sweep_;
};

}  // namespace corvex::station
