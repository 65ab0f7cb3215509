#pragma once
// Watching a station service's line: every frame any client's transaction
// puts on it and every answer, each naming its client, as they happen (the
// Line Monitor on a service port, `corvex-cli status --follow`). A
// connection of its own, apart from the one the transactions use; it needs
// a running Qt event loop.

#include <QObject>
#include <functional>
#include <string>

#include "core/ports.h"
#include "core/results.h"
#include "core/station/station_wire.h"
#include "station_client/station_connection.h"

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
  // Quietly: the sockets closing as they go tell nobody the watch ended.
  ~StationWatcher() override;

  // Connects to the service at `where` (a socket path or a whole corvex://
  // name, with the token and CA file that needs) as `name`, waits for its
  // hello (2 s at most) and asks for the line's events. False with `error`
  // set; not_allowed() then says whether the station refused it.
  bool Start(const std::string& where, const std::string& name, const std::string& token,
             const std::string& ca_file, std::string& error);
  const std::string& not_allowed() const { return not_allowed_; }
  void Stop();
  bool watching() const { return connection_.Connected(); }

 private:
  void OnBytes();

  Sink sink_;
  std::function<void(const std::string&)> ended_;
  StationConnection connection_;
  std::string not_allowed_;
  wire::ServiceReader reader_;
  bool welcomed_ = false;
};

}  // namespace corvex
