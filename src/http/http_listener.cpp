#include "http/http_listener.h"

#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "core/station/station_tokens.h"
#include "station_client/token_hash.h"

namespace corvex::http {

namespace {

// What the listener holds at most (Listener::Limits, whose defaults fit a
// playout system and a Prometheus server). A connection is admitted once it
// shows a valid token (or, on a listener without one, once a request of it
// shows what its handler takes: every request, unless credentials are
// set). Until then it is pending, and the pending ones have a small budget
// of their own: beyond it the oldest of them is closed, so that slow
// clients without the token can neither fill the listener nor keep a new
// one out. The library's own bounds are both budgets, and room for pending
// connections already shut down that the library closes at its next turn:
// beyond the bound in all a new connection waits to be accepted; beyond the
// one per address it is closed.
constexpr unsigned kShutDownRoom = 16;
constexpr unsigned kShutDownRoomPerAddress = 4;
constexpr std::size_t kHeaderMemory = 16 * 1024;  // request line and headers; 431 beyond

// The lines a client can cause at will come at most once a minute (per
// address for a refused token); the addresses counted are bounded.
constexpr std::chrono::seconds kLogWindow{60};
constexpr std::size_t kMaxLoggedAddresses = 32;
constexpr const char* kOtherAddresses = "other addresses";
constexpr const char* kRefusedToken = "refused an http request: no valid token";
constexpr const char* kFull = "too many http connections without a valid token: closed the oldest";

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

std::optional<std::string_view> Request::Header(const char* name) const {
  const char* value = MHD_lookup_connection_value(connection_, MHD_HEADER_KIND, name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

Answer TextAnswer(unsigned status, const std::string& text,
                  std::vector<std::pair<std::string, std::string>> headers) {
  Answer answer;
  answer.status = status;
  if (!text.empty()) {
    answer.body = text + "\n";
    answer.content_type = "text/plain; charset=utf-8";
  }
  answer.headers = std::move(headers);
  return answer;
}

// One request: the raw target (the library hands the handler the decoded
// path only, and a query must be read strictly), then the body as it comes.
struct RequestState {
  Request request;
  bool started = false;
  std::shared_ptr<LaterAnswer> later;  // the answer the request waits for
};

struct Listener::Peer {
  MHD_Connection* connection = nullptr;
  std::string address;    // the client's, as the log shows it
  bool admitted = false;  // showed a valid token, or sent a request where none is needed
  bool dropped = false;   // shut down to make room; the library closes it at its next turn
};

struct Listener::Callbacks {
  static void* OnUri(void*, const char* uri, MHD_Connection*) {
    auto* state = new RequestState;
    state->request.target_ = uri != nullptr ? uri : "";
    return state;
  }

  static void OnCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    auto* current = static_cast<RequestState*>(*state);
    if (current != nullptr && current->later) {
      current->later->listener_ = nullptr;
      current->later->connection_ = nullptr;
    }
    delete current;
    *state = nullptr;
  }

  // A stream's body, as the client takes it: what waits, else the
  // connection leaves the loop until more is sent or the stream ends.
  static ssize_t OnStreamRead(void* cls, uint64_t, char* buffer, size_t most) {
    Stream& stream = **static_cast<std::shared_ptr<Stream>*>(cls);
    if (!stream.pending_.empty()) {
      const std::size_t size = std::min(most, stream.pending_.size());
      std::memcpy(buffer, stream.pending_.data(), size);
      stream.pending_.erase(0, size);
      return static_cast<ssize_t>(size);
    }
    if (stream.ended_ || stream.listener_ == nullptr) return MHD_CONTENT_READER_END_OF_STREAM;
    stream.suspended_ = true;
    stream.listener_->suspended_.push_back(stream.connection_);
    MHD_suspend_connection(stream.connection_);
    return 0;
  }

  static void OnStreamGone(void* cls) {
    auto* held = static_cast<std::shared_ptr<Stream>*>(cls);
    Stream& stream = **held;
    stream.gone_ = true;
    stream.listener_ = nullptr;
    stream.connection_ = nullptr;
    if (auto on_gone = std::exchange(stream.on_gone_, nullptr)) on_gone();
    delete held;
  }

  // Sends `answer`, or has the request wait for its later answer, or starts
  // its stream.
  static MHD_Result Respond(Listener& listener, MHD_Connection* connection, RequestState& current,
                            const Answer& answer) {
    if (answer.later) {
      LaterAnswer& later = *answer.later;
      if (later.answer_) return Queue(connection, *later.answer_);  // given at once
      later.listener_ = &listener;
      later.listener_alive_ = listener.alive_;
      later.connection_ = connection;
      current.later = answer.later;
      listener.suspended_.push_back(connection);
      MHD_suspend_connection(connection);
      return MHD_YES;
    }
    if (answer.stream) return QueueStream(listener, connection, answer);
    return Queue(connection, answer);
  }

  static MHD_Result QueueStream(Listener& listener, MHD_Connection* connection,
                                const Answer& answer) {
    auto* held = new std::shared_ptr<Stream>(answer.stream);
    (*held)->listener_ = &listener;
    (*held)->listener_alive_ = listener.alive_;
    (*held)->connection_ = connection;
    MHD_Response* response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096,
                                                               &OnStreamRead, held, &OnStreamGone);
    if (response == nullptr) {
      OnStreamGone(held);
      return MHD_NO;
    }
    // A stream has no body yet, but its type all the same.
    return QueueWithHeaders(connection, response, answer, true);
  }

  static void OnConnection(void* self, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode code) {
    auto& listener = *static_cast<Listener*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      listener.Opened(connection, context);
    } else {
      listener.Closed(*context);
      *context = nullptr;
    }
  }

  static MHD_Result Queue(MHD_Connection* connection, const Answer& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(
        answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    return QueueWithHeaders(connection, response, answer, !answer.body.empty());
  }

  // The answer's status and headers (its type where `typed`) on `response`,
  // queued; the response is the connection's from then on.
  static MHD_Result QueueWithHeaders(MHD_Connection* connection, MHD_Response* response,
                                     const Answer& answer, bool typed) {
    if (typed && !answer.content_type.empty()) {
      MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.content_type.c_str());
    }
    for (const auto& [name, value] : answer.headers) {
      MHD_add_response_header(response, name.c_str(), value.c_str());
    }
    const MHD_Result queued = MHD_queue_response(connection, answer.status, response);
    MHD_destroy_response(response);
    return queued;
  }

  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url,
                              const char* method, const char*, const char* upload_data,
                              std::size_t* upload_data_size, void** state) {
    auto& listener = *static_cast<Listener*>(self);
    auto& current = *static_cast<RequestState*>(*state);
    Request& request = current.request;
    // Back from its wait: the later answer has come.
    if (current.later) {
      if (current.later->answer_) return Queue(connection, *current.later->answer_);
      return MHD_NO;
    }
    if (!current.started) {
      current.started = true;
      request.connection_ = connection;
      request.path_ = url != nullptr ? url : "";
      request.method_ = method != nullptr ? method : "";
      if (const MHD_ConnectionInfo* info =
              MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
          info != nullptr && info->socket_context != nullptr) {
        request.address_ = static_cast<const Peer*>(info->socket_context)->address;
      }
      // The headers are in: a refused request's body is never read.
      if (!listener.Authorized(connection)) {
        listener.NoteRefusal(connection);
        return Queue(connection, TextAnswer(MHD_HTTP_UNAUTHORIZED, "a valid token is needed",
                                            {{MHD_HTTP_HEADER_WWW_AUTHENTICATE, "Bearer"}}));
      }
      if (!listener.credentials_ || listener.credentials_(request)) listener.Admit(connection);
      if (const std::optional<Answer> answer = listener.head_(request)) {
        return Respond(listener, connection, current, *answer);
      }
      return MHD_YES;
    }
    if (*upload_data_size > 0) {
      const std::size_t room =
          listener.most_body_ - std::min(listener.most_body_, request.body_.size());
      if (*upload_data_size > room) request.too_large_ = true;
      if (!request.too_large_) request.body_.append(upload_data, *upload_data_size);
      *upload_data_size = 0;
      return MHD_YES;
    }
    return Respond(listener, connection, current, listener.body_(request));
  }
};

Listener::Listener(HeadFn head, BodyFn body, LogFn log, std::size_t most_body)
    : Listener(std::move(head), std::move(body), std::move(log), most_body, Limits{}) {}

Listener::Listener(HeadFn head, BodyFn body, LogFn log, std::size_t most_body, Limits limits)
    : head_(std::move(head)),
      body_(std::move(body)),
      log_(std::move(log)),
      most_body_(most_body),
      limits_(limits),
      refusals_(kMaxLoggedAddresses, kLogWindow, kOtherAddresses),
      full_(1, kLogWindow, kOtherAddresses) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Run(); });
  log_timer_.setSingleShot(true);
  QObject::connect(&log_timer_, &QTimer::timeout, [this] { WriteLogLines(); });
}

Listener::~Listener() {
  alive_.reset();
  notifier_.reset();
  // The library stops only with no connection out of its loop: the waiting
  // ones are taken back, and their answers and streams go nowhere.
  for (MHD_Connection* connection : std::exchange(suspended_, {})) {
    MHD_resume_connection(connection);
  }
  if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
  // What was held back is not lost when the program stops.
  for (const LogLimit::Line& line : refusals_.Rest()) log_(LimitedLine(kRefusedToken, line), true);
  for (const LogLimit::Line& line : full_.Rest()) log_(LimitedLine(kFull, line), true);
}

void Listener::Opened(MHD_Connection* connection, void** context) {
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

void Listener::Closed(void* context) {
  std::erase_if(peers_,
                [context](const std::unique_ptr<Peer>& peer) { return peer.get() == context; });
}

// The newest connection is pending: the oldest pending ones beyond the
// budget of its address, then beyond the budget in all, are shut down. The
// newest goes last, so that a client that sends its request at once is
// heard even while others crowd in.
void Listener::MakeRoom(const Peer& newest) {
  for (const bool same_address : {true, false}) {
    const std::size_t budget = same_address ? limits_.pending_per_address : limits_.pending;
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
void Listener::Drop(Peer& peer) {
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

void Listener::Admit(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  auto* peer = info != nullptr ? static_cast<Peer*>(info->socket_context) : nullptr;
  if (peer == nullptr || peer->admitted) return;
  peer->admitted = true;
  MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, limits_.request_seconds);
}

void Listener::NoteRefusal(MHD_Connection* connection) {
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
void Listener::WriteLogLines() {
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

bool Listener::Authorized(MHD_Connection* connection) const {
  if (!tokens_) return true;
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
  return tokens_(TokenSha256(given));
}

Listener::Start Listener::Listen(const QHostAddress& address, quint16 port,
                                 const std::string& cert_pem, const std::string& key_pem,
                                 TokenCheck tokens, std::string& error) {
  cert_pem_ = cert_pem;
  key_pem_ = key_pem;
  tokens_ = std::move(tokens);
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
      {MHD_OPTION_CONNECTION_LIMIT, limits_.admitted + limits_.pending + kShutDownRoom, nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT,
       limits_.admitted_per_address + limits_.pending_per_address + kShutDownRoomPerAddress,
       nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, limits_.pending_seconds, nullptr},
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(kHeaderMemory), nullptr},
      {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Callbacks::OnUri), this},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::OnCompleted), this},
      {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::OnConnection), this},
  };
  // Later answers and streams wait out of the loop; the library's own
  // event descriptor, in its epoll set, wakes the loop when one goes on.
  unsigned flags = MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
  if (v6) flags |= MHD_USE_IPv6;
  if (!cert_pem_.empty()) {
    flags |= MHD_USE_TLS;
    options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, cert_pem_.data()});
    options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, key_pem_.data()});
  }
  options.push_back({MHD_OPTION_END, 0, nullptr});
  daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &Callbacks::OnRequest, this,
                             MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
  if (daemon_ == nullptr) {
    ::close(fd);
    error = cert_pem_.empty() ? "the HTTP server did not start"
                              : "the certificate or key cannot be used";
    return Start::kCannotServe;
  }
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  notifier_ = std::make_unique<QSocketNotifier>(info->epoll_fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Run(); });
  return Start::kOk;
}

void Listener::Resume(MHD_Connection* connection) {
  const auto found = std::find(suspended_.begin(), suspended_.end(), connection);
  if (found == suspended_.end()) return;
  suspended_.erase(found);
  MHD_resume_connection(connection);
  // Inside the server's turn (a handler ended a stream), the turn's own
  // end would put the wake-up off to the server's next time-out.
  resumed_ = true;
  if (!running_) timer_.start(0);
}

void LaterAnswer::Give(Answer answer) {
  if (given_) return;
  given_ = true;
  answer_ = std::make_unique<Answer>(std::move(answer));
  if (listener_ != nullptr && connection_ != nullptr && !listener_alive_.expired()) {
    listener_->Resume(connection_);
  }
}

void Stream::Send(std::string_view bytes) {
  if (ended_ || gone_) return;
  pending_.append(bytes);
  Wake();
}

void Stream::End() {
  if (ended_ || gone_) return;
  ended_ = true;
  Wake();
}

void Stream::Wake() {
  if (!suspended_ || listener_ == nullptr || listener_alive_.expired()) return;
  suspended_ = false;
  listener_->Resume(connection_);
}

// One turn of the server; then a wake-up for what it has to do without an
// event (a connection's time-out, data a TLS session already holds). Idle,
// nothing wakes it.
void Listener::Run() {
  resumed_ = false;
  running_ = true;
  MHD_run(daemon_);
  running_ = false;
  if (resumed_) {
    timer_.start(0);
    return;
  }
  MHD_UNSIGNED_LONG_LONG wait = 0;
  if (MHD_get_timeout(daemon_, &wait) == MHD_YES) {
    timer_.start(static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(wait, INT_MAX)));
  } else {
    timer_.stop();
  }
}

}  // namespace corvex::http
