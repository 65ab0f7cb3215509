// corvex-encoder-sim: a Tesselink encoder on a pseudo-terminal, or behind a
// TCP port as a serial device server in raw TCP mode offers it, for tests and
// demonstrations without the hardware.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "encoder.h"
#include "encoder_state.h"
#include "framer.h"
#include "options.h"

namespace corvex::sim {
namespace {

constexpr std::chrono::milliseconds kIdleDrop{500};
constexpr std::uint8_t kStrayByte = 0x55;
constexpr int kExitStatusFault = 3;

// Set by the signal handlers; each also writes one byte into the wake pipe so
// that poll() returns at once.
volatile sig_atomic_t g_terminate = 0;
volatile sig_atomic_t g_save_requested = 0;
int g_wake_pipe[2] = {-1, -1};

void OnSignal(int signal_number) {
  const int saved_errno = errno;
  if (signal_number == SIGUSR1) {
    g_save_requested = 1;
  } else {
    g_terminate = 1;
  }
  const char byte = 0;
  [[maybe_unused]] ssize_t ignored = ::write(g_wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

bool InstallSignals(std::string* error) {
  if (::pipe(g_wake_pipe) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  for (int fd : g_wake_pipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a signal ends a sleep or a blocked write
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1}) {
    ::sigaction(signal_number, &action, nullptr);
  }
  ::signal(SIGPIPE, SIG_IGN);
  return true;
}

timespec MonotonicNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

timespec AddNanoseconds(timespec t, std::int64_t ns) {
  constexpr std::int64_t kBillion = 1'000'000'000;
  std::int64_t total = static_cast<std::int64_t>(t.tv_nsec) + ns;
  t.tv_sec += static_cast<time_t>(total / kBillion);
  t.tv_nsec = static_cast<long>(total % kBillion);
  return t;
}

// Sleeps until the absolute monotonic time `deadline`. Returns false when a
// termination signal arrived meanwhile.
bool SleepUntil(const timespec& deadline) {
  while (!g_terminate) {
#if defined(__APPLE__)
    // No clock_nanosleep here; sleep the rest of the way to the same absolute
    // deadline, so pacing does not drift either.
    const timespec now = MonotonicNow();
    if (now.tv_sec > deadline.tv_sec ||
        (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec)) {
      return true;
    }
    timespec rest{deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
    if (rest.tv_nsec < 0) {
      rest.tv_nsec += 1'000'000'000;
      rest.tv_sec -= 1;
    }
    ::nanosleep(&rest, nullptr);
#else
    const int rc = ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
    if (rc != EINTR) return true;
#endif
  }
  return false;
}

// The terminal speeds a client may set, by their rate in baud.
struct TerminalSpeed {
  int baud;
  speed_t code;
};
constexpr TerminalSpeed kTerminalSpeeds[] = {{300, B300},       {600, B600},      {1200, B1200},
                                             {2400, B2400},     {4800, B4800},    {9600, B9600},
                                             {19200, B19200},   {38400, B38400},  {57600, B57600},
                                             {115200, B115200}, {230400, B230400}};

// The rate of a terminal speed; 0 for one not in the table.
int BaudOf(speed_t code) {
  for (const TerminalSpeed& speed : kTerminalSpeeds) {
    if (speed.code == code) return speed.baud;
  }
  return 0;
}

bool IsTerminalRate(int baud) {
  for (const TerminalSpeed& speed : kTerminalSpeeds) {
    if (speed.baud == baud) return true;
  }
  return false;
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  char digits[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%s%02X", text.empty() ? "" : " ", b);
    text += digits;
  }
  return text;
}

class Simulator {
 public:
  Simulator(const Options& options, EncoderState state)
      : options_(options), encoder_(std::move(state), options.connect_code) {}

  ~Simulator() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    if (client_ >= 0) ::close(client_);
    if (listener_ >= 0) ::close(listener_);
  }

  // Opens the pseudo-terminal and makes the link, or with --tcp-listen
  // starts listening; false with a message.
  bool Open(std::string* error);
  // Serves until a termination signal; returns the exit status.
  int Run();

  [[nodiscard]] const std::string& device() const { return device_; }
  void RemoveLink() const;

 private:
  void HandleFrame(const Frame& frame);
  // Sends an answer after the configured delay, at line rate when throttled.
  // False when a termination signal cut it short.
  bool Transmit(std::span<const std::uint8_t> bytes);
  bool WriteAll(const std::uint8_t* data, std::size_t size);
  bool OpenListener(std::string* error);
  void AcceptClient();
  // Ends the TCP connection of the current client; what it left of a frame
  // is thrown away, and the next waiting client is taken.
  void CloseClient(const char* why);
  // The descriptor frames arrive on and answers leave by: the terminal's
  // master side, or the TCP client (-1 while none is connected).
  [[nodiscard]] int LineFd() const { return options_.tcp_listen ? client_ : master_; }
  // The rate the client set on the terminal (its settings are the
  // terminal's, which this end sees through the side it holds open); 0 when
  // it cannot be told.
  [[nodiscard]] int LineRate() const;
  bool SaveState();
  void Log(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  const Options& options_;
  Encoder encoder_;
  Framer framer_;
  std::uint64_t frame_count_ = 0;
  int master_ = -1;
  int slave_ = -1;
  int listener_ = -1;
  int client_ = -1;
  std::string device_;
};

void Simulator::Log(const char* format, ...) const {
  if (!options_.log) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

bool Simulator::OpenListener(std::string* error) {
  const ListenAddress& address = *options_.tcp_listen;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  if (const int rc = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    *error = address.host + ": " + ::gai_strerror(rc);
    return false;
  }
  std::string last_error = "no address";
  for (addrinfo* entry = found; entry != nullptr && listener_ < 0; entry = entry->ai_next) {
    const int fd =
        ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
    if (fd < 0) {
      last_error = std::strerror(errno);
      continue;
    }
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A backlog of a few: a second client's connect completes and waits there
    // until the first one has gone.
    if (::bind(fd, entry->ai_addr, entry->ai_addrlen) != 0 || ::listen(fd, 4) != 0) {
      last_error = std::strerror(errno);
      ::close(fd);
      continue;
    }
    listener_ = fd;
  }
  ::freeaddrinfo(found);
  if (listener_ < 0) {
    *error = "cannot listen on " + address.host + ":" + port + ": " + last_error;
    return false;
  }
  sockaddr_storage bound{};
  socklen_t size = sizeof bound;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &size);
  const int bound_port = bound.ss_family == AF_INET6
                             ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                             : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  const bool ipv6 = address.host.find(':') != std::string::npos;
  device_ = "tcp://" + (ipv6 ? "[" + address.host + "]" : address.host) + ":" +
            std::to_string(bound_port);
  return true;
}

void Simulator::AcceptClient() {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  const int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
  if (fd < 0) return;  // the client gave up meanwhile; the next poll tells
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  client_ = fd;
  char host[NI_MAXHOST] = "?";
  char service[NI_MAXSERV] = "?";
  ::getnameinfo(reinterpret_cast<sockaddr*>(&peer), size, host, sizeof host, service,
                sizeof service, NI_NUMERICHOST | NI_NUMERICSERV);
  Log("-- client %s port %s connected", host, service);
}

void Simulator::CloseClient(const char* why) {
  if (client_ < 0) return;
  ::close(client_);
  client_ = -1;
  Log("-- client %s", why);
  std::vector<FramerEvent> events;
  framer_.DropPartial(events);
  for (const FramerEvent& event : events) {
    if (const auto* discard = std::get_if<Discard>(&event)) {
      Log("-- dropped %zu bytes (%s): %s", discard->bytes.size(), discard->reason.c_str(),
          HexBytes(discard->bytes).c_str());
    }
  }
}

bool Simulator::Open(std::string* error) {
  if (options_.tcp_listen) return OpenListener(error);
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    *error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  const char* name = ::ptsname(master_);
  if (name == nullptr) {
    *error = std::string("ptsname: ") + std::strerror(errno);
    return false;
  }
  device_ = name;
  // Holding the terminal open ourselves keeps the line up between clients:
  // without it the master side reports a hang-up whenever a client closes.
  slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    *error = device_ + ": " + std::strerror(errno);
    return false;
  }
  termios raw{};
  if (::tcgetattr(slave_, &raw) != 0) {
    *error = device_ + ": " + std::strerror(errno);
    return false;
  }
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(slave_, TCSANOW, &raw) != 0) {
    *error = device_ + ": " + std::strerror(errno);
    return false;
  }
  if (!options_.link_path.empty()) {
    struct stat info {};
    if (::lstat(options_.link_path.c_str(), &info) == 0) {
      if (!S_ISLNK(info.st_mode)) {
        *error = options_.link_path + " exists and is not a symbolic link";
        return false;
      }
      ::unlink(options_.link_path.c_str());  // a link left by an earlier run
    }
    if (::symlink(device_.c_str(), options_.link_path.c_str()) != 0) {
      *error = options_.link_path + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

int Simulator::LineRate() const {
  termios settings{};
  if (slave_ < 0 || ::tcgetattr(slave_, &settings) != 0) return 0;
  return BaudOf(::cfgetospeed(&settings));
}

void Simulator::RemoveLink() const {
  if (options_.link_path.empty()) return;
  // Only our own link: another run may have taken the name over meanwhile.
  char target[4096];
  const ssize_t size = ::readlink(options_.link_path.c_str(), target, sizeof target - 1);
  if (size >= 0 && std::string_view(target, static_cast<std::size_t>(size)) == device_) {
    ::unlink(options_.link_path.c_str());
  }
}

bool Simulator::SaveState() {
  if (options_.state_path.empty()) return true;
  std::string error;
  if (!SaveStateFile(options_.state_path, encoder_.state(), &error)) {
    std::fprintf(stderr, "corvex-encoder-sim: cannot save the state: %s\n", error.c_str());
    return false;
  }
  Log("-- state saved to %s", options_.state_path.c_str());
  return true;
}

bool Simulator::WriteAll(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    if (LineFd() < 0) return false;
    const ssize_t written = ::write(LineFd(), data, size);
    if (written < 0) {
      if (errno == EINTR && !g_terminate) continue;
      // The client went away while its answer was on the way.
      if (options_.tcp_listen) CloseClient("gone while answering");
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool Simulator::Transmit(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return true;
  if (options_.delay_ms > 0 &&
      !SleepUntil(AddNanoseconds(MonotonicNow(), std::int64_t{options_.delay_ms} * 1'000'000))) {
    return false;
  }
  if (!options_.throttle) return WriteAll(bytes.data(), bytes.size());
  // Each byte leaves when its 10 bit times are over, counted from one start
  // instant, so rounding in one sleep never adds up over the answer.
  const std::int64_t byte_ns = 10 * std::int64_t{1'000'000'000} / options_.baud;
  const timespec start = MonotonicNow();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!SleepUntil(AddNanoseconds(start, static_cast<std::int64_t>(i + 1) * byte_ns))) {
      return false;
    }
    if (!WriteAll(&bytes[i], 1)) return false;
  }
  return true;
}

void Simulator::HandleFrame(const Frame& frame) {
  const std::uint64_t n = ++frame_count_;
  Log("rx #%llu %s", static_cast<unsigned long long>(n), HexBytes(frame.raw).c_str());
  if (options_.HasFault(FaultKind::kExit, n)) {
    Log("-- #%llu fault exit", static_cast<unsigned long long>(n));
    RemoveLink();
    ::_exit(kExitStatusFault);
  }
  if (options_.SilentFrom(n) || options_.HasFault(FaultKind::kDrop, n)) {
    Log("-- #%llu no answer: fault %s", static_cast<unsigned long long>(n),
        options_.SilentFrom(n) ? "silent" : "drop");
    return;
  }
  std::vector<std::uint8_t> bytes;
  bool acknowledged = true;
  if (options_.HasFault(FaultKind::kNak, n)) {
    bytes = {kNak};
    acknowledged = false;
  } else {
    Verdict verdict = encoder_.Judge(frame);
    if (!verdict.answer) {
      Log("-- #%llu no answer: %s", static_cast<unsigned long long>(n), verdict.refusal.c_str());
      return;
    }
    bytes = std::move(verdict.answer->bytes);
    if (options_.HasFault(FaultKind::kBadSum, n) && verdict.answer->is_read_reply) {
      bytes.back() ^= 0xFF;
    }
    if (options_.HasFault(FaultKind::kShort, n) || options_.HasFault(FaultKind::kCut, n)) {
      bytes.resize(bytes.size() / 2);
      acknowledged = false;
    }
    if (options_.HasFault(FaultKind::kStray, n)) bytes.insert(bytes.begin(), kStrayByte);
  }
  if (!Transmit(bytes)) return;
  if (!bytes.empty()) {
    Log("tx #%llu %s", static_cast<unsigned long long>(n), HexBytes(bytes).c_str());
  }
  if (acknowledged) encoder_.Apply(frame);
  // A connection that breaks in the middle of an answer. A pseudo-terminal
  // has no connection to end; there the fault is a short answer.
  if (options_.HasFault(FaultKind::kCut, n) && options_.tcp_listen) {
    Log("-- #%llu fault cut", static_cast<unsigned long long>(n));
    CloseClient("cut off");
  }
}

int Simulator::Run() {
  using Clock = std::chrono::steady_clock;
  std::vector<FramerEvent> events;
  Clock::time_point last_byte = Clock::now();
  while (!g_terminate) {
    if (g_save_requested) {
      g_save_requested = 0;
      SaveState();
    }
    int timeout_ms = -1;  // nothing pending: sleep until bytes or a signal come
    if (framer_.HasPartial()) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(last_byte + kIdleDrop - Clock::now());
      timeout_ms = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    // The line (while a client is connected, over TCP), the wake pipe, and
    // the listener while no client is connected: one client at a time.
    const int listen_fd = options_.tcp_listen && client_ < 0 ? listener_ : -1;
    pollfd fds[3] = {{LineFd(), POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}, {listen_fd, POLLIN, 0}};
    if (::poll(fds, 3, timeout_ms) < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "corvex-encoder-sim: poll: %s\n", std::strerror(errno));
      return 1;
    }
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(g_wake_pipe[0], drain, sizeof drain) > 0) {
      }
    }
    if (fds[2].revents & POLLIN) AcceptClient();
    if (fds[0].fd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      std::uint8_t buffer[1024];
      const ssize_t got = ::read(fds[0].fd, buffer, sizeof buffer);
      const std::span bytes(buffer, static_cast<std::size_t>(got > 0 ? got : 0));
      if (got > 0 && options_.strict_baud && LineRate() != options_.baud) {
        // A UART at another rate than the sender's hears noise: framing
        // errors and wrong bytes, never a frame it would answer.
        Log("-- dropped %zu bytes (line at %d baud, encoder at %d): %s", bytes.size(), LineRate(),
            options_.baud, HexBytes(bytes).c_str());
      } else if (got > 0) {
        last_byte = Clock::now();
        framer_.Feed(bytes, events);
      } else if (options_.tcp_listen && (got == 0 || (errno != EINTR && errno != EAGAIN))) {
        CloseClient(got == 0 ? "closed the connection" : "lost");
      } else if (got < 0 && errno != EINTR && errno != EAGAIN) {
        // The terminal reports an error (no client side open on some systems);
        // wait a little instead of spinning on it.
        ::poll(nullptr, 0, 50);
      }
    }
    if (framer_.HasPartial() && Clock::now() - last_byte >= kIdleDrop) {
      framer_.DropPartial(events);
    }
    for (const FramerEvent& event : events) {
      if (const auto* discard = std::get_if<Discard>(&event)) {
        Log("-- dropped %zu bytes (%s): %s", discard->bytes.size(), discard->reason.c_str(),
            HexBytes(discard->bytes).c_str());
      } else {
        HandleFrame(std::get<Frame>(event));
      }
      if (g_terminate) break;
      // The rest came over a connection that has ended: nobody to answer.
      if (options_.tcp_listen && client_ < 0) break;
    }
    events.clear();
  }
  return SaveState() ? 0 : 1;
}

int Main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  ParsedOptions parsed = ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "corvex-encoder-sim: %s\nTry 'corvex-encoder-sim --help'.\n",
                 parsed.error.c_str());
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.strict_baud && !IsTerminalRate(options.baud)) {
    std::fprintf(stderr,
                 "corvex-encoder-sim: --strict-baud needs a --baud a terminal can be set to\n"
                 "Try 'corvex-encoder-sim --help'.\n");
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs("corvex-encoder-sim " CORVEX_ENCODER_SIM_VERSION "\n", stdout);
    return 0;
  }
  EncoderState state = DefaultState();
  if (!options.state_path.empty()) {
    std::string error;
    if (auto loaded = LoadStateFile(options.state_path, &error)) {
      state = std::move(*loaded);
    } else if (!error.empty()) {
      std::fprintf(stderr, "corvex-encoder-sim: cannot load the state: %s\n", error.c_str());
      return 1;
    }
  }
  std::string error;
  if (!InstallSignals(&error)) {
    std::fprintf(stderr, "corvex-encoder-sim: %s\n", error.c_str());
    return 1;
  }
  Simulator simulator(options, std::move(state));
  if (!simulator.Open(&error)) {
    std::fprintf(stderr, "corvex-encoder-sim: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", simulator.device().c_str());
  std::fflush(stdout);
  if (!options.quiet) {
    std::fprintf(stderr, "corvex-encoder-sim: encoder on %s%s%s\n", simulator.device().c_str(),
                 options.link_path.empty() ? "" : ", link ", options.link_path.c_str());
  }
  const int status = simulator.Run();
  simulator.RemoveLink();
  return status;
}

}  // namespace
}  // namespace corvex::sim

int main(int argc, char** argv) { return corvex::sim::Main(argc, argv); }
