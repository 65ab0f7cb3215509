#pragma once
// A pseudo-terminal whose encoder end the test plays, for answers the
// simulator never gives (NUL bytes, garbage, over-long or late answers). It
// keeps the device open itself, as the simulator does, so that bytes written
// while no program has the port open wait in the line's queue. POSIX only.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "core/ports.h"

namespace corvex::testing {

class ScriptedLine {
 public:
  ScriptedLine() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    device_ = ptsname(master_);
    keeper_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY);
  }
  ~ScriptedLine() {
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
  }
  ScriptedLine(const ScriptedLine&) = delete;
  ScriptedLine& operator=(const ScriptedLine&) = delete;

  const std::string& device() const { return device_; }
  bool ok() const { return master_ >= 0 && keeper_ >= 0; }

  // Bytes from the encoder's end; false when they did not all go.
  [[nodiscard]] bool Write(const Bytes& bytes) {
    return ::write(master_, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  }
  // What the program wrote, until `count` bytes have come; fewer when
  // nothing more comes within `timeout` (a hung wait ends there).
  Bytes Read(std::size_t count, int timeout_ms = 10000) {
    Bytes out;
    while (out.size() < count) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, timeout_ms) <= 0 || !(fd.revents & POLLIN)) break;
      std::uint8_t buffer[512];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      out.insert(out.end(), buffer, buffer + got);
    }
    return out;
  }
  // The encoder's end goes away, as an unplugged adapter's device does.
  void HangUp() {
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
    keeper_ = master_ = -1;
  }
  // What the program wrote since the last call.
  Bytes Received() {
    Bytes out;
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) return out;
      std::uint8_t buffer[256];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) return out;
      out.insert(out.end(), buffer, buffer + got);
    }
  }

 private:
  int master_ = -1;
  int keeper_ = -1;
  std::string device_;
};

}  // namespace corvex::testing
