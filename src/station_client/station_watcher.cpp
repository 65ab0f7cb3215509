/*
 * Watches a station service's line over a connection of its own. Start opens it with the socket
 * signals blocked, sends the version byte, a hello and a Watch request, then spins on the socket
 * for up to 2 s until OnBytes sees a Welcome or a refusal. After that the event loop drives
 * OnBytes through readyRead, which decodes messages with reader_ and hands each line event to the
 * sink. A disconnect or an unreadable stream tells ended_ why the watch stopped, and Stop blocks
 * signals around its abort so that a chosen close reports nothing.
 */
#include "station_client/station_watcher.h"

#include <QByteArray>
#include <QElapsedTimer>

#include "core/link/link_settings_text.h"

namespace corvex {

StationWatcher::StationWatcher(Sink sink, std::function<void(const std::string&)> ended)
    : sink_(std::move(sink)), ended_(std::move(ended)) {
  // Shared by the disconnected signals of both sockets, whichever kind the connection uses.
  const auto closed = [this] {
    if (ended_) ended_("the station service closed the connection");
  };
  connect(&connection_.local(), &QLocalSocket::readyRead, this, [this] { OnBytes(); });
  connect(&connection_.local(), &QLocalSocket::disconnected, this, closed);
  connect(&connection_.tls(), &QIODevice::readyRead, this, [this] { OnBytes(); });
  connect(&connection_.tls(), &QAbstractSocket::disconnected, this, closed);
}

StationWatcher::~StationWatcher() { Stop(); }

bool StationWatcher::Start(const std::string& where, const std::string& name,
                           const std::string& token, const std::string& ca_file,
                           std::string& error) {
  Stop();
  reader_ = wire::ServiceReader();
  welcomed_ = false;
  not_allowed_.clear();
  // A remote station needs the token in the hello, so the start fails here before anything is
  // opened or sent.
  if (IsRemoteStationPortName(where) && token.empty()) {
    error = not_allowed_ = "no token: give --token-file FILE or set CORVEX_TOKEN";
    return false;
  }
  // Blocked while Open aborts and connects, so the old or failed socket's disconnect reaches
  // neither ended_ nor OnBytes.
  connection_.local().blockSignals(true);
  connection_.tls().blockSignals(true);
  const bool opened = connection_.Open(where, ca_file, 2000, error, not_allowed_);
  connection_.local().blockSignals(false);
  connection_.tls().blockSignals(false);
  if (!opened) return false;
  QIODevice& io = connection_.io();
  auto send = [&io](const std::vector<std::uint8_t>& bytes) {
    io.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  };
  send(wire::VersionByte());
  wire::Hello hello;
  hello.name = name;
  // Only a remote station gets the token, and Open has reached it over TLS by now.
  if (connection_.remote()) hello.token = token;
  send(wire::Encode(wire::ClientMessage(hello)));
  send(wire::Encode(wire::ClientMessage(wire::Watch{})));
  connection_.Flush();
  // The hello's answer is awaited here, so that a socket that is no
  // service's (or a token it does not know) fails the start rather than the
  // watch later.
  QElapsedTimer waited;
  waited.start();
  while (!welcomed_ && !reader_.failed() && not_allowed_.empty() && waited.elapsed() < 2000 &&
         connection_.Connected()) {
    // Sleeps only while nothing is buffered, at most 100 ms, so the 2000 ms limit is checked about
    // that often.
    if (io.bytesAvailable() == 0) io.waitForReadyRead(100);
    OnBytes();
  }
  if (!welcomed_) {
    // A station's refusal is reported first, then an unreadable answer, then silence.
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
  while (std::optional<wire::ServiceMessage> message = reader_.Next()) {
    if (std::holds_alternative<wire::Welcome>(*message)) welcomed_ = true;
    if (const auto* refused = std::get_if<wire::NotAllowed>(&*message)) {
      // Stops at the refusal, and Start's loop sees not_allowed_ set and gives up.
      not_allowed_ = refused->reason;
      return;
    }
    const auto* line = std::get_if<wire::LineEvent>(&*message);
    if (line == nullptr || !sink_) continue;
    StationLineEvent event;
    event.client = line->client;
    event.sent = !line->answer;
    event.bytes = line->bytes;
    event.expected = static_cast<std::size_t>(line->expected);
    event.fault = line->fault;
    sink_(event);
  }
  if (reader_.failed()) {
    const std::string reason = "the station service's answer could not be read: " + reader_.error();
    // Stop runs first so its abort stays quiet, and ended_ then hears the read fault rather than
    // the plain "closed" text.
    Stop();
    if (ended_) ended_(reason);
  }
}

}  // namespace corvex
