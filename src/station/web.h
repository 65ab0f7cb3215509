#pragma once
// The station from any browser: corvexd serves its web page and the page's
// API (--listen https://HOST:PORT, or http://127.0.0.1:PORT behind a
// reverse proxy) through the HTTP listener the metrics and the feed use.
//
// The page's files are built into the program (Qt resources): nothing is
// read from disk at run time, nothing fetched from anywhere else. An
// operator pastes a token once; the service answers with a session cookie
// and the session's CSRF token (core/station/web_rules.h has the rules
// every request meets: sessions, CSRF, Origin, roles, the refusals and
// their order). A script sends `Authorization: Bearer TOKEN` instead.
//
// The page's switches go to the line as any client's do: each is a client
// of the line arbiter inside the service (ServiceRun), with the frames
// `corvex-cli ta on` sends, in the queue, the log and the journal under the
// token's name. Nothing here writes to the encoder's line itself, and
// nothing blocks the event loop: the request waits (its connection out of
// the loop) until the arbiter's answers have run the transaction through.
//
// Live updates go out as Server-Sent Events: the status document again
// whenever it changed after one of the arbiter's turns (or what a radio
// shows moved on), at most a few a second, each frame and answer on the
// line as it happens, and a comment line every 15 s while nothing changes.

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log_limit.h"
#include "core/station/line_arbiter.h"
#include "core/station/station_tokens.h"
#include "core/station/web_rules.h"
#include "http/http_listener.h"
#include "serial/steady_clock.h"
#include "station/admission.h"
#include "station/station_options.h"

namespace corvex::station {

// What an in-process client of the arbiter hears from it.
using InProcessHear = std::function<void(const wire::ServiceMessage& message)>;

// The web front's timings: how often updates go out at most, and the
// keep-alive of a quiet stream.
inline constexpr std::chrono::milliseconds kWebUpdateEvery{250};
inline constexpr std::chrono::seconds kWebKeepAlive{15};
// What may wait for one stream's client to take it: a few status
// documents. A client that reads nothing of its stream loses it.
inline constexpr std::size_t kMostStreamWaiting = 256 * 1024;
// The longest a switch's request waits for its transaction: the arbiter
// bounds each of its waits far below this (the stall and answer times);
// this only keeps a request from waiting for ever on a fault.
inline constexpr std::chrono::seconds kWebSwitchBound{60};
// How long a stop waits for the streams it ended to go out.
inline constexpr std::chrono::milliseconds kWebStopGrace{500};

class WebFront : public QObject {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  // What the web front asks of the rest of the service (the line owner).
  struct Service {
    // The status document as the page shows it.
    std::function<QJsonObject()> status;
    // Its "switches" part alone: what a switch's answer tells.
    std::function<QJsonObject()> switches;
    // The token of the file whose SHA-256 this is, as the file has it now.
    std::function<const StationToken*(const std::array<std::uint8_t, 32>& sha256)> token;
    // An in-process client of the arbiter for `token` from `address`; 0
    // while the service stops.
    std::function<ClientId(const std::string& address, const StationToken& token,
                           InProcessHear hear, std::function<void()> closed)>
        attach;
    // What the client says to the arbiter.
    std::function<void(ClientId id, const ClientEvent& event)> say;
    // The client is through and goes.
    std::function<void(ClientId id)> detach;
    // The journal's newest rows: {"kept", "state", "rows", "more"}.
    std::function<QJsonObject(int limit)> journal;
  };

  WebFront(const ServiceSettings& settings, Service service, LogSink log);
  ~WebFront() override;

  // Listens at every web address of the settings (https with the service's
  // certificate and key); false, with `error`, when one cannot be had. The
  // log names the port each got.
  bool Listen(std::string& error);
  // The arbiter took a turn: the status may have changed.
  void Changed();
  // The token file was read again: the sessions of a token that left it
  // (or whose name changed) end at once, their streams with them.
  void TokensReloaded();
  // The service stops: the streams end, and no new switch begins.
  void Stopping();
  // Runs `done` once the streams have ended (their last bytes gone out), or
  // after kWebStopGrace at the latest.
  void AfterStreams(std::function<void()> done);

 private:
  struct Identity;  // who a request comes from (web.cpp)
  struct Site {
    WebAddress address;
    std::unique_ptr<http::Listener> listener;
  };
  struct StreamEntry {
    std::shared_ptr<http::Stream> stream;
    web::Digest owner{};   // the session's key, or the token's hash for a script
    bool session = false;  // owned by a session (ends with it)
    std::uint64_t order = 0;
  };

  std::optional<http::Answer> Head(const http::Request& request, bool tls);
  http::Answer Body(const http::Request& request, bool tls);
  Identity Identify(const http::Request& request);
  // The verdict of web_rules.h for the request, with the refusal's log line
  // and failure noted; nothing when it goes on.
  std::optional<http::Answer> Refusal(const http::Request& request, const Identity& who, bool tls);
  http::Answer Page(web::Route route, bool tls) const;
  http::Answer Login(const http::Request& request, bool tls);
  http::Answer Logout(const Identity& who, bool tls);
  http::Answer SessionAnswer(const Identity& who, bool tls) const;
  http::Answer Events(const Identity& who, bool tls);
  http::Answer Switch(const http::Request& request, const Identity& who, bool tls);
  http::Answer MakeActive(const http::Request& request, const Identity& who, bool tls);
  http::Answer EditEntry(const http::Request& request, const Identity& who, bool tls);
  http::Answer Journal(const http::Request& request, bool tls);
  // Runs `what` with `frames` (ServiceRunFrames) as an in-process client of
  // the arbiter for `who`; the answer, once it is through, is `body` with
  // the result, the notices and the error, if any.
  http::Answer RunOnLine(const http::Request& request, const Identity& who, bool tls,
                         const TransactionId& what, std::vector<Bytes> frames, QJsonObject body);

  // The JSON answer `body` with the security headers (and the cookie).
  http::Answer Json(unsigned status, const QJsonObject& body, bool tls) const;
  http::Answer Error(unsigned status, const std::string& message, bool tls) const;
  void AddSecurityHeaders(http::Answer& answer, bool tls, bool api) const;

  std::string StatusText() const;
  void PushStatus();
  void KeepAlive();
  // Sends `event` to every stream, letting go of those that take nothing.
  void SendToStreams(const std::string& event);
  // The line monitor: one in-process watcher of the arbiter while any
  // stream is open, whose frames and answers (the connect code masked by
  // the arbiter, as for every watcher) go out as `event: line`.
  void WatchLine();
  void UnwatchLine();
  void EndStreams(const std::vector<web::Digest>& owners);
  void EndSessions(const std::vector<web::Digest>& keys);
  void LogRefusal(const std::string& address, const std::string& token_name, unsigned status,
                  const std::string& reason);
  void WriteLogLines();
  void Log(const std::string& line) const { log_("web: " + line); }

  const ServiceSettings& settings_;
  Service service_;
  LogSink log_;
  SteadyClock clock_;
  std::string cert_pem_;
  std::string key_pem_;
  web::WebSessions sessions_;
  web::FailureWindow failures_;
  std::vector<StreamEntry> streams_;
  std::uint64_t next_stream_ = 0;
  std::string last_status_;  // the document the streams were sent last
  bool dirty_ = false;
  MonoTime last_push_{};
  QTimer push_timer_;
  QTimer keep_alive_timer_;
  // What a radio shows changes by itself: the status goes out again then.
  QTimer preview_timer_;
  ClientId watcher_ = 0;  // the line monitor's client; 0: none
  std::uint64_t watch_generation_ = 0;
  bool stopping_ = false;
  std::function<void()> after_streams_;
  QTimer stop_grace_;
  // A refusal a client can cause at will: once a minute for each address
  // and kind.
  LogLimit refusals_{kMostLoggedKeys, std::chrono::minutes(1), "other addresses"};
  std::map<std::string, std::string> refusal_lines_;  // key -> its line
  QTimer log_timer_;
  // Last: the listeners go first, while everything their streams and
  // waiting answers reach is still there.
  std::vector<Site> sites_;
};

}  // namespace corvex::station
