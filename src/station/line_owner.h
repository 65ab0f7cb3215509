#pragma once
// The station service's Qt side: it owns the encoder's line and the sockets
// its clients reach it through, and carries bytes between them and the line
// arbiter (core/station/line_arbiter.h), which decides everything about the
// line: the queue, the live switches, the encoder session, the TA hold, the
// claims, the record and the status.
//
// The jobs around the arbiter each have a file of their own: the listeners
// and the connections they hand out (listeners.h, client_connection.h),
// admission across the network (admission.h) and the encoder's line
// (encoder_line.h), the journal (journal.h), the health for those who watch
// the service (health.h: metrics, systemd, the event command). What stays
// here is the wiring: their events go to the arbiter, and what the arbiter
// decides is carried out on them.
//
// Everything is driven by the event loop: no exchange blocks it, so that
// clients are heard (and dropped when they fail) while the line is busy.

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/onair/on_air.h"
#include "core/station/line_arbiter.h"
#include "core/station/station_tokens.h"
#include "core/station/station_wire.h"
#include "serial/steady_clock.h"
#include "station/admission.h"
#include "station/client_connection.h"
#include "station/encoder_line.h"
#include "station/health.h"
#include "station/journal.h"
#include "station/listeners.h"
#include "station/station_options.h"
#include "station/web.h"

namespace corvex::station {

class LineOwner : public QObject {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  LineOwner(ServiceSettings settings, LogSink log);
  ~LineOwner() override;

  // Listens on every socket of the settings, mode 0660 and the line's group,
  // and at --metrics. False, with `error` set, when one cannot be made
  // (another service listens there, the folder is missing, ...).
  bool Listen(std::string& error);
  // Opens the journal (with --state-dir) and the line (and keeps reopening
  // it while it fails); systemd hears that the service is ready.
  void Start();
  // Stops taking clients; `done` runs once the transactions under way have
  // ended (the one in flight finishes).
  void Stop(std::function<void()> done);
  // Reads the token file again (SIGHUP): removed tokens stop working for
  // new transactions. A file that does not read well keeps the old tokens.
  void ReloadTokens();
  // Reads the token file and the certificate at start; false with `error`.
  bool LoadTls(std::string& error);

  // --- In-process clients: the web page's switches (web.h)

  // A client of the arbiter like any other, without a socket: named `name`
  // with `token`'s name and `address` in the log, the queue and the
  // journal; what the arbiter sends it goes to `hear`, and its end to
  // `closed`, each at the event loop's next turn (never inside the actions
  // being carried out). Its hello is said here. 0 while the service stops.
  ClientId AttachInProcess(const std::string& name, const std::string& address,
                           const StationToken& token, InProcessHear hear,
                           std::function<void()> closed);
  // What it says; a Begin takes the role the token file gives now.
  void InProcessSays(ClientId id, const ClientEvent& event);
  // It is through and goes, as a client whose connection closed.
  void DetachInProcess(ClientId id);

 private:
  // A client as the wiring sees it; the arbiter keeps the rest.
  struct Client {
    std::unique_ptr<ClientConnection> connection;
    std::optional<StationToken> token;  // remote: the token it presented
    wire::ClientReader reader;
    // A client of an older release was refused in its own words already,
    // or one that reads nothing is being dropped: nothing more is sent.
    bool quiet_refusal = false;
    MonoTime hello_by{};  // when it must have said hello
  };

  void Log(const std::string& line) { log_(line); }
  // Carries out what the arbiter decided, then sets the timers and the
  // line's read threshold to what it awaits now.
  void Perform(const ArbiterActions& actions);
  void OnConnection(std::unique_ptr<ClientConnection> connection, int hello_ms);
  void OnClientBytes(ClientId id);
  // Lets go of the clients whose time for their hello is over.
  void SweepHellos();
  void Dispatch(ClientId id, Client& client, const wire::ClientMessage& message);
  // Sends `message` unless the client takes nothing of what it is sent:
  // past kMostUnsentBytes waiting for it, it is dropped.
  void Send(ClientId id, Client& client, const wire::ServiceMessage& message);
  void Close(ClientId id, bool failure);
  std::size_t LocalClients() const;
  // The clients that said hello, by role (the metrics, systemd's status).
  ClientsByRole Roles() const;
  // A history request, answered from the journal (or that none is kept).
  void AnswerHistory(ClientId id, const wire::HistoryAsked& asked);
  // A line a client could have written at will: once a minute for each key.
  void LogLimited(const std::string& key, const std::string& line);
  // The status document as the web page shows it.
  QJsonObject WebStatus() const;
  // The live switches as the record knows them: "on", "off", "not known".
  QJsonObject WebSwitches() const;
  // Its part of what goes on air, with the status's claims.
  QJsonObject OnAirJson(const QJsonObject& status) const;
  // The journal's newest `limit` rows as the web API answers them.
  QJsonObject WebJournal(int limit) const;

  // Declared in the order they may be torn down in reverse: the clients'
  // connections stop watching before their sockets go with the listeners,
  // and admission, which follows the sockets in their handshake, outlives
  // them.
  ServiceSettings settings_;
  LogSink log_;
  SteadyClock clock_;
  std::unique_ptr<Journal> journal_;  // with --state-dir only
  LineArbiter arbiter_;
  Admission admission_;
  Health health_;
  EncoderLine line_;
  Listeners listeners_;
  std::map<ClientId, Client> clients_;
  std::unique_ptr<WebFront> web_;  // with --listen https:// or http:// only
  ClientId next_id_ = 1;
  QTimer tick_timer_;
  QTimer hello_sweep_;
  QTimer prune_timer_;  // the journal's old rows, once a day
  std::function<void()> stopped_;
  // The page on air when the web page's status was last made, and since
  // when: what a radio shows is counted from it.
  mutable std::optional<PageOnAir> preview_page_;
  mutable MonoTime preview_since_{};
  // Local clients refused for want of room, or dropped for no hello.
  LogLimit limited_{kMostLoggedKeys, std::chrono::minutes(1), "other"};
};

}  // namespace corvex::station
