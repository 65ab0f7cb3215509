#pragma once
// corvex-cli feed --http: a listener for playout systems that call a URL on
// each track (GET /nowplaying?artist=...&title=... or a POST of JSON, form
// fields or a plain line). libmicrohttpd parses HTTP and enforces the limits
// (header size, connections, time to send a request, TLS); it runs in the Qt
// event loop through its epoll descriptor, so every message reaches the feed
// on the feed's own thread. The listener itself keeps the connections that
// have not shown a valid token yet to a budget of their own, so that a
// client with the token always finds room.

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_limit.h"
#include "core/station/station_tokens.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace corvex::cli {

// Turns a query string or a form body ("a=1&b=x+y") into the fields of a
// JSON object, so that the feed's parser sees each key with its value
// whatever characters the value holds. Empty when the percent-encoding is
// bad; "{}" when no pair has a key.
std::optional<std::string> FormToJson(std::string_view form);

// Who may use an --http listener: the certificate and key (PEM text) make it
// speak TLS, the token makes every request show it as a Bearer token.
struct HttpSecurity {
  std::string cert_pem;
  std::string key_pem;
  std::string token;
};

class HttpInput {
 public:
  using OfferFn = std::function<void(std::string_view raw, const char* source)>;
  using LogFn = std::function<void(const std::string& line, bool failure)>;

  HttpInput(OfferFn offer, LogFn log);
  ~HttpInput();
  HttpInput(const HttpInput&) = delete;
  HttpInput& operator=(const HttpInput&) = delete;

  enum class Start { kOk, kCannotBind, kCannotServe };
  // Binds `address`:`port` and starts serving; on failure `error` says why
  // (for kCannotBind in a few words: "address in use").
  Start Listen(const QHostAddress& address, quint16 port, const HttpSecurity& security,
               std::string& error);
  // The port it listens at once Listen succeeded: the one asked, or the one
  // the system chose for port 0.
  quint16 port() const { return port_; }

 private:
  // The library's callbacks and the answers, in the source file (they need
  // its types); nested so that they reach the members.
  struct Callbacks;
  // One open connection, from the library's start notice to its close.
  struct Peer;
  bool Authorized(MHD_Connection* connection) const;
  void Admit(MHD_Connection* connection);
  void Opened(MHD_Connection* connection, void** context);
  void Closed(void* context);
  void MakeRoom(const Peer& newest);
  void Drop(Peer& peer);
  void NoteRefusal(MHD_Connection* connection);
  void WriteLogLines();
  void Run();

  OfferFn offer_;
  LogFn log_;
  HttpSecurity security_;
  std::vector<StationToken> wanted_;  // the token's hash, when one is needed (none: open)
  MHD_Daemon* daemon_ = nullptr;
  quint16 port_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer timer_;
  std::vector<std::unique_ptr<Peer>> peers_;  // the oldest first
  // A refused token, per address; closing a connection to make room.
  LogLimit refusals_;
  LogLimit full_;
  QTimer log_timer_;
};

}  // namespace corvex::cli
