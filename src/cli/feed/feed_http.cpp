/*
 * Accepts now-playing messages over HTTP at one path and hands each usable one to the feed as raw
 * text under the source name "http". Head screens the path, the method, the declared length and
 * the content type. Body then turns a GET query or a form body into a JSON object with FormToJson,
 * or checks that a JSON body parses, before offering it. Listen builds an optional check against
 * the token's SHA-256 and maps the listener's start outcome to HttpInput's own.
 */
#include "cli/feed/feed_http.h"

#include <microhttpd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "cli/feed/feed_text.h"
#include "core/station/station_tokens.h"
#include "station_client/token_hash.h"

namespace corvex::cli {

namespace {

// This is the only path served, and any other path is answered with 404.
constexpr const char* kPath = "/nowplaying";

// Gives a hex digit's value in either case, or -1, which Unescape takes as a bad escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes as a form does, with '+' becoming a blank and %XX becoming a byte; a '%' without two
// characters after it fails the whole text, so "a%2" fails while "a%20b" gives "a b".
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      // The six characters and the terminator fit in eight bytes.
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  json += '"';
}

// A message the feed can use: it parses and some field holds text.
bool Usable(std::string_view raw) {
  const feed::Message message = feed::ParseMessage(raw);
  // A message whose fields all clean to empty text is refused even though it parses.
  return message.valid &&
         std::any_of(message.fields.begin(), message.fields.end(),
                     [](const auto& field) { return !feed::CleanText(field.second).empty(); });
}

}  // namespace

// For example, "title=A+B&artist=C%26D" gives {"title":"A B","artist":"C&D"}.
std::optional<std::string> FormToJson(std::string_view form) {
  // The last of a repeated key wins, as the feed's other messages do.
  std::map<std::string, std::string> fields;
  // Keys are kept in the order they first appear, so the JSON follows the form although the map is
  // sorted.
  std::vector<std::string> order;
  while (!form.empty()) {
    const std::size_t amp = form.find('&');
    const std::string_view pair = form.substr(0, amp);
    // When no '&' is left, this was the last pair; form becomes empty and the loop ends.
    form = amp == std::string_view::npos ? std::string_view() : form.substr(amp + 1);
    // Empty pairs, as in "a=1&&b=2" or after a trailing '&', are skipped.
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::optional<std::string> key = Unescape(pair.substr(0, eq));
    // A pair without '=' gets an empty value, so "title" alone becomes "title":"".
    const std::optional<std::string> value =
        Unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    // One bad escape in any key or value fails the whole form.
    if (!key || !value) return std::nullopt;
    // A pair with an empty key, such as "=x", is dropped.
    if (key->empty()) continue;
    if (!fields.contains(*key)) order.push_back(*key);
    fields[*key] = *value;
  }
  std::string json = "{";
  for (const std::string& key : order) {
    // A comma goes before every field but the first, since json holds only "{" until then.
    if (json.size() > 1) json += ',';
    AppendJsonString(json, key);
    json += ':';
    AppendJsonString(json, fields[key]);
  }
  return json + "}";
}

HttpInput::HttpInput(OfferFn offer, LogFn log)
    : offer_(std::move(offer)),
      log_(std::move(log)),
      listener_([this](const http::Request& request) { return Head(request); },
                [this](const http::Request& request) { return Body(request); }, log_,
                feed::kMaxMessageBytes) {}

HttpInput::~HttpInput() = default;

// Every refusal is logged as an ignored message and answered with the reason as plain text.
http::Answer HttpInput::Refuse(unsigned status, const std::string& reason) {
  log_("ignored a message from http: " + reason, false);
  return http::TextAnswer(status, reason);
}

// An answer returned here ends the request early, and nullopt lets Body run. A wrong path or
// method is answered without a log line, while the other refusals go through Refuse.
std::optional<http::Answer> HttpInput::Head(const http::Request& request) {
  if (request.path() != kPath) {
    return http::TextAnswer(MHD_HTTP_NOT_FOUND, std::string("no such path: use ") + kPath);
  }
  const bool get = request.method() == MHD_HTTP_METHOD_GET;
  const bool post = request.method() == MHD_HTTP_METHOD_POST;
  if (!get && !post) {
    return http::TextAnswer(MHD_HTTP_METHOD_NOT_ALLOWED, "use GET or POST",
                            {{MHD_HTTP_HEADER_ALLOW, "GET, POST"}});
  }
  if (const std::optional<std::string_view> length = request.Header(MHD_HTTP_HEADER_CONTENT_LENGTH);
      length && std::strtoull(std::string(*length).c_str(), nullptr, 10) > feed::kMaxMessageBytes) {
    return Refuse(MHD_HTTP_CONTENT_TOO_LARGE, "the message is too large");
  }
  if (post) {
    const std::string_view full = request.Header(MHD_HTTP_HEADER_CONTENT_TYPE).value_or("");
    // Parameters after ';' are cut off and the type is trimmed and lower-cased, so
    // "Application/JSON; charset=utf-8" passes.
    const std::string type = http::Lower(http::Trimmed(full.substr(0, full.find(';'))));
    if (type != "application/json" && type != "application/x-www-form-urlencoded" &&
        type != "text/plain") {
      return Refuse(MHD_HTTP_UNSUPPORTED_MEDIA_TYPE,
                    "the content type must be application/json, "
                    "application/x-www-form-urlencoded or text/plain");
    }
  }
  return std::nullopt;
}

http::Answer HttpInput::Body(const http::Request& request) {
  // This catches a body over the limit that the head's declared-length check let through.
  if (request.too_large()) return Refuse(MHD_HTTP_CONTENT_TOO_LARGE, "the message is too large");
  std::string raw;
  if (request.method() == MHD_HTTP_METHOD_GET) {
    const std::string_view target = request.target();
    // A GET carries its fields after '?'. With no query the form is empty and gives "{}", which
    // Usable then refuses.
    const std::size_t query = target.find('?');
    const std::optional<std::string> json =
        FormToJson(query == std::string_view::npos ? std::string_view() : target.substr(query + 1));
    if (!json) return Refuse(MHD_HTTP_BAD_REQUEST, "bad percent-encoding");
    raw = *json;
  } else {
    const std::string_view full = request.Header(MHD_HTTP_HEADER_CONTENT_TYPE).value_or("");
    const std::string type = http::Lower(http::Trimmed(full.substr(0, full.find(';'))));
    if (type == "application/x-www-form-urlencoded") {
      const std::optional<std::string> json = FormToJson(request.body());
      if (!json) return Refuse(MHD_HTTP_BAD_REQUEST, "bad percent-encoding");
      raw = *json;
    } else if (type == "application/json") {
      // A JSON body must be an object, so the trimmed body has to start with '{' and parse; the
      // body is offered untrimmed.
      const std::string_view body = http::Trimmed(request.body());
      if (body.empty() || body.front() != '{' || !feed::ParseMessage(body).valid) {
        return Refuse(MHD_HTTP_BAD_REQUEST, "not a valid JSON object");
      }
      raw = request.body();
    } else {
      raw = request.body();
    }
  }
  if (!Usable(raw)) return Refuse(MHD_HTTP_BAD_REQUEST, "no text in the message");
  offer_(raw, "http");
  // A 204 with an empty body acknowledges that the message was taken.
  return http::TextAnswer(MHD_HTTP_NO_CONTENT, "");
}

HttpInput::Start HttpInput::Listen(const QHostAddress& address, quint16 port,
                                   const HttpSecurity& security, std::string& error) {
  // Only the token's hash is kept: requests are compared with it.
  http::Listener::TokenCheck tokens;
  // With an empty token, tokens stays an empty function.
  if (!security.token.empty()) {
    // The one accepted token is held as a feed operator entry, and FindToken matches each
    // request's SHA-256 against it.
    tokens = [wanted = std::vector<StationToken>{{"feed", StationRole::kOperator,
                                                  TokenSha256(security.token)}}](
                 const std::array<std::uint8_t, 32>& sha256) {
      return FindToken(wanted, sha256) != nullptr;
    };
  }
  switch (listener_.Listen(address, port, security.cert_pem, security.key_pem, std::move(tokens),
                           error)) {
    case http::Listener::Start::kOk:
      return Start::kOk;
    case http::Listener::Start::kCannotBind:
      return Start::kCannotBind;
    case http::Listener::Start::kCannotServe:
      // kCannotServe leaves the switch and reaches the final return.
      break;
  }
  return Start::kCannotServe;
}

}  // namespace corvex::cli
