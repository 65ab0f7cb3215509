#pragma once
// A TCP port on the IPv4 loopback that the test holds for as long as this
// lives: bound, and not listening. A connect to it is refused, as to a port
// nobody listens on, and no other program can bind it meanwhile, so that
// it stays so (a port probed free and let go may be taken by a test running
// beside this one at any moment).
//
// Held for the test's own listener, the port can also be served by the test
// (Listen) and given up again (closing that socket): the port stays the
// test's in between, so that a server it stops and starts again is found at
// the same port, and is refused while it is stopped.
//
// POSIX sockets.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace corvex::testing {

class HeldPort {
 public:
  enum class Use : std::uint8_t {
    kClosed,       // nobody ever listens
    kOwnListener,  // the test's Listen() may serve it (sockets of this user that ask to share it)
  };

  explicit HeldPort(Use use = Use::kClosed) : use_(use) {
    holder_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (holder_ < 0) return;
    if (use_ == Use::kOwnListener) Share(holder_);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (::bind(holder_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(holder_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~HeldPort() {
    if (holder_ >= 0) ::close(holder_);
  }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;

  // 0 when no port could be held.
  std::uint16_t port() const { return port_; }

  // A socket listening at the port, for the test to serve on (the caller
  // closes it); -1 when it cannot, or the port is held closed.
  int Listen() const {
    if (use_ != Use::kOwnListener || port_ == 0) return -1;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return -1;
    Share(listener);
    // The connections of the listener before stay behind it for a while;
    // they do not keep the next one from the port.
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = Loopback(port_);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
      ::close(listener);
      return -1;
    }
    return listener;
  }

 private:
  static sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  // Sockets of the same user that all ask may share a port; the system's
  // choice of a free port (bind to port 0) never falls on one that is held.
  static void Share(int socket) {
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  }

  Use use_;
  int holder_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace corvex::testing
