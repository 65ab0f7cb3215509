#pragma once
// The station service's Qt side: it owns the encoder's line and the sockets
// its clients reach it through, and carries bytes between them and the line
// arbiter (core/station/line_arbiter.h), which decides everything about the
// line: the queue, the live switches, the encoder session, the TA hold, the
// claims, the record and the status.
//
// What stays here: listening (local sockets, TLS), admission (tokens and
// SIGHUP, the time for a hello, the limits per address), the serial line
// object (opening it, reopening it while it fails, noticing it is lost),
// the timers, and turning the status into the document clients read.
//
// Everything is driven by the event loop: no exchange blocks it, so that
// clients are heard (and dropped when they fail) while the line is busy.

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/station/line_arbiter.h"
#include "core/station/station_tokens.h"
#include "core/station/station_wire.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "station/station_options.h"

namespace corvex::station {

class LineOwner : public QObject {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  LineOwner(ServiceSettings settings, LogSink log);
  ~LineOwner() override;

  // Listens on every socket of the settings, mode 0660 and the line's group.
  // False, with `error` set, when one cannot be made (another service
  // listens there, the folder is missing, ...).
  bool Listen(std::string& error);
  // Opens the line (and keeps reopening it while it fails).
  void Start();
  // Stops taking clients; `done` runs once the transactions under way have
  // ended (the one in flight finishes).
  void Stop(std::function<void()> done);
  // Reads the token file again (SIGHUP): removed tokens stop working for
  // new transactions. A file that does not read well keeps the old tokens.
  void ReloadTokens();
  // Reads the token file and the certificate at start; false with `error`.
  bool LoadTls(std::string& error);

 private:
  // A client's connection as admission sees it; the arbiter keeps the rest.
  struct Connection {
    QIODevice* socket = nullptr;  // a QLocalSocket, or a QSslSocket across the network
    bool remote = false;
    std::string address;                // remote: the peer's address
    std::optional<StationToken> token;  // remote: the token it presented
    wire::ClientReader reader;
    // A client of an older release was refused in its own words already.
    bool quiet_refusal = false;
  };

  void Log(const std::string& line) { log_(line); }
  // Carries out what the arbiter decided, then sets the timers and the
  // line's read threshold to what it awaits now.
  void Perform(const ArbiterActions& actions);
  void OpenLine();
  void LineLost(const std::string& reason);
  void OnLineBytes();
  void OnReplyTimeout();
  void SetReadThreshold();
  void OnNewConnection(QLocalServer* server);
  void OnNewTlsConnection(QSslServer* server);
  ClientId AddConnection(Connection connection, const ClientOrigin& origin);
  void OnClientBytes(ClientId id);
  void Dispatch(ClientId id, Connection& connection, const wire::ClientMessage& message);
  void Send(Connection& connection, const wire::ServiceMessage& message);
  void Write(Connection& connection, const std::vector<std::uint8_t>& bytes);
  void Close(ClientId id, bool failure);
  void NoteFailure(const std::string& address);
  bool Blocked(const std::string& address);
  int ConnectionsFrom(const std::string& address) const;

  ServiceSettings settings_;
  LogSink log_;
  SteadyClock clock_;
  LineArbiter arbiter_;
  std::vector<std::unique_ptr<QLocalServer>> servers_;
  std::vector<std::unique_ptr<QSslServer>> tls_servers_;
  QSslConfiguration tls_;
  std::vector<StationToken> tokens_;
  std::map<std::string, std::deque<qint64>> failures_;  // by address: when (ms) it failed
  // Sockets in the handshake: their address and when (uptime ms) it began.
  std::map<QObject*, std::pair<std::string, qint64>> handshaking_;
  QElapsedTimer uptime_;
  std::map<ClientId, Connection> connections_;
  ClientId next_id_ = 1;

  QtSerialPort line_;
  int read_threshold_ = 1;  // the serial line's minimum read (VMIN)
  QTimer reopen_timer_;
  std::chrono::milliseconds backoff_{1000};
  QMetaObject::Connection line_signals_[3];
  QTimer reply_timer_;
  QTimer tick_timer_;
  std::function<void()> stopped_;
};

}  // namespace corvex::station
