#include "station/system_notify.h"

#include <systemd/sd-daemon.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace corvex::station {

SystemNotify::SystemNotify() {
  const char* socket = std::getenv("NOTIFY_SOCKET");
  enabled_ = socket != nullptr && *socket != '\0';
  if (!enabled_) return;
  // The heartbeat comes from the event loop itself, twice in the interval
  // systemd waits: a loop that stops turning misses it.
  std::uint64_t usec = 0;
  if (sd_watchdog_enabled(0, &usec) > 0 && usec > 0) {
    const auto half =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(usec / 2));
    watchdog_.setInterval(std::max(half, std::chrono::milliseconds(1)));
    connect(&watchdog_, &QTimer::timeout, this, [this] { Send("WATCHDOG=1"); });
    watchdog_.start();
  }
}

void SystemNotify::Ready(const std::string& status) {
  if (!enabled_) return;
  ready_ = true;
  status_ = status;
  Send("READY=1\nSTATUS=" + status);
}

void SystemNotify::Status(const std::string& status) {
  if (!enabled_ || !ready_ || status == status_) return;
  status_ = status;
  Send("STATUS=" + status);
}

void SystemNotify::Stopping() {
  if (!enabled_) return;
  Send("STOPPING=1");
}

void SystemNotify::Send(const std::string& message) {
  // The environment stays as it is (0): every message goes to the same
  // socket. A message that cannot be sent changes nothing for the line.
  (void)sd_notify(0, message.c_str());
}

}  // namespace corvex::station
