#pragma once
// A listener on the IPv4 loopback whose queue of connections is full and
// never taken: the system drops every further connection request unanswered,
// as a device server that is off or behind a filter does, so that a connect
// to it neither succeeds nor fails until its caller gives up. No network
// outside this computer is involved.
//
// Whether the system behaves so is checked when the listener is made: a
// probe's connect must still be under way after kProbeMs. Where it is not
// (another system, other settings), ok() is false and why() says so, for a
// test to skip.
//
// POSIX sockets.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvex::testing {

class UnansweredListener {
 public:
  // Long enough for a connect on the loopback to be answered many times
  // over; only a dropped request is still under way after it.
  static constexpr int kProbeMs = 500;

  UnansweredListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
      why_ = "no socket";
      return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      why_ = "cannot listen on the loopback";
      return;
    }
    port_ = ntohs(address.sin_port);
    // Connections the system completes on its own fill the queue; the first
    // one it leaves unanswered shows that the queue is full.
    for (int i = 0; i < 8; ++i) {
      const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (probe < 0) break;
      fillers_.push_back(probe);
      if (::connect(probe, reinterpret_cast<sockaddr*>(&address), size) == 0) continue;
      pollfd wait{probe, POLLOUT, 0};
      if (::poll(&wait, 1, kProbeMs) == 0) {
        ok_ = true;
        return;
      }
    }
    why_ = "this system answers connects to a listener whose queue is full";
  }
  ~UnansweredListener() {
    for (const int filler : fillers_) ::close(filler);
    if (listener_ >= 0) ::close(listener_);
  }
  UnansweredListener(const UnansweredListener&) = delete;
  UnansweredListener& operator=(const UnansweredListener&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  std::uint16_t port() const { return port_; }
  // "tcp://127.0.0.1:PORT", as a port is named.
  std::string address() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  std::vector<int> fillers_;
  std::uint16_t port_ = 0;
  bool ok_ = false;
  std::string why_;
};

}  // namespace corvex::testing
