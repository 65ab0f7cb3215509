#pragma once
// corvex-cli feed --http: a listener for playout systems that call a URL on
// each track (GET /nowplaying?artist=...&title=... or a POST of JSON, form
// fields or a plain line). The HTTP listener itself (http/http_listener.h:
// libmicrohttpd in the Qt event loop, its limits, TLS and the budget of
// connections without a valid token) is shared with the station service's
// metrics; what a request means to the feed is here.

#include <QHostAddress>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "http/http_listener.h"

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
  quint16 port() const { return listener_.port(); }

 private:
  // The request's head is in: everything that needs no body is decided
  // there, so that a refused request's body is never read.
  std::optional<http::Answer> Head(const http::Request& request);
  http::Answer Body(const http::Request& request);
  // A message refused for what it holds: the client hears why, and so does
  // the feed's log (the playout system's own log is often out of sight).
  http::Answer Refuse(unsigned status, const std::string& reason);

  OfferFn offer_;
  LogFn log_;
  http::Listener listener_;
};

}  // namespace corvex::cli
