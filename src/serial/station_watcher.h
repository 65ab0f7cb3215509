#pragma once
// Watching a station service's line: every frame any client's transaction
// puts on it and every answer, each naming its client, as they happen (the
// Line Monitor on a service port, `corvex-cli status --follow`). A
// connection of its own, apart from the one the transactions use; it needs
// a running Qt event loop.

#include <QLocalSocket>
#include <QObject>
#include <functional>
#include <string>

#include "core/link/station_protocol.h"
#include "core/ports.h"
#include "core/results.h"

namespace corvex {

struct StationLineEvent {
  std::string client;        // "corvex-cli[4711]"
  bool sent = true;          // a frame went out; false: the answer to it
  Bytes bytes;               // a connect frame's code shows as "*****"
  std::size_t expected = 0;  // an answer: how many bytes were awaited
  ReplyFault fault = ReplyFault::kNone;
};

class StationWatcher : public QObject {
 public:
  using Sink = std::function<void(const StationLineEvent& event)>;
  // `ended` hears why the watch ended (the service went away).
  StationWatcher(Sink sink, std::function<void(const std::string& reason)> ended);

  // Connects to the service at `path` as `name`, waits for its hello (2 s at
  // most) and asks for the line's events. False with `error` set.
  bool Start(const std::string& path, const std::string& name, std::string& error);
  void Stop();
  bool watching() const { return socket_.state() == QLocalSocket::ConnectedState; }

 private:
  void OnBytes();

  Sink sink_;
  std::function<void(const std::string&)> ended_;
  QLocalSocket socket_;
  StationMessageReader reader_{false};
  bool welcomed_ = false;
};

}  // namespace corvex
