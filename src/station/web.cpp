/*
 * Serves the station's web page and its JSON API on one or more HTTP or HTTPS listeners, and
 * streams live status and line traffic to open pages. Each request is identified by a bearer token
 * or a session cookie (Identify), judged by web::Decide (Refusal), then answered by Head for
 * routes without a body or by Body for those whose body decides. Actions on the line run as a
 * ServiceRun on a client attached to the service and are answered later through an
 * http::LaterAnswer. While any event stream is open in streams_, a line watcher stays attached,
 * keep-alives run, and status changes are pushed at most once each kWebUpdateEvery. Repeated
 * refusals are counted per address, status and reason by a LogLimit before they are logged.
 */
#include "station/web.h"

#include <microhttpd.h>

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QTime>
#include <algorithm>
#include <cctype>
#include <utility>

#include "core/link/network_names.h"
#include "core/link/trace.h"
#include "core/radiotext/radiotext_entry.h"
#include "core/station/service_run.h"
#include "station_client/token_hash.h"

namespace corvex::station {

namespace {

using web::Credential;
using web::Digest;
using web::Route;

// What the listener holds for the page: a browser opens up to six
// connections to a site at once, and each open page keeps one for its
// live updates; behind a proxy every client shares the proxy's address.
http::Listener::Limits WebLimits() {
  http::Listener::Limits limits;
  limits.admitted = 48;
  limits.admitted_per_address = 32;
  limits.pending = 16;
  limits.pending_per_address = 8;
  return limits;
}

constexpr const char* kJsonType = "application/json";
// No inline script or style, nothing from anywhere else, no framing by
// another page.
constexpr const char* kPolicy = "default-src 'self'; frame-ancestors 'none'";
constexpr const char* kHsts = "max-age=31536000";

// 32 random bytes from the system's secure source, as URL-safe base64.
std::string RandomSecret() {
  // The buffer is filled in place from the system generator. The 32 bytes give 43 base64url
  // characters once the padding is left off. Both the session id and the CSRF token are made here.
  QByteArray random(32, '\0');
  QRandomGenerator::system()->generate(random.begin(), random.end());
  return random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
      .toStdString();
}

// Gives the file's whole text. On failure it sets `error`, e.g. "--tls-cert /etc/c.pem: cannot be
// read". An empty file sets `error` and still returns its empty text, so callers must test `error`
// and not the result.
std::string ReadPem(const std::string& path, const char* option, std::string& error) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = std::string(option) + " " + path + ": cannot be read";
    return {};
  }
  std::string text = file.readAll().toStdString();
  if (text.empty()) error = std::string(option) + " " + path + " is empty";
  return text;
}

// The page's files, built into the program.
struct PageFile {
  // A route, the Qt resource path of its file, and the Content-Type it is served with.
  Route route;
  const char* resource;
  const char* type;
};
constexpr PageFile kPageFiles[] = {
    {Route::kPage, ":/web/index.html", "text/html; charset=utf-8"},
    {Route::kStyle, ":/web/app.css", "text/css; charset=utf-8"},
    {Route::kScript, ":/web/app.js", "text/javascript; charset=utf-8"},
    {Route::kIcon, ":/web/icon.svg", "image/svg+xml"},
};

// The connect code the service's own runs send: the arbiter answers a
// client of its own from the session it keeps, with the line's real code.
const std::string kServiceCode = "%%%%%";

// The top-level fields of a request's JSON object; nothing when the body is
// no JSON object. What they mean is web_rules.h's to say.
std::optional<web::BodyFields> BodyFieldsOf(const http::Request& request) {
  // Values that are neither string, number nor bool (null, arrays, nested objects) are stored with
  // a default-constructed BodyValue under their key, so the reader still sees that the key was
  // present.
  QJsonParseError parsed{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(request.body()), &parsed);
  if (parsed.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  web::BodyFields fields;
  const QJsonObject object = document.object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    web::BodyValue value;
    if (it.value().isString()) {
      value.kind = web::BodyValue::Kind::kString;
      value.text = it.value().toString().toStdString();
    } else if (it.value().isDouble()) {
      value.kind = web::BodyValue::Kind::kNumber;
      value.number = it.value().toDouble();
    } else if (it.value().isBool()) {
      value.kind = web::BodyValue::Kind::kBool;
      value.flag = it.value().toBool();
    }
    fields[it.key().toStdString()] = std::move(value);
  }
  return fields;
}

// A frame or answer on the line as the page's monitor shows it: the line
// `corvex-cli status --follow` prints, in its parts.
std::string LineEventText(const wire::LineEvent& event) {
  // A negative expected length is clamped to 0 before the cast to size_t; otherwise -1 would
  // become a huge size. Frames the service sent go through DescribeSent, and answers go through
  // DescribeAnswer with their expected length and fault.
  const TraceLine line =
      !event.answer
          ? DescribeSent(0, event.bytes)
          : DescribeAnswer(0, event.bytes, static_cast<std::size_t>(std::max(event.expected, 0)),
                           event.fault);
  QJsonObject object;
  // The time is the service's local clock when the event is formatted, to the millisecond.
  object["at"] = QTime::currentTime().toString("HH:mm:ss.zzz");
  object["client"] = QString::fromStdString(event.client);
  object["sent"] = line.sent;
  object["hex"] = QString::fromStdString(line.hex);
  object["meaning"] = QString::fromStdString(line.meaning);
  object["fault"] = QString::fromStdString(line.fault);
  // One server-sent event named "line", with compact JSON as its data; the blank line ends the
  // event.
  return "event: line\ndata: " +
         QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n\n";
}

// Any kind other than the traffic announcement and the clock switch maps to "radiotext". The name
// is the key looked up in service_.switches() and is shown as the answer's "switch".
const char* SwitchName(TransactionKind kind) {
  switch (kind) {
    case TransactionKind::kTrafficAnnouncement:
      return "ta";
    case TransactionKind::kClockSwitch:
      return "clock";
    default:
      return "radiotext";
  }
}

}  // namespace

// Who a request comes from, as far as it showed.
struct WebFront::Identity {
  Credential credential = Credential::kNone;
  StationToken token;         // with a session or a token: as the file has it now
  std::optional<Digest> key;  // a session's
  std::string csrf;           // a session's CSRF token
};

// Session logins last web_session_hours; failures_ holds at most kMostFailuresPerWindow per
// address within kFailureWindow. The timers are only wired here: push and log are single-shot and
// re-armed when needed, the keep-alive timer repeats, and the preview timer re-runs Changed.
WebFront::WebFront(const ServiceSettings& settings, Service service, LogSink log)
    : settings_(settings),
      service_(std::move(service)),
      log_(std::move(log)),
      sessions_(std::chrono::hours(settings.web_session_hours)),
      failures_(kMostFailuresPerWindow, kFailureWindow) {
  push_timer_.setSingleShot(true);
  connect(&push_timer_, &QTimer::timeout, this, [this] { PushStatus(); });
  keep_alive_timer_.setInterval(kWebKeepAlive);
  connect(&keep_alive_timer_, &QTimer::timeout, this, [this] { KeepAlive(); });
  log_timer_.setSingleShot(true);
  connect(&log_timer_, &QTimer::timeout, this, [this] { WriteLogLines(); });
  preview_timer_.setSingleShot(true);
  connect(&preview_timer_, &QTimer::timeout, this, [this] { Changed(); });
  stop_grace_.setSingleShot(true);
  connect(&stop_grace_, &QTimer::timeout, this, [this] {
    // The exchange empties after_streams_ before calling it, so this grace timer and the last
    // stream's on_gone handler cannot both run the same callback.
    if (auto done = std::exchange(after_streams_, nullptr)) done();
  });
}

WebFront::~WebFront() {
  // The listeners go first (sites_ is the last member): their streams' ends
  // come back here while the rest is still whole.
  sites_.clear();
  // Refusals still counted but not yet written go out now, so the final repeat counts are not
  // lost. A key whose text was dropped from refusal_lines_ is skipped.
  for (const LogLimit::Line& line : refusals_.Rest()) {
    if (const auto found = refusal_lines_.find(line.key); found != refusal_lines_.end()) {
      Log(CountedLine(found->second, line));
    }
  }
}

// For each --listen web address: resolve the host, load the PEM files on the first TLS address,
// then start a listener whose callbacks carry that address's tls flag. It stops at the first
// failure and sets `error`; sites started before that stay in sites_.
bool WebFront::Listen(std::string& error) {
  for (const WebAddress& address : settings_.web_listen) {
    const std::string shown =
        std::string(address.tls ? "https://" : "http://") + HostAndPort(address.at);
    QHostAddress host;
    // "localhost" in any case maps straight to the IPv4 loopback. A literal address is parsed; any
    // other name goes through a blocking lookup, and its first address is used.
    if (QString::fromStdString(address.at.host).compare("localhost", Qt::CaseInsensitive) == 0) {
      host = QHostAddress(QHostAddress::LocalHost);
    } else if (!host.setAddress(QString::fromStdString(address.at.host))) {
      const QHostInfo info = QHostInfo::fromName(QString::fromStdString(address.at.host));
      if (info.addresses().isEmpty()) {
        error = "cannot listen at " + shown + ": the host is not found";
        return false;
      }
      host = info.addresses().front();
    }
    // The PEM files are read once and shared by every TLS site. The key is read only if the
    // certificate was read, so `error` names the first file that failed.
    if (address.tls && cert_pem_.empty()) {
      cert_pem_ = ReadPem(settings_.tls_cert, "--tls-cert", error);
      if (error.empty()) key_pem_ = ReadPem(settings_.tls_key, "--tls-key", error);
      if (!error.empty()) return false;
    }
    const bool tls = address.tls;
    Site site;
    site.address = address;
    // Head and Body both answer for this site with its own tls flag. Bodies are limited to
    // web::kMostBody bytes.
    site.listener = std::make_unique<http::Listener>(
        [this, tls](const http::Request& request) { return Head(request, tls); },
        [this, tls](const http::Request& request) { return Body(request, tls); },
        [this](const std::string& line, bool) { Log(line); }, web::kMostBody, WebLimits());
    // A connection leaves the budget of those without a token once one of
    // its requests shows a session or a token the file holds.
    site.listener->set_credentials([this](const http::Request& request) {
      const Credential credential = Identify(request).credential;
      return credential == Credential::kSession || credential == Credential::kToken;
    });
    std::string why;
    // With port 0 the system picks the port. The log line below shows listener->port(), so it
    // shows the port actually bound, not the 0 that was given.
    if (site.listener->Listen(host, address.at.port, tls ? cert_pem_ : std::string(),
                              tls ? key_pem_ : std::string(), nullptr,
                              why) != http::Listener::Start::kOk) {
      error = "cannot listen at " + shown + ": " + why;
      return false;
    }
    log_("listening at " + std::string(tls ? "https://" : "http://") +
         HostAndPort({address.at.host, site.listener->port()}));
    sites_.push_back(std::move(site));
  }
  return true;
}

// --- Who asks, and whether it may ----------------------------------------------

WebFront::Identity WebFront::Identify(const http::Request& request) {
  // An Authorization header takes precedence: when it is present, cookies are never looked at. Any
  // scheme but Bearer, and any token the service does not know, gives kUnknownToken. Example: "
  // bearer  abc " has its spaces trimmed, matches the scheme without regard to case, and looks up
  // the SHA-256 of "abc".
  Identity who;
  const MonoTime now = clock_.Now();
  if (const std::optional<std::string_view> authorization =
          request.Header(MHD_HTTP_HEADER_AUTHORIZATION)) {
    std::string_view given = *authorization;
    while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
    constexpr std::string_view kScheme = "bearer ";
    // The first seven characters are lower-cased and compared with "bearer ", space included; a
    // bare "Bearer" of six characters is therefore no match.
    std::string scheme(given.substr(0, std::min(given.size(), kScheme.size())));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == kScheme) {
      given.remove_prefix(kScheme.size());
      while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
      while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
      // Tokens are looked up by their digest. The entry is copied into `who`, so a later reload
      // does not change it for this request.
      if (const StationToken* token = service_.token(TokenSha256(given))) {
        who.credential = Credential::kToken;
        who.token = *token;
      } else {
        who.credential = Credential::kUnknownToken;
      }
      return who;
    }
    who.credential = Credential::kUnknownToken;
    return who;
  }
  const std::optional<std::string_view> cookies = request.Header(MHD_HTTP_HEADER_COOKIE);
  if (!cookies) return who;
  // The header may carry several session cookies. Each is tried in order, and the first live
  // session wins. Any cookie at all marks the request kEndedSession, so Refusal can tell the
  // browser to drop a cookie nobody knows.
  const std::vector<std::string_view> values = web::CookieValues(*cookies, web::kSessionCookie);
  if (values.empty()) return who;
  who.credential = Credential::kEndedSession;
  for (const std::string_view value : values) {
    if (value.empty()) continue;
    const Digest key = TokenSha256(value);
    const web::WebSession* session = sessions_.Find(key, now);
    if (session == nullptr) continue;
    // The session lasts only while its token is in the file under its name.
    const StationToken* token = service_.token(session->token);
    // A session outlives neither the removal of its token nor a rename. EndSessions also ends the
    // session's open streams.
    if (token == nullptr || token->name != session->token_name) {
      EndSessions({key});
      continue;
    }
    who.credential = Credential::kSession;
    who.token = *token;
    who.key = key;
    who.csrf = session->csrf;
    return who;
  }
  return who;
}

// Collects what the request showed and lets web::Decide judge it; status 0 means it may pass.
// Failures are counted per address and make later requests from it wait. Only a session or token
// credential puts a name in the log line.
std::optional<http::Answer> WebFront::Refusal(const http::Request& request, const Identity& who,
                                              bool tls) {
  web::RequestFacts facts;
  facts.method = request.method();
  facts.route = web::FindRoute(request.path());
  facts.credential = who.credential;
  facts.role = who.token.role;
  const std::optional<std::string_view> csrf = request.Header(web::kCsrfHeader.data());
  // Needs a session key, so a bearer-token request never has a matching CSRF header. The header is
  // compared with the session's secret through web::SameSecret.
  facts.csrf_matches = who.key && csrf && web::SameSecret(*csrf, who.csrf);
  facts.origin = web::CheckOrigin(request.Header(MHD_HTTP_HEADER_ORIGIN),
                                  request.Header(MHD_HTTP_HEADER_HOST), tls);
  facts.address_waits = failures_.Waits(request.address(), clock_.Now());
  const web::Verdict verdict = web::Decide(facts);
  if (verdict.status == 0) return std::nullopt;
  if (verdict.failure) failures_.Note(request.address(), clock_.Now());
  if (verdict.logged) {
    LogRefusal(request.address(),
               who.credential == Credential::kSession || who.credential == Credential::kToken
                   ? who.token.name
                   : std::string(),
               verdict.status, verdict.error);
  }
  http::Answer answer = Error(verdict.status, verdict.error, tls);
  // A 405 names the route's one allowed method. This happens only when the path has a route at
  // all.
  if (verdict.status == MHD_HTTP_METHOD_NOT_ALLOWED && facts.route != nullptr) {
    answer.headers.emplace_back(MHD_HTTP_HEADER_ALLOW, std::string(facts.route->method));
  }
  if (verdict.status == MHD_HTTP_UNAUTHORIZED) {
    answer.headers.emplace_back(MHD_HTTP_HEADER_WWW_AUTHENTICATE, "Bearer");
  }
  if (verdict.status == MHD_HTTP_TOO_MANY_REQUESTS) {
    // Retry-After is in whole seconds, rounded up and at least 1: 200 ms left gives 1, and 3.2 s
    // gives 4.
    const auto left = std::chrono::ceil<std::chrono::seconds>(
        failures_.WaitLeft(request.address(), clock_.Now()));
    answer.headers.emplace_back(MHD_HTTP_HEADER_RETRY_AFTER,
                                std::to_string(std::max<long long>(left.count(), 1)));
  }
  // A session's cookie the service no longer knows is forgotten by the
  // browser too.
  if (who.credential == Credential::kEndedSession) {
    answer.headers.emplace_back(MHD_HTTP_HEADER_SET_COOKIE, web::EndedSessionCookie(tls));
  }
  return answer;
}

// --- Requests ------------------------------------------------------------------------

std::optional<http::Answer> WebFront::Head(const http::Request& request, bool tls) {
  const Identity who = Identify(request);
  if (std::optional<http::Answer> refused = Refusal(request, who, tls)) return refused;
  // Dereferenced without a check: a path that gets this far must have a route.
  const web::RouteRule& route = *web::FindRoute(request.path());
  switch (route.route) {
    case Route::kPage:
    case Route::kStyle:
    case Route::kScript:
    case Route::kIcon:
      return Page(route.route, tls);
    case Route::kSession:
      return SessionAnswer(who, tls);
    case Route::kStatus: {
      http::Answer answer;
      answer.status = MHD_HTTP_OK;
      answer.body = StatusText();
      answer.content_type = kJsonType;
      AddSecurityHeaders(answer, tls, true);
      return answer;
    }
    case Route::kEvents:
      return Events(who, tls);
    case Route::kLogout:
      return Logout(who, tls);
    case Route::kJournal:
      return Journal(request, tls);
    case Route::kLogin:
    case Route::kSwitch:
    case Route::kMakeActive:
    case Route::kRadioTextEntry:
      // A nullopt tells the listener to read the body and call Body.
      return std::nullopt;  // their body decides
  }
  // Reached only for a route value that the switch above does not list.
  return Error(MHD_HTTP_NOT_FOUND, "no such page", tls);
}

http::Answer WebFront::Body(const http::Request& request, bool tls) {
  // The head was let through; who it is is asked again, as its session may
  // have ended while its body came.
  const Identity who = Identify(request);
  // Identity and refusal are checked before the size, so a request that is not allowed gets its
  // refusal and not a 413.
  if (std::optional<http::Answer> refused = Refusal(request, who, tls)) return *refused;
  if (request.too_large()) {
    return Error(MHD_HTTP_CONTENT_TOO_LARGE,
                 "the body is longer than " + std::to_string(web::kMostBody) + " bytes", tls);
  }
  const web::RouteRule& route = *web::FindRoute(request.path());
  if (route.route == Route::kLogin) return Login(request, tls);
  if (route.route == Route::kSwitch) return Switch(request, who, tls);
  if (route.route == Route::kMakeActive) return MakeActive(request, who, tls);
  if (route.route == Route::kRadioTextEntry) return EditEntry(request, who, tls);
  // A route with a body-less handler never reaches here with a body it can use.
  return Error(MHD_HTTP_BAD_REQUEST, "no body here", tls);
}

// A resource that cannot be opened breaks out of the loop and gives 404. Page files are sent with
// no-cache, so the browser checks again before each use.
http::Answer WebFront::Page(Route route, bool tls) const {
  for (const PageFile& file : kPageFiles) {
    if (file.route != route) continue;
    QFile resource(file.resource);
    if (!resource.open(QIODevice::ReadOnly)) break;
    http::Answer answer;
    answer.status = MHD_HTTP_OK;
    answer.body = resource.readAll().toStdString();
    answer.content_type = file.type;
    AddSecurityHeaders(answer, tls, false);
    return answer;
  }
  return Error(MHD_HTTP_NOT_FOUND, "no such page", tls);
}

http::Answer WebFront::Login(const http::Request& request, bool tls) {
  QJsonParseError parsed{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(request.body()), &parsed);
  // A document that is not an object gives an undefined value here, so reading it before the
  // checks below does no harm.
  const QJsonValue given = document.object().value("token");
  if (parsed.error != QJsonParseError::NoError || !document.isObject() || !given.isString() ||
      given.toString().isEmpty()) {
    return Error(MHD_HTTP_BAD_REQUEST, "the body must be {\"token\": \"...\"}", tls);
  }
  // The token is trimmed before it is hashed, so spaces pasted around it still match.
  const std::string token_text = given.toString().trimmed().toStdString();
  const StationToken* token = service_.token(TokenSha256(token_text));
  // An unknown token counts as a failure of the address and is logged without a name. The client
  // learns nothing beyond the verdict.
  if (token == nullptr) {
    const web::Verdict verdict = web::UnknownTokenAtLogin();
    failures_.Note(request.address(), clock_.Now());
    LogRefusal(request.address(), {}, verdict.status, verdict.error);
    return Error(verdict.status, verdict.error, tls);
  }
  // Only the digest of the random id is stored. The id itself exists only in the cookie, so the
  // session table alone cannot be used to sign in.
  const std::string id = RandomSecret();
  web::WebSession session;
  session.token = token->sha256;
  session.token_name = token->name;
  session.csrf = RandomSecret();
  session.address = request.address();
  const std::string csrf = session.csrf;
  // The sessions whose digests Open returns have their streams ended here.
  EndStreams(sessions_.Open(TokenSha256(id), std::move(session), clock_.Now()));
  Log(token->name + " logged in from " + request.address());
  Identity who;
  who.credential = Credential::kSession;
  who.token = *token;
  who.csrf = csrf;
  http::Answer answer = SessionAnswer(who, tls);
  answer.headers.emplace_back(
      MHD_HTTP_HEADER_SET_COOKIE,
      web::SessionCookie(id, std::chrono::hours(settings_.web_session_hours), tls));
  return answer;
}

// {"token": NAME, "role": "operator" | "monitor", "csrf": ..., "hours": N}
http::Answer WebFront::SessionAnswer(const Identity& who, bool tls) const {
  QJsonObject body;
  body["token"] = QString::fromStdString(who.token.name);
  body["role"] = QString::fromStdString(std::string(StationRoleName(who.token.role)));
  body["csrf"] = QString::fromStdString(who.csrf);
  body["hours"] = settings_.web_session_hours;
  return Json(MHD_HTTP_OK, body, tls);
}

// Without a session key, whether there was a token or nothing at all, it still answers ok and
// tells the browser to clear the cookie.
http::Answer WebFront::Logout(const Identity& who, bool tls) {
  if (who.key) {
    EndSessions({*who.key});
    Log(who.token.name + " logged out");
  }
  QJsonObject body;
  body["ok"] = true;
  http::Answer answer = Json(MHD_HTTP_OK, body, tls);
  answer.headers.emplace_back(MHD_HTTP_HEADER_SET_COOKIE, web::EndedSessionCookie(tls));
  return answer;
}

http::Answer WebFront::Events(const Identity& who, bool tls) {
  if (stopping_) return Error(MHD_HTTP_SERVICE_UNAVAILABLE, "the station service is stopping", tls);
  // A session's streams are grouped by its key, a bearer client's by its token digest. EndStreams
  // and TokensReloaded use this to find them.
  const Digest owner = who.key ? *who.key : who.token.sha256;
  // A session's oldest stream makes room for its newest (a reloaded page);
  // the service's bound in all refuses.
  std::vector<StreamEntry*> own;
  for (StreamEntry& entry : streams_) {
    if (entry.owner == owner) own.push_back(&entry);
  }
  // At the per-session limit the oldest stream is ended and the new one takes its place. The
  // service-wide bound is checked only otherwise, since that case frees a place first.
  if (own.size() >= static_cast<std::size_t>(web::kMostStreamsPerSession)) {
    own.front()->stream->End();
  } else if (streams_.size() >= static_cast<std::size_t>(web::kMostStreams)) {
    return Error(MHD_HTTP_TOO_MANY_REQUESTS,
                 "the station service keeps " + std::to_string(web::kMostStreams) +
                     " live updates open already",
                 tls);
  }
  auto stream = std::make_shared<http::Stream>();
  const std::uint64_t order = next_stream_++;
  // Streams are found by their order number, which is never reused. When the last one goes, the
  // timers stop, the line watcher detaches, and a waiting stop callback runs.
  stream->set_on_gone([this, order] {
    std::erase_if(streams_, [order](const StreamEntry& entry) { return entry.order == order; });
    if (!streams_.empty()) return;
    keep_alive_timer_.stop();
    preview_timer_.stop();
    UnwatchLine();
    if (auto done = std::exchange(after_streams_, nullptr)) {
      stop_grace_.stop();
      // Not inside the listener's turn: `done` may end the program.
      QTimer::singleShot(0, this, std::move(done));
    }
  });
  // The client tries again after 5 s when the stream breaks; the status as
  // it is now comes first.
  stream->Send("retry: 5000\n\nevent: status\ndata: " + StatusText() + "\n\n");
  streams_.push_back(StreamEntry{stream, owner, who.key.has_value(), order});
  if (!keep_alive_timer_.isActive()) keep_alive_timer_.start();
  WatchLine();
  // The preview's timer runs while someone streams.
  dirty_ = true;
  if (!push_timer_.isActive()) push_timer_.start(kWebUpdateEvery);
  http::Answer answer;
  answer.status = MHD_HTTP_OK;
  answer.content_type = "text/event-stream; charset=utf-8";
  answer.stream = stream;
  // A proxy in front must not hold the stream back.
  answer.headers.emplace_back("X-Accel-Buffering", "no");
  AddSecurityHeaders(answer, tls, true);
  return answer;
}

// The body must be exactly {"on": true} or {"on": false}; an extra key is refused. The route
// itself says which switch is meant.
http::Answer WebFront::Switch(const http::Request& request, const Identity& who, bool tls) {
  const web::RouteRule& route = *web::FindRoute(request.path());
  QJsonParseError parsed{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(request.body()), &parsed);
  const QJsonValue on = document.object().value("on");
  if (parsed.error != QJsonParseError::NoError || !document.isObject() || !on.isBool() ||
      document.object().size() != 1) {
    return Error(MHD_HTTP_BAD_REQUEST, "the body must be {\"on\": true} or {\"on\": false}", tls);
  }
  // The middle field is 0 because a switch has no page or entry index.
  const TransactionId what{route.switches, 0, on.toBool()};
  QJsonObject body;
  body["switch"] = SwitchName(route.switches);
  body["on"] = what.on;
  return RunOnLine(request, who, tls, what, LiveSwitchFrames(what.kind, what.on, kServiceCode),
                   body);
}

http::Answer WebFront::MakeActive(const http::Request& request, const Identity& who, bool tls) {
  const web::BodyRead<web::MakeActiveAsked> read = web::ReadMakeActive(BodyFieldsOf(request));
  if (!read.asked) return Error(MHD_HTTP_BAD_REQUEST, read.error, tls);
  const TransactionId what{TransactionKind::kMakeActive, read.asked->page};
  Session session;
  session.link.connect_code = kServiceCode;
  QJsonObject body;
  // Pages are counted from 0 inside and from 1 in the answer: page 2 is reported as "page": 3.
  body["page"] = read.asked->page + 1;
  return RunOnLine(request, who, tls, what, ServiceRunFrames(what, session), body);
}

// The path and body are read against the line's charset, and a text that does not fit is refused
// with 400 before anything is sent.
http::Answer WebFront::EditEntry(const http::Request& request, const Identity& who, bool tls) {
  const web::BodyRead<web::EntryEditAsked> read =
      web::ReadEntryEdit(request.path(), BodyFieldsOf(request), settings_.link.charset);
  if (!read.asked) return Error(MHD_HTTP_BAD_REQUEST, read.error, tls);
  const web::EntryEditAsked& asked = *read.asked;
  const TransactionId what{TransactionKind::kSendRadioTextEntry, asked.entry};
  // The entry alone, as `corvex-cli radiotext set N TEXT --time S` sends it.
  Session session;
  session.link.connect_code = kServiceCode;
  session.link.charset = settings_.link.charset;
  SetRadioTextEntry(session.config, asked.entry, asked.seconds, asked.text);
  QJsonObject body;
  // The index is reported from 1, like the page in MakeActive.
  body["entry"] = asked.entry + 1;
  body["time"] = asked.seconds;
  return RunOnLine(request, who, tls, what, ServiceRunFrames(what, session), body);
}

http::Answer WebFront::Journal(const http::Request& request, bool tls) {
  // The limit comes from the request's target, its query included. A bad value gives 400.
  const web::BodyRead<int> limit = web::JournalLimit(request.target());
  if (!limit.asked) return Error(MHD_HTTP_BAD_REQUEST, limit.error, tls);
  return Json(MHD_HTTP_OK, service_.journal(*limit.asked), tls);
}

// Starts a transaction on a client attached to the service and answers the request when the run
// ends, when the line client closes, or when kWebSwitchBound passes, whichever comes first. A run
// that is already done at construction is refused at once with 400.
http::Answer WebFront::RunOnLine(const http::Request& request, const Identity& who, bool tls,
                                 const TransactionId& what, std::vector<Bytes> frames,
                                 QJsonObject body) {
  if (stopping_) return Error(MHD_HTTP_SERVICE_UNAVAILABLE, "the station service is stopping", tls);
  // The run and the answer the request waits for, kept by the arbiter's
  // messages until the transaction is through.
  struct Running {
    Running(const TransactionId& run_what, std::vector<Bytes> run_frames)
        : run(run_what, std::move(run_frames)) {}
    ServiceRun run;
    ClientId id = 0;
    std::shared_ptr<http::LaterAnswer> later = std::make_shared<http::LaterAnswer>();
  };
  auto running = std::make_shared<Running>(what, std::move(frames));
  if (running->run.done()) {
    return Error(MHD_HTTP_BAD_REQUEST, running->run.reason(), tls);
  }
  // Live switches also report the switch's state as the service knows it after the run.
  const bool switched = IsLive(what);
  const auto answer = [this, running, body, tls, what, switched] {
    // Only the first of done, closed and timeout answers; the later ones return here.
    if (running->later->given()) return;
    QJsonObject reply = body;
    if (switched) {
      reply["state"] = service_.switches().value(SwitchName(what.kind));
    }
    QJsonArray notices;
    for (const std::string& notice : running->run.notices()) {
      notices.append(QString::fromStdString(notice));
    }
    reply["notices"] = notices;
    // A failed run, or one still under way when it was closed or timed out, answers 502. A refusal
    // by the line's rules answers 403.
    switch (running->run.outcome()) {
      case ServiceRun::Outcome::kOk:
        reply["result"] = "ok";
        running->later->Give(Json(MHD_HTTP_OK, reply, tls));
        return;
      case ServiceRun::Outcome::kNotAllowed:
        reply["error"] = QString::fromStdString("not allowed: " + running->run.reason());
        running->later->Give(Json(MHD_HTTP_FORBIDDEN, reply, tls));
        return;
      case ServiceRun::Outcome::kFailed:
      case ServiceRun::Outcome::kUnderWay:
        reply["error"] = QString::fromStdString(running->run.reason());
        running->later->Give(Json(MHD_HTTP_BAD_GATEWAY, reply, tls));
        return;
    }
  };
  // Each service message may give events for the client to send back. Once the run is done, the
  // client answers and detaches.
  const auto hear = [this, running, answer](const wire::ServiceMessage& message) {
    for (const ClientEvent& event : running->run.Hear(message)) service_.say(running->id, event);
    if (!running->run.done()) return;
    answer();
    // Through: the client goes, as `corvex-cli` ends.
    service_.detach(running->id);
  };
  const auto closed = [running, answer]() {
    running->run.Closed();
    answer();
  };
  // An id of 0 means the service took no new client.
  running->id = service_.attach(request.address(), who.token, hear, closed);
  if (running->id == 0) {
    return Error(MHD_HTTP_SERVICE_UNAVAILABLE, "the station service is stopping", tls);
  }
  for (const ClientEvent& event : running->run.Start()) service_.say(running->id, event);
  // The timeout closes the run itself, answers, and detaches the client, unless an answer was
  // already given.
  QTimer::singleShot(kWebSwitchBound, this, [this, running, answer]() {
    if (running->later->given()) return;
    running->run.Closed();
    answer();
    service_.detach(running->id);
  });
  // An answer that carries only `later`, which the listener completes once Give is called.
  http::Answer later;
  later.later = running->later;
  return later;
}

// --- Answers -------------------------------------------------------------------------

void WebFront::AddSecurityHeaders(http::Answer& answer, bool tls, bool api) const {
  answer.headers.emplace_back("Content-Security-Policy", kPolicy);
  answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
  answer.headers.emplace_back("Referrer-Policy", "no-referrer");
  if (tls) answer.headers.emplace_back("Strict-Transport-Security", kHsts);
  answer.headers.emplace_back(MHD_HTTP_HEADER_CACHE_CONTROL, api ? "no-store" : "no-cache");
}

http::Answer WebFront::Json(unsigned status, const QJsonObject& body, bool tls) const {
  http::Answer answer;
  answer.status = status;
  answer.body = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
  answer.content_type = kJsonType;
  AddSecurityHeaders(answer, tls, true);
  return answer;
}

http::Answer WebFront::Error(unsigned status, const std::string& message, bool tls) const {
  QJsonObject body;
  body["error"] = QString::fromStdString(message);
  return Json(status, body, tls);
}

// --- Live updates --------------------------------------------------------------------

std::string WebFront::StatusText() const {
  return QJsonDocument(service_.status()).toJson(QJsonDocument::Compact).toStdString();
}

// Coalesced: at most one update each kWebUpdateEvery, and only while
// someone streams.
void WebFront::Changed() {
  if (streams_.empty()) return;
  dirty_ = true;
  if (push_timer_.isActive()) return;
  const auto since = clock_.Now() - last_push_;
  const auto wait = since >= kWebUpdateEvery
                        ? std::chrono::milliseconds(0)
                        : std::chrono::ceil<std::chrono::milliseconds>(kWebUpdateEvery - since);
  push_timer_.start(wait);
}

void WebFront::PushStatus() {
  // dirty_ is cleared before the status is read, so a change while this call runs gets a later
  // push of its own.
  if (!dirty_ || streams_.empty()) return;
  dirty_ = false;
  last_push_ = clock_.Now();
  const QJsonObject document = service_.status();
  // What a radio shows moves on by itself: the status goes out again then.
  const qint64 until = document.value("on_air")
                           .toObject()
                           .value("radio")
                           .toObject()
                           .value("until_next_ms")
                           .toInteger();
  if (until > 0) {
    // The delay is capped at 24 hours so that it fits the timer's int milliseconds.
    preview_timer_.start(static_cast<int>(std::min<qint64>(until, 24 * 3600 * 1000)));
  } else {
    preview_timer_.stop();
  }
  std::string status = QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
  // A status identical to the last one sent is not sent again, even when dirty_ was set.
  if (status == last_status_) return;
  last_status_ = status;
  SendToStreams("event: status\ndata: " + status + "\n\n");
}

void WebFront::SendToStreams(const std::string& event) {
  // It iterates over a copy, because End() can run a stream's on_gone, which erases from streams_.
  for (const StreamEntry& entry : std::vector<StreamEntry>(streams_)) {
    // A client that takes nothing of its stream is let go of.
    if (entry.stream->waiting() > kMostStreamWaiting) {
      entry.stream->End();
      continue;
    }
    entry.stream->Send(event);
  }
}

void WebFront::KeepAlive() {
  // Sessions that expired meanwhile end here, their streams with them.
  EndStreams(sessions_.Expire(clock_.Now()));
  // A line starting with ':' is a comment in server-sent events: it keeps proxies and the
  // connection from idling out, and the page ignores it.
  SendToStreams(": keep-alive\n\n");
}

void WebFront::WatchLine() {
  // At most one watcher, and none once a stop has begun.
  if (watcher_ != 0 || stopping_) return;
  // The service's own watcher, in the monitor's role: it may look, never
  // send.
  StationToken token;
  token.name = "line-monitor";
  token.role = StationRole::kMonitor;
  watcher_ = service_.attach(
      "page", token,
      [this](const wire::ServiceMessage& message) {
        if (const auto* line = std::get_if<wire::LineEvent>(&message)) {
          SendToStreams(LineEventText(*line));
        }
      },
      [this, generation = ++watch_generation_] {
        // A watcher ended before a newer one began is no longer the one.
        if (generation == watch_generation_) watcher_ = 0;
      });
  // The watch request is sent only if the attach gave an id.
  if (watcher_ != 0) service_.say(watcher_, WatchAsked{});
}

void WebFront::UnwatchLine() {
  if (const ClientId id = std::exchange(watcher_, 0); id != 0) service_.detach(id);
}

// Only session streams are ended here; a bearer client's stream is keyed by its token digest and
// is handled in TokensReloaded.
void WebFront::EndStreams(const std::vector<Digest>& owners) {
  for (const StreamEntry& entry : std::vector<StreamEntry>(streams_)) {
    if (entry.session && std::find(owners.begin(), owners.end(), entry.owner) != owners.end()) {
      entry.stream->End();
    }
  }
}

void WebFront::EndSessions(const std::vector<Digest>& keys) {
  for (const Digest& key : keys) sessions_.End(key);
  EndStreams(keys);
}

// A session ends when its token is gone or now has another name. A bearer client's stream ends
// when its digest is no longer in the file. Names are sorted and deduplicated, so each gets one
// log line however many sessions it had.
void WebFront::TokensReloaded() {
  std::vector<std::string> names;
  const std::vector<Digest> ended = sessions_.EndWhere([&](const web::WebSession& session) {
    const StationToken* token = service_.token(session.token);
    const bool ends = token == nullptr || token->name != session.token_name;
    if (ends) names.push_back(session.token_name);
    return ends;
  });
  EndStreams(ended);
  // A script's stream ends with its token too.
  for (const StreamEntry& entry : std::vector<StreamEntry>(streams_)) {
    if (!entry.session && service_.token(entry.owner) == nullptr) entry.stream->End();
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) {
    Log("the sessions of the token " + name + " ended: it was removed");
  }
}

void WebFront::Stopping() {
  // From here Events and RunOnLine answer 503 and WatchLine does nothing. Ending the streams lets
  // on_gone run a callback left by AfterStreams.
  stopping_ = true;
  preview_timer_.stop();
  UnwatchLine();
  for (const StreamEntry& entry : std::vector<StreamEntry>(streams_)) entry.stream->End();
}

// Runs `done` at once when no stream is open. Otherwise it runs after the last stream is gone or
// after kWebStopGrace, whichever comes first, and only once.
void WebFront::AfterStreams(std::function<void()> done) {
  if (streams_.empty()) {
    done();
    return;
  }
  after_streams_ = std::move(done);
  stop_grace_.start(kWebStopGrace);
}

// --- The log -------------------------------------------------------------------------

void WebFront::LogRefusal(const std::string& address, const std::string& token_name,
                          unsigned status, const std::string& reason) {
  // The key leaves out the token name, so refusals that differ only in their token share one
  // count, and the line stored last gives their text.
  const std::string line = "refused " + address +
                           (token_name.empty() ? std::string() : " (token " + token_name + ")") +
                           ": " + reason + " (" + std::to_string(status) + ")";
  const std::string key = address + " " + std::to_string(status) + " " + reason;
  refusal_lines_[key] = line;
  // A line that Note says is due is written now with its count. The rest wait for WriteLogLines.
  if (const std::optional<LogLimit::Line> due = refusals_.Note(key, clock_.Now())) {
    Log(CountedLine(line, *due));
  }
  WriteLogLines();
}

void WebFront::WriteLogLines() {
  const MonoTime now = clock_.Now();
  // Writes each key whose count is due, then sets the timer for the next one. A time already past
  // waits 0 ms.
  for (const LogLimit::Line& line : refusals_.Due(now)) {
    if (const auto found = refusal_lines_.find(line.key); found != refusal_lines_.end()) {
      Log(CountedLine(found->second, line));
    }
  }
  // Lines of keys the limit forgot are of no use any more.
  if (refusal_lines_.size() > kMostLoggedKeys) refusal_lines_.clear();
  const std::optional<LogLimit::Time> next = refusals_.NextDue();
  if (!next) {
    log_timer_.stop();
    return;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
  log_timer_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
}

}  // namespace corvex::station
