#pragma once
// An HTTP listener in the Qt event loop, for the feed's --http input and the
// station service's /metrics. libmicrohttpd parses HTTP and enforces the
// limits (header size, connections, time to send a request, TLS); it runs
// in the Qt event loop through its epoll descriptor, so every request
// reaches its handler on the program's own thread. The listener itself
// keeps the connections that have not shown a valid token yet to a budget
// of their own, so that a client with the token always finds room. What a
// request means is its handler's business: the listener checks the token,
// hands over the request's head, reads its body within a bound, and sends
// the answer the handler gives.

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log_limit.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace corvex::http {

// A header value's pieces as HTTP compares them: lower case (ASCII), and
// without the blanks and tabs around it.
std::string Lower(std::string_view text);
std::string_view Trimmed(std::string_view text);

// One request as its handler sees it: the head at once, the body once it is
// in (never more of it than the listener's bound).
class Request {
 public:
  // The path as the library decoded it ("/metrics").
  std::string_view path() const { return path_; }
  std::string_view method() const { return method_; }
  // The target as the client sent it, query included, undecoded.
  std::string_view target() const { return target_; }
  // A header's value, or nothing.
  std::optional<std::string_view> Header(const char* name) const;
  const std::string& body() const { return body_; }
  // More body came than the listener's bound: what is in body() is cut.
  bool too_large() const { return too_large_; }

 private:
  friend class Listener;
  MHD_Connection* connection_ = nullptr;
  std::string path_, method_, target_, body_;
  bool too_large_ = false;
};

struct Answer {
  unsigned status = 200;
  std::string body;          // as sent, byte for byte
  std::string content_type;  // for a body that is not empty
  std::vector<std::pair<std::string, std::string>> headers;
};

// A plain-text answer: `text` and a line end, text/plain in UTF-8 (nothing
// at all for empty text).
Answer TextAnswer(unsigned status, const std::string& text,
                  std::vector<std::pair<std::string, std::string>> headers = {});

class Listener {
 public:
  // The head is in: an answer ends the request there (its body is never
  // read); nothing lets the body come.
  using HeadFn = std::function<std::optional<Answer>(const Request& request)>;
  // The body is in.
  using BodyFn = std::function<Answer(const Request& request)>;
  // A line for the program's log; `failure` for those that tell of one.
  using LogFn = std::function<void(const std::string& line, bool failure)>;
  // Whether a token, by its SHA-256, lets its request in.
  using TokenCheck = std::function<bool(const std::array<std::uint8_t, 32>& sha256)>;

  // `most_body`: the most of a body the listener keeps.
  Listener(HeadFn head, BodyFn body, LogFn log, std::size_t most_body);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  enum class Start { kOk, kCannotBind, kCannotServe };
  // Binds `address`:`port` and starts serving: over TLS when `cert_pem` and
  // `key_pem` (PEM text) are given, and only to requests that show a token
  // `tokens` takes (`Authorization: Bearer TOKEN`) when it is set. On
  // failure `error` says why (for kCannotBind in a few words: "address in
  // use").
  Start Listen(const QHostAddress& address, quint16 port, const std::string& cert_pem,
               const std::string& key_pem, TokenCheck tokens, std::string& error);
  // The port it listens at once Listen succeeded: the one asked, or the one
  // the system chose for port 0.
  quint16 port() const { return port_; }

 private:
  // The library's callbacks, in the source file (they need its types);
  // nested so that they reach the members.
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

  HeadFn head_;
  BodyFn body_;
  LogFn log_;
  std::size_t most_body_;
  std::string cert_pem_;
  std::string key_pem_;
  TokenCheck tokens_;  // none: open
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

}  // namespace corvex::http
