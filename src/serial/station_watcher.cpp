/*
 * Watches a station service's line on a connection of its own. Start connects, writes a version
 * byte, a hello and a watch request, then blocks up to 2 s for the welcome. After that, OnBytes
 * runs on readyRead from either the local or the TLS socket and turns each line-event message into
 * a StationLineEvent for the sink. ended_ hears a disconnect or a stream that cannot be decoded.
 */
#include "serial/station_watcher.h"

#include <QByteArray>
#include <QElapsedTimer>

#include "core/link/link_settings_text.h"

namespace corvex {

StationWatcher::StationWatcher(Sink sink, std::function<void(const std::string&)> ended)
    : sink_(std::move(sink)), ended_(std::move(ended)) {
  // Both sockets report their close through this one lambda, with one text.
  const auto closed = [this] {
    if (ended_) ended_("the station service closed the connection");
  };
  connect(&connection_.local(), &QLocalSocket::readyRead, this, [this] { OnBytes(); });
  connect(&connection_.local(), &QLocalSocket::disconnected, this, closed);
  connect(&connection_.tls(), &QIODevice::readyRead, this, [this] { OnBytes(); });
  connect(&connection_.tls(), &QAbstractSocket::disconnected, this, closed);
}

// Signals the sockets raise while they are torn down no longer reach this watcher's lambdas.
StationWatcher::~StationWatcher() {
  connection_.local().disconnect(this);
  connection_.tls().disconnect(this);
}

bool StationWatcher::Start(const std::string& where, const std::string& name,
                           const std::string& token, const std::string& ca_file,
                           std::string& error) {
  Stop();
  reader_ = StationMessageReader(false);
  welcomed_ = false;
  not_allowed_.clear();
  if (IsRemoteStationPortName(where) && token.empty()) {
    error = not_allowed_ = "no token: give --token-file FILE or set CORVEX_TOKEN";
    return false;
  }
  // Signals are muted during the open, so a failed connect's disconnect does not reach ended_ and
  // no readyRead runs OnBytes before the hello is sent.
  connection_.local().blockSignals(true);
  connection_.tls().blockSignals(true);
  const bool opened = connection_.Open(where, ca_file, 2000, error, not_allowed_);
  connection_.local().blockSignals(false);
  connection_.tls().blockSignals(false);
  if (!opened) return false;
  QIODevice& io = connection_.io();
  auto send = [&io](const StationMessage& message) {
    const std::vector<std::uint8_t> bytes = EncodeStationMessage(message);
    io.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  };
  const char version = static_cast<char>(kStationProtocolVersion);
  io.write(&version, 1);
  StationMessage hello = MessageOf(StationMessageType::kHello);
  hello.name = name;
  if (connection_.remote()) hello.token = token;
  send(hello);
  send(MessageOf(StationMessageType::kWatch));
  connection_.Flush();
  // The hello's answer is awaited here, so that a socket that is no
  // service's (or a token it does not know) fails the start rather than the
  // watch later.
  QElapsedTimer waited;
  waited.start();
  // Stops on a welcome, a decode failure, a not-allowed reply, a disconnect or 2 s, waiting up to
  // 100 ms per round when nothing is buffered.
  while (!welcomed_ && !reader_.failed() && not_allowed_.empty() && waited.elapsed() < 2000 &&
         connection_.Connected()) {
    if (io.bytesAvailable() == 0) io.waitForReadyRead(100);
    OnBytes();
  }
  if (!welcomed_) {
    // A not-allowed text wins, then a decode failure, and only then the missing hello.
    error = !not_allowed_.empty() ? not_allowed_
            : reader_.failed()
                ? "the station service's answer could not be read: " + reader_.error()
                : "the station service at " + where + " did not say hello";
    Stop();
    return false;
  }
  return true;
}

void StationWatcher::Stop() {
  connection_.local().blockSignals(true);
  connection_.tls().blockSignals(true);
  connection_.Abort();
  connection_.local().blockSignals(false);
  connection_.tls().blockSignals(false);
}

void StationWatcher::OnBytes() {
  const QByteArray data = connection_.io().readAll();
  reader_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                         static_cast<std::size_t>(data.size())));
  while (std::optional<StationMessage> message = reader_.Next()) {
    if (message->type == StationMessageType::kWelcome) welcomed_ = true;
    if (message->type == StationMessageType::kNotAllowed) {
      not_allowed_ = message->text;
      // Messages after a refusal are left unhandled; the loop in Start sees not_allowed_ and ends.
      return;
    }
    if (message->type != StationMessageType::kLineEvent || !sink_) continue;
    StationLineEvent event;
    event.client = message->name;
    // A flag of 0 marks an outgoing frame; any other value marks the answer.
    event.sent = message->flag == 0;
    event.bytes = std::move(message->bytes);
    event.expected = message->expected;
    // A fault number above kCancelled becomes kNone.
    event.fault = message->fault <= static_cast<std::uint8_t>(ReplyFault::kCancelled)
                      ? static_cast<ReplyFault>(message->fault)
                      : ReplyFault::kNone;
    sink_(event);
  }
  if (reader_.failed()) {
    const std::string reason = "the station service's answer could not be read: " + reader_.error();
    // Stop mutes the sockets while aborting, so ended_ hears only this reason and not also the
    // closed text.
    Stop();
    if (ended_) ended_(reason);
  }
}

}  // namespace corvex
