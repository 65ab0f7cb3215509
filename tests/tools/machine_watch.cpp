// corvex-machine-watch: stands in for the parts of a station PC that the
// test suite must never touch, and says afterwards whether anything did.
//
//   corvex-machine-watch READY_FILE
//
// Makes four pseudo-terminals (to be mounted over /dev/ttyS0..3 by
// tests/scripts/hermetic_run.sh) and listens on the loopback's port 53 for
// UDP and TCP (the name server the run's resolv.conf names). READY_FILE
// receives the terminals' paths, one a line, once all is in place. On
// SIGTERM or SIGINT it prints what reached it: the bytes written to each
// terminal and the name queries, and exits 0 when nothing did, 1 when
// something did, 2 when it could not start.
//
// The terminals' own ends are held open here, so that a terminal nobody
// else has open does not report a hang-up on every poll.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

void Stop(int) { g_stop = 1; }

int Fail(const char* what) {
  std::perror(what);
  return 2;
}

int Listener(int type) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const int on = 1;
  (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(53);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (type == SOCK_STREAM && ::listen(fd, 16) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

struct Terminal {
  int master = -1;
  int own_end = -1;
  std::string path;
  long bytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvex-machine-watch READY_FILE\n");
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = Stop;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);

  std::vector<Terminal> terminals(4);
  for (Terminal& terminal : terminals) {
    terminal.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal.master < 0 || ::grantpt(terminal.master) != 0 ||
        ::unlockpt(terminal.master) != 0) {
      return Fail("corvex-machine-watch: pseudo-terminal");
    }
    const char* name = ::ptsname(terminal.master);
    if (name == nullptr) return Fail("corvex-machine-watch: ptsname");
    terminal.path = name;
    terminal.own_end = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal.own_end < 0) return Fail("corvex-machine-watch: terminal end");
    (void)::fcntl(terminal.master, F_SETFL, O_NONBLOCK);
  }
  const int udp = Listener(SOCK_DGRAM);
  const int tcp = Listener(SOCK_STREAM);
  if (udp < 0 || tcp < 0) return Fail("corvex-machine-watch: port 53 of the loopback");

  {
    const std::string ready = argv[1];
    const std::string partial = ready + ".part";
    FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) return Fail("corvex-machine-watch: ready file");
    for (const Terminal& terminal : terminals) std::fprintf(out, "%s\n", terminal.path.c_str());
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), ready.c_str()) != 0) {
      return Fail("corvex-machine-watch: ready file");
    }
  }

  long queries = 0;
  std::vector<pollfd> watched;
  for (const Terminal& terminal : terminals) watched.push_back({terminal.master, POLLIN, 0});
  watched.push_back({udp, POLLIN, 0});
  watched.push_back({tcp, POLLIN, 0});
  char buffer[4096];
  while (g_stop == 0) {
    const int ready = ::poll(watched.data(), watched.size(), 500);
    if (ready < 0 && errno != EINTR) return Fail("corvex-machine-watch: poll");
    if (ready <= 0) continue;
    for (std::size_t i = 0; i < terminals.size(); ++i) {
      if ((watched[i].revents & POLLIN) == 0) continue;
      const ssize_t got = ::read(terminals[i].master, buffer, sizeof buffer);
      if (got > 0) terminals[i].bytes += got;
    }
    if ((watched[4].revents & POLLIN) != 0 && ::recv(udp, buffer, sizeof buffer, 0) >= 0) {
      ++queries;
    }
    if ((watched[5].revents & POLLIN) != 0) {
      const int peer = ::accept4(tcp, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer >= 0) {
        ++queries;
        ::close(peer);
      }
    }
  }

  bool touched = queries > 0;
  for (std::size_t i = 0; i < terminals.size(); ++i) {
    std::printf("/dev/ttyS%zu: %ld bytes written\n", i, terminals[i].bytes);
    touched = touched || terminals[i].bytes > 0;
  }
  std::printf("name server: %ld queries\n", queries);
  return touched ? 1 : 0;
}
