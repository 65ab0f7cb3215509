#include "cli/feed/feed_http.h"

#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include "cli/feed/feed_text.h"
#include "core/station/station_tokens.h"
#include "station_client/token_hash.h"

namespace corvex::cli {

namespace {

// What the listener holds at most: a playout system sends a line or two a
// track, so these bound a misbehaving or hostile client, not a real one.
// A connection is admitted once it shows a valid token (or, on a listener
// without one, once its request is in). Until then it is pending, and the
// pending ones have a small budget of their own: beyond it the oldest of
// them is closed, so that slow clients without the token can neither fill
// the listener nor keep a new one out.
constexpr unsigned kMaxAdmitted = 16;  // the room always left for admitted connections
constexpr unsigned kMaxAdmittedPerAddress = 8;
constexpr unsigned kMaxPending = 16;
constexpr unsigned kMaxPendingPerAddress = 4;
// The library's own bounds: both budgets, and room for pending connections
// already shut down that the library closes at its next turn. Beyond the
// bound in all a new connection waits to be accepted; beyond the one per
// address it is closed.
constexpr unsigned kMaxConnections = kMaxAdmitted + kMaxPending + 16;
constexpr unsigned kMaxConnectionsPerAddress = kMaxAdmittedPerAddress + kMaxPendingPerAddress + 4;
constexpr unsigned kPendingSeconds = 3;           // idle time before a pending connection is closed
constexpr unsigned kRequestSeconds = 10;          // idle time before an admitted one is
constexpr std::size_t kHeaderMemory = 16 * 1024;  // request line and headers; 431 beyond

// The lines a client can cause at will come at most once a minute (per
// address for a refused token); the addresses counted are bounded.
constexpr std::chrono::seconds kLogWindow{60};
constexpr std::size_t kMaxLoggedAddresses = 32;
constexpr const char* kOtherAddresses = "other addresses";
constexpr const char* kRefusedToken = "refused an http request: no valid token";
constexpr const char* kFull = "too many http connections without a valid token: closed the oldest";

constexpr const char* kPath = "/nowplaying";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  json += '"';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A message the feed can use: it parses and some field holds text.
bool Usable(std::string_view raw) {
  const feed::Message message = feed::ParseMessage(raw);
  return message.valid &&
         std::any_of(message.fields.begin(), message.fields.end(),
                     [](const auto& field) { return !feed::CleanText(field.second).empty(); });
}

// "TEXT (from KEY)" as it happens, then "TEXT (from KEY, 37 times in the
// last minute)" for the ones held back; without a key, the count alone.
std::string LimitedLine(std::string_view text, const LogLimit::Line& line) {
  std::string detail = line.key.empty() ? "" : "from " + line.key;
  if (!line.first) {
    if (!detail.empty()) detail += ", ";
    detail +=
        std::to_string(line.count) + (line.count == 1 ? " time" : " times") + " in the last minute";
  }
  return detail.empty() ? std::string(text) : std::string(text) + " (" + detail + ")";
}

std::string BindReason(int error) {
  switch (error) {
    case EADDRINUSE:
      return "address in use";
    case EADDRNOTAVAIL:
      return "address not available";
    case EACCES:
      return "permission denied";
    default:
      return Lower(std::strerror(error));
  }
}

}  // namespace

std::optional<std::string> FormToJson(std::string_view form) {
  // The last of a repeated key wins, as the feed's other messages do.
  std::map<std::string, std::string> fields;
  std::vector<std::string> order;
  while (!form.empty()) {
    const std::size_t amp = form.find('&');
    const std::string_view pair = form.substr(0, amp);
    form = amp == std::string_view::npos ? std::string_view() : form.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::optional<std::string> key = Unescape(pair.substr(0, eq));
    const std::optional<std::string> value =
        Unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    if (key->empty()) continue;
    if (!fields.contains(*key)) order.push_back(*key);
    fields[*key] = *value;
  }
  std::string json = "{";
  for (const std::string& key : order) {
    if (json.size() > 1) json += ',';
    AppendJsonString(json, key);
    json += ':';
    AppendJsonString(json, fields[key]);
  }
  return json + "}";
}

// One request: the raw target (the library hands the handler the decoded
// path only, and the query must be read strictly), then the body as it
// comes, never more of it than a message may hold.
struct HttpRequestState {
  std::string uri;
  std::string body;
  std::string content_type;  // the media type, lower case
  bool started = false;
  bool too_large = false;
};

struct HttpInput::Callbacks {
  static void* OnUri(void*, const char* uri, MHD_Connection*) {
    auto* request = new HttpRequestState;
    request->uri = uri != nullptr ? uri : "";
    return request;
  }

  static void OnCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<HttpRequestState*>(*state);
    *state = nullptr;
  }

  static void OnConnection(void* self, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode code) {
    auto& input = *static_cast<HttpInput*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      input.Opened(connection, context);
    } else {
      input.Closed(*context);
      *context = nullptr;
    }
  }

  static MHD_Result Answer(MHD_Connection* connection, unsigned status, const std::string& text,
                           const std::vector<std::pair<const char*, const char*>>& headers = {}) {
    const std::string body = text.empty() ? text : text + "\n";
    MHD_Response* response = MHD_create_response_from_buffer(
        body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    if (!body.empty()) {
      MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    }
    for (const auto& [name, value] : headers) MHD_add_response_header(response, name, value);
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
  }

  // A message refused for what it holds: the client hears why, and so does
  // the feed's log (the playout system's own log is often out of sight).
  static MHD_Result Refuse(HttpInput& input, MHD_Connection* connection, unsigned status,
                           const std::string& reason) {
    input.log_("ignored a message from http: " + reason, false);
    return Answer(connection, status, reason);
  }

  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url,
                              const char* method, const char*, const char* upload_data,
                              std::size_t* upload_data_size, void** state) {
    auto& input = *static_cast<HttpInput*>(self);
    auto& request = *static_cast<HttpRequestState*>(*state);
    if (!request.started) {
      request.started = true;
      return Begin(input, connection, request, url, method);
    }
    if (*upload_data_size > 0) {
      const std::size_t room =
          feed::kMaxMessageBytes - std::min(feed::kMaxMessageBytes, request.body.size());
      if (*upload_data_size > room) request.too_large = true;
      if (!request.too_large) request.body.append(upload_data, *upload_data_size);
      *upload_data_size = 0;
      return MHD_YES;
    }
    return End(input, connection, request, method);
  }

  // The headers are in: everything that needs no body is decided here, so
  // that a refused request's body is never read.
  static MHD_Result Begin(HttpInput& input, MHD_Connection* connection, HttpRequestState& request,
                          const char* url, const char* method) {
    if (!input.Authorized(connection)) {
      input.NoteRefusal(connection);
      return Answer(connection, MHD_HTTP_UNAUTHORIZED, "a valid token is needed",
                    {{MHD_HTTP_HEADER_WWW_AUTHENTICATE, "Bearer"}});
    }
    input.Admit(connection);
    if (std::strcmp(url, kPath) != 0) {
      return Answer(connection, MHD_HTTP_NOT_FOUND, std::string("no such path: use ") + kPath);
    }
    const bool get = std::strcmp(method, MHD_HTTP_METHOD_GET) == 0;
    const bool post = std::strcmp(method, MHD_HTTP_METHOD_POST) == 0;
    if (!get && !post) {
      return Answer(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "use GET or POST",
                    {{MHD_HTTP_HEADER_ALLOW, "GET, POST"}});
    }
    if (const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                                         MHD_HTTP_HEADER_CONTENT_LENGTH);
        length != nullptr && std::strtoull(length, nullptr, 10) > feed::kMaxMessageBytes) {
      return Refuse(input, connection, MHD_HTTP_CONTENT_TOO_LARGE, "the message is too large");
    }
    if (post) {
      const char* type =
          MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
      const std::string_view full = type != nullptr ? type : "";
      request.content_type = Lower(Trimmed(full.substr(0, full.find(';'))));
      if (request.content_type != "application/json" &&
          request.content_type != "application/x-www-form-urlencoded" &&
          request.content_type != "text/plain") {
        return Refuse(input, connection, MHD_HTTP_UNSUPPORTED_MEDIA_TYPE,
                      "the content type must be application/json, "
                      "application/x-www-form-urlencoded or text/plain");
      }
    }
    return MHD_YES;
  }

  static MHD_Result End(HttpInput& input, MHD_Connection* connection, HttpRequestState& request,
                        const char* method) {
    if (request.too_large) {
      return Refuse(input, connection, MHD_HTTP_CONTENT_TOO_LARGE, "the message is too large");
    }
    std::string raw;
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) == 0) {
      const std::size_t query = request.uri.find('?');
      const std::optional<std::string> json =
          FormToJson(query == std::string::npos ? std::string_view()
                                                : std::string_view(request.uri).substr(query + 1));
      if (!json) return Refuse(input, connection, MHD_HTTP_BAD_REQUEST, "bad percent-encoding");
      raw = *json;
    } else if (request.content_type == "application/x-www-form-urlencoded") {
      const std::optional<std::string> json = FormToJson(request.body);
      if (!json) return Refuse(input, connection, MHD_HTTP_BAD_REQUEST, "bad percent-encoding");
      raw = *json;
    } else if (request.content_type == "application/json") {
      const std::string_view body = Trimmed(request.body);
      if (body.empty() || body.front() != '{' || !feed::ParseMessage(body).valid) {
        return Refuse(input, connection, MHD_HTTP_BAD_REQUEST, "not a valid JSON object");
      }
      raw = request.body;
    } else {
      raw = request.body;
    }
    if (!Usable(raw))
      return Refuse(input, connection, MHD_HTTP_BAD_REQUEST, "no text in the message");
    input.offer_(raw, "http");
    return Answer(connection, MHD_HTTP_NO_CONTENT, "");
  }
};

struct HttpInput::Peer {
  MHD_Connection* connection = nullptr;
  std::string address;    // the client's, as the log shows it
  bool admitted = false;  // showed a valid token, or sent a request where none is needed
  bool dropped = false;   // shut down to make room; the library closes it at its next turn
};

HttpInput::HttpInput(OfferFn offer, LogFn log)
    : offer_(std::move(offer)),
      log_(std::move(log)),
      refusals_(kMaxLoggedAddresses, kLogWindow, kOtherAddresses),
      full_(1, kLogWindow, kOtherAddresses) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Run(); });
  log_timer_.setSingleShot(true);
  QObject::connect(&log_timer_, &QTimer::timeout, [this] { WriteLogLines(); });
}

HttpInput::~HttpInput() {
  notifier_.reset();
  if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
  // What was held back is not lost when the feed stops.
  for (const LogLimit::Line& line : refusals_.Rest()) log_(LimitedLine(kRefusedToken, line), true);
  for (const LogLimit::Line& line : full_.Rest()) log_(LimitedLine(kFull, line), true);
}

void HttpInput::Opened(MHD_Connection* connection, void** context) {
  auto peer = std::make_unique<Peer>();
  peer->connection = connection;
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  peer->address = info != nullptr && info->client_addr != nullptr
                      ? QHostAddress(info->client_addr).toString().toStdString()
                      : "an unknown address";
  *context = peer.get();
  peers_.push_back(std::move(peer));
  MakeRoom(*peers_.back());
}

void HttpInput::Closed(void* context) {
  std::erase_if(peers_,
                [context](const std::unique_ptr<Peer>& peer) { return peer.get() == context; });
}

// The newest connection is pending: the oldest pending ones beyond the
// budget of its address, then beyond the budget in all, are shut down. The
// newest goes last, so that a client that sends its request at once is
// heard even while others crowd in.
void HttpInput::MakeRoom(const Peer& newest) {
  for (const bool same_address : {true, false}) {
    const std::size_t budget = same_address ? kMaxPendingPerAddress : kMaxPending;
    std::vector<Peer*> pending;
    for (const std::unique_ptr<Peer>& peer : peers_) {
      if (!peer->admitted && !peer->dropped && (!same_address || peer->address == newest.address)) {
        pending.push_back(peer.get());
      }
    }
    for (std::size_t i = 0; pending.size() - i > budget; ++i) Drop(*pending[i]);
  }
}

// The library has no call that closes a connection at once: its socket is
// shut down, and the library sees the end at its next turn.
void HttpInput::Drop(Peer& peer) {
  peer.dropped = true;
  if (const MHD_ConnectionInfo* info =
          MHD_get_connection_info(peer.connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      info != nullptr) {
    ::shutdown(info->connect_fd, SHUT_RDWR);
  }
  if (const std::optional<LogLimit::Line> line =
          full_.Note(std::string(), std::chrono::steady_clock::now())) {
    log_(LimitedLine(kFull, *line), true);
  }
  WriteLogLines();
}

void HttpInput::Admit(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  auto* peer = info != nullptr ? static_cast<Peer*>(info->socket_context) : nullptr;
  if (peer == nullptr || peer->admitted) return;
  peer->admitted = true;
  MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, kRequestSeconds);
}

void HttpInput::NoteRefusal(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  const auto* peer = info != nullptr ? static_cast<const Peer*>(info->socket_context) : nullptr;
  const std::string address = peer != nullptr ? peer->address : "an unknown address";
  if (const std::optional<LogLimit::Line> line =
          refusals_.Note(address, std::chrono::steady_clock::now())) {
    log_(LimitedLine(kRefusedToken, *line), true);
  }
  WriteLogLines();
}

// The lines of the windows that have ended, and a wake-up for the next end.
void HttpInput::WriteLogLines() {
  const auto now = std::chrono::steady_clock::now();
  for (const LogLimit::Line& line : refusals_.Due(now))
    log_(LimitedLine(kRefusedToken, line), true);
  for (const LogLimit::Line& line : full_.Due(now)) log_(LimitedLine(kFull, line), true);
  std::optional<LogLimit::Time> next = refusals_.NextDue();
  if (const std::optional<LogLimit::Time> other = full_.NextDue();
      other && (!next || *other < *next)) {
    next = other;
  }
  if (!next) {
    log_timer_.stop();
    return;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now);
  log_timer_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
}

bool HttpInput::Authorized(MHD_Connection* connection) const {
  if (wanted_.empty()) return true;
  const char* header =
      MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION);
  std::string_view given = header != nullptr ? Trimmed(header) : std::string_view();
  constexpr std::string_view kScheme = "bearer ";
  if (given.size() < kScheme.size() || Lower(given.substr(0, kScheme.size())) != kScheme) {
    return false;
  }
  given = Trimmed(given.substr(kScheme.size()));
  // The hashes are compared, every byte of them: the time taken says nothing
  // of how much of a wrong token was right, nor of the token's length.
  return FindToken(wanted_, TokenSha256(given)) != nullptr;
}

HttpInput::Start HttpInput::Listen(const QHostAddress& address, quint16 port,
                                   const HttpSecurity& security, std::string& error) {
  security_ = security;
  // Only the token's hash is kept: requests are compared with it.
  wanted_.clear();
  if (!security_.token.empty()) {
    wanted_.push_back({"feed", StationRole::kOperator, TokenSha256(security_.token)});
    security_.token.clear();
  }
  // The socket is bound here rather than by the library, so that a failure
  // can say why (the library only says that it failed).
  const bool v6 = address.protocol() == QAbstractSocket::IPv6Protocol;
  const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = BindReason(errno);
    return Start::kCannotBind;
  }
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_storage storage{};
  socklen_t length = 0;
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    std::memcpy(&in6->sin6_addr, bytes.c, sizeof bytes.c);
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    length = sizeof(sockaddr_in6);
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(port);
    in4->sin_addr.s_addr = htonl(address.toIPv4Address());
    length = sizeof(sockaddr_in);
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
    error = BindReason(errno);
    ::close(fd);
    return Start::kCannotBind;
  }
  // The port bound: the one asked, or the system's choice for port 0.
  port_ = ntohs(v6 ? reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port
                   : reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);

  std::vector<MHD_OptionItem> options = {
      {MHD_OPTION_LISTEN_SOCKET, fd, nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, kMaxConnections, nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT, kMaxConnectionsPerAddress, nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, kPendingSeconds, nullptr},
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(kHeaderMemory), nullptr},
      {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Callbacks::OnUri), this},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::OnCompleted), this},
      {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::OnConnection), this},
  };
  unsigned flags = MHD_USE_EPOLL;
  if (v6) flags |= MHD_USE_IPv6;
  if (!security_.cert_pem.empty()) {
    flags |= MHD_USE_TLS;
    options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, security_.cert_pem.data()});
    options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, security_.key_pem.data()});
  }
  options.push_back({MHD_OPTION_END, 0, nullptr});
  daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &Callbacks::OnRequest, this,
                             MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
  if (daemon_ == nullptr) {
    ::close(fd);
    error = security_.cert_pem.empty() ? "the HTTP server did not start"
                                       : "the certificate or key cannot be used";
    return Start::kCannotServe;
  }
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  notifier_ = std::make_unique<QSocketNotifier>(info->epoll_fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Run(); });
  return Start::kOk;
}

// One turn of the server; then a wake-up for what it has to do without an
// event (a connection's time-out, data a TLS session already holds). Idle,
// nothing wakes it.
void HttpInput::Run() {
  MHD_run(daemon_);
  MHD_UNSIGNED_LONG_LONG wait = 0;
  if (MHD_get_timeout(daemon_, &wait) == MHD_YES) {
    timer_.start(static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(wait, INT_MAX)));
  } else {
    timer_.stop();
  }
}

}  // namespace corvex::cli
