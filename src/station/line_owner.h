#pragma once
// The station service's heart: it owns the encoder's line and serves the
// clients that reach it through local sockets, one transaction at a time in
// the order they asked, with live switches (TA, clock enable, RadioText
// enable) let through between two frames of another's transaction.
//
// The service keeps one encoder session: a client's link check and connect
// go to the line only when its transaction starts the session (it holds the
// line); a live switch that comes in the middle of another's transaction
// has them answered here, as a link check on the line would end that
// transaction's session. The connect frame on the line always carries the
// service's own code, which no client learns.
//
// Everything is driven by the event loop: no exchange blocks it, so that
// clients are heard (and dropped when they fail) while the line is busy.

#include <QElapsedTimer>
#include <QJsonArray>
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

#include "core/link/frame_rules.h"
#include "core/link/station_protocol.h"
#include "core/link/station_tokens.h"
#include "core/operations/encoder_ledger.h"
#include "serial/qt_serial_port.h"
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

 private:
  enum class ClientState { kIdle, kQueued, kHolder, kLive };
  struct Client {
    int id = 0;
    QIODevice* socket = nullptr;  // a QLocalSocket, or a QSslSocket across the network
    bool remote = false;
    std::string address;                // remote: the peer's address
    std::optional<StationToken> token;  // remote: the token it presented
    StationMessageReader reader{true};
    std::string label;  // "corvex-cli[4711]"
    bool hello = false;
    bool code_given = false;
    ClientState state = ClientState::kIdle;
    StationTransactionKind kind = StationTransactionKind::kOrdinary;
    std::string what;
    std::optional<SentFrame> pending;  // a frame not yet answered
    bool session_started = false;      // this transaction's own link check went to the line
    QElapsedTimer began;
    QElapsedTimer quiet;  // since the client last sent or was answered
    int frames = 0;
    std::string result;  // the first fault of the transaction; empty: ok so far
    std::vector<std::string> notes;
  };
  struct Exchange {
    int client_id = -1;
    SentFrame frame;  // as the client sent it
    Bytes line;       // what went on the line (the service's code, a claimed entry's text)
    Bytes got;
  };
  // A RadioText entry that a client (the live feed) keeps while connected.
  struct EntryClaim {
    int client_id = 0;
    std::string label;
    std::optional<Bytes> frame;  // the claimer's last acknowledged write of the entry
  };
  struct Record {
    std::string client, what, result;
    double seconds = 0;
    std::string at;  // local time, ISO 8601
  };

  void Log(const std::string& line) { log_(line); }
  void OpenLine();
  void LineLost(const std::string& reason);
  void OnNewConnection(QLocalServer* server);
  void OnNewTlsConnection(QSslServer* server);
  void AddClient(std::unique_ptr<Client> client);
  void CloseClient(Client& client);
  // Refuses what a remote client asked: "not allowed", logged with its
  // address and token name, and the connection ends.
  void NotAllowed(int id, const std::string& reason);
  // Sends `last` (when given), ends the client's transaction as `ending`
  // and lets the client go.
  void LetGo(int id, const std::optional<StationMessage>& last, const std::string& ending);
  void NoteFailure(const std::string& address);
  bool Blocked(const std::string& address);
  int ConnectionsFrom(const std::string& address) const;

 public:
  // Reads the token file again (SIGHUP): removed tokens stop working for
  // new transactions. A file that does not read well keeps the old tokens.
  void ReloadTokens();
  // Reads the token file and the certificate at start; false with `error`.
  bool LoadTls(std::string& error);

 private:
  void OnClientBytes(int id);
  void OnMessage(Client& client, const StationMessage& message);
  void Drop(int id, const std::string& reason);
  void Begin(Client& client, const StationMessage& message);
  void EndTransaction(Client& client, const std::string& ending);
  void GrantNext();
  void TellQueue();
  void Schedule();
  bool Serve(Client& client);
  void StartExchange(Client& client, Bytes bytes, const SentFrame& frame);
  void OnLineBytes();
  void FinishExchange(bool timed_out);
  void Answer(Client& client, const Bytes& bytes);
  void CheckStalls();
  void Broadcast(const std::string& client, bool sent, const Bytes& bytes, std::size_t expected,
                 ReplyFault fault);
  void NoteInLedger(const Exchange& done, bool acknowledged, ReplyFault fault);
  void Forget(int id);
  void WatchStalls();
  void MaybeFinishStop();
  std::string StatusJson() const;
  QJsonArray LedgerSummary() const;
  Client* Find(int id);
  void Send(Client& client, const StationMessage& message);
  std::string HolderLabel() const;

  ServiceSettings settings_;
  LogSink log_;
  std::vector<std::unique_ptr<QLocalServer>> servers_;
  std::vector<std::unique_ptr<QSslServer>> tls_servers_;
  QSslConfiguration tls_;
  std::vector<StationToken> tokens_;
  std::map<std::string, std::deque<qint64>> failures_;  // by address: when (ms) it failed
  // Sockets in the handshake: their address and when (uptime ms) it began.
  std::map<QObject*, std::pair<std::string, qint64>> handshaking_;
  QElapsedTimer uptime_;
  std::map<int, std::unique_ptr<Client>> clients_;
  int next_id_ = 1;

  QtSerialPort line_;
  bool line_open_ = false;
  std::string line_error_;
  QTimer reopen_timer_;
  std::chrono::milliseconds backoff_{1000};
  QMetaObject::Connection line_signals_[3];

  std::optional<Exchange> inflight_;
  QTimer reply_timer_;
  bool session_connected_ = false;
  int holder_ = 0;  // 0: nobody
  std::deque<int> queue_;
  std::vector<int> live_;
  int ta_hold_ = 0;  // the client whose live switch put TA on (0: none)
  std::string ta_hold_label_;
  std::deque<Record> recent_;
  EncoderLedger ledger_;
  std::map<int, EntryClaim> claims_;  // by entry, 0..49
  std::vector<int> watchers_;
  QTimer stall_timer_;
  bool scheduling_ = false;
  bool stopping_ = false;
  std::function<void()> stopped_;
};

}  // namespace corvex::station
