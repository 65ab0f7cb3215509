#pragma once
// Runs the real corvex-encoder-sim binary and talks to it over its
// pseudo-terminal, the way the program does over a serial port.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::sim::testing {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// How long the tests listen to conclude that no answer comes.
inline constexpr milliseconds kSilence{300};
// How long they wait for an answer that should come.
inline constexpr milliseconds kAnswerTimeout{2000};

// "02 01 00 03 00" -> bytes.
inline Bytes Hex(std::string_view text) {
  Bytes bytes;
  int high = -1;
  for (char c : text) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}

inline std::string ToHex(const Bytes& bytes) {
  std::string text;
  char digits[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%s%02X", text.empty() ? "" : " ", b);
    text += digits;
  }
  return text;
}

// A frame built the way the wire carries it: STX, code, index, payload, ETX,
// XOR of STX..ETX. For the long frames whose bytes nobody writes out by hand.
inline Bytes BuildFrame(std::uint8_t code, std::uint8_t index, std::string_view payload) {
  Bytes frame;
  frame.reserve(payload.size() + 5);
  frame.push_back(0x02);
  frame.push_back(code);
  frame.push_back(index);
  for (char c : payload) frame.push_back(static_cast<std::uint8_t>(c));
  frame.push_back(0x03);
  std::uint8_t sum = 0;
  for (std::uint8_t b : frame) sum ^= b;
  frame.push_back(sum);
  return frame;
}

inline Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class SimProcess {
 public:
  explicit SimProcess(std::vector<std::string> args) { Start(std::move(args)); }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;
  ~SimProcess() {
    if (stdout_fd_ >= 0) ::close(stdout_fd_);
    if (pid_ > 0 && !exit_status_) {
      ::kill(pid_, SIGTERM);
      if (!WaitExit(milliseconds(3000))) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
      }
    }
  }

  [[nodiscard]] const std::string& device() const { return device_; }
  [[nodiscard]] pid_t pid() const { return pid_; }

  void Signal(int signal_number) const { ::kill(pid_, signal_number); }

  // The exit status once the process ended within `timeout` (-1 when it was
  // killed by a signal); nullopt while it still runs.
  std::optional<int> WaitExit(milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exit_status_) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      ::poll(nullptr, 0, 10);
    }
    return exit_status_;
  }

 private:
  void Start(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(out[0]);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[1]);
      ::close(STDIN_FILENO);  // the simulator must not depend on stdin
      std::vector<char*> argv;
      std::string program = CORVEX_ENCODER_SIM_PATH;
      argv.push_back(program.data());
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    stdout_fd_ = out[0];
    // The first line on stdout is the device path.
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
    std::string line;
    while (line.find('\n') == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd pfd{stdout_fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t got = ::read(stdout_fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      line.append(buffer, static_cast<std::size_t>(got));
    }
    device_ = line.substr(0, line.find('\n'));
  }

  pid_t pid_ = -1;
  int stdout_fd_ = -1;
  std::string device_;
  std::optional<int> exit_status_;
};

// The program's end of the line.
class LineClient {
  LineClient() = default;

 public:
  explicit LineClient(const std::string& device) {
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return;
    termios raw{};
    ::tcgetattr(fd_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd_, TCSANOW, &raw);
    ::tcflush(fd_, TCIOFLUSH);
  }
  // A client over TCP of a simulator that printed "tcp://HOST:PORT" (an
  // IPv4 host); not open when the connect failed.
  static std::unique_ptr<LineClient> Tcp(const std::string& address) {
    auto client = std::unique_ptr<LineClient>(new LineClient());
    const std::string rest = address.substr(std::string("tcp://").size());
    const std::size_t colon = rest.rfind(':');
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(std::stoi(rest.substr(colon + 1))));
    if (::inet_pton(AF_INET, rest.substr(0, colon).c_str(), &peer.sin_addr) != 1) return client;
    client->fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client->fd_ < 0) return client;
    if (::connect(client->fd_, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
      ::close(client->fd_);
      client->fd_ = -1;
      return client;
    }
    ::fcntl(client->fd_, F_SETFL, ::fcntl(client->fd_, F_GETFL) | O_NONBLOCK);
    return client;
  }
  // True once the simulator closed its end (waits up to `timeout`).
  [[nodiscard]] bool ClosedByPeer(milliseconds timeout = kAnswerTimeout) const {
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0) return false;
    std::uint8_t byte = 0;
    return ::read(fd_, &byte, 1) == 0;
  }
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;
  ~LineClient() {
    if (fd_ >= 0) ::close(fd_);
  }

  [[nodiscard]] bool is_open() const { return fd_ >= 0; }

  // Sets the line to `speed` (B9600, ...), as a program sets its port's rate.
  bool SetSpeed(speed_t speed) const {
    termios settings{};
    return ::tcgetattr(fd_, &settings) == 0 && ::cfsetispeed(&settings, speed) == 0 &&
           ::cfsetospeed(&settings, speed) == 0 && ::tcsetattr(fd_, TCSANOW, &settings) == 0;
  }

  void Send(const Bytes& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else {
        pollfd pfd{fd_, POLLOUT, 0};
        ::poll(&pfd, 1, 100);
      }
    }
  }

  // Reads until `count` bytes came or `timeout` passed; returns what came.
  Bytes Receive(std::size_t count, milliseconds timeout = kAnswerTimeout) const {
    Bytes bytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
      const auto left =
          std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd pfd{fd_, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
      std::uint8_t buffer[256];
      const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
      if (n > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        break;  // the simulator closed its end
      }
    }
    return bytes;
  }

  // Everything that arrives within `window` (empty when the line stays quiet).
  Bytes Listen(milliseconds window = kSilence) const { return Receive(4096, window); }

  // Sends `request` and returns the answer of the expected length, or what
  // arrived instead; an empty `expected` means no answer, checked by listening.
  Bytes Exchange(const Bytes& request, const Bytes& expected) const {
    Send(request);
    if (expected.empty()) return Listen();
    Bytes answer = Receive(expected.size());
    return answer;
  }

 private:
  int fd_ = -1;
};

// The link check and the connect command with the default code.
inline const Bytes kEnq = {0x05};
inline const Bytes kAckOnly = {0x06};
inline const Bytes kConnect = Hex("02 08 00 25 25 25 25 25 03 2C");

}  // namespace corvex::sim::testing
