#pragma once
// What the service tells systemd (sd_notify, with Type=notify): READY=1 once
// it listens, STATUS= a line that says how the line and its clients are,
// kept current, WATCHDOG=1 from the event loop at half the interval the
// unit's WatchdogSec= gives (a loop that hangs stops the heartbeat, and
// systemd restarts the service), STOPPING=1 when a stop begins. Without
// NOTIFY_SOCKET in its environment (not started by systemd as Type=notify)
// it does nothing at all: no message, no timer.

#include <QObject>
#include <QTimer>
#include <string>

namespace corvex::station {

class SystemNotify : public QObject {
 public:
  SystemNotify();

  // Whether systemd listens (NOTIFY_SOCKET is set).
  bool enabled() const { return enabled_; }
  // The service listens: READY=1 with its status.
  void Ready(const std::string& status);
  // The status line, sent when it changed.
  void Status(const std::string& status);
  void Stopping();

 private:
  void Send(const std::string& message);

  bool enabled_ = false;
  bool ready_ = false;
  std::string status_;
  QTimer watchdog_;
};

}  // namespace corvex::station
