#include "serial/station_watcher.h"

#include <QByteArray>
#include <QElapsedTimer>

namespace corvex {

StationWatcher::StationWatcher(Sink sink, std::function<void(const std::string&)> ended)
    : sink_(std::move(sink)), ended_(std::move(ended)) {
  connect(&socket_, &QLocalSocket::readyRead, this, [this] { OnBytes(); });
  connect(&socket_, &QLocalSocket::disconnected, this, [this] {
    if (ended_) ended_("the station service closed the connection");
  });
}

bool StationWatcher::Start(const std::string& path, const std::string& name, std::string& error) {
  Stop();
  reader_ = StationMessageReader(false);
  welcomed_ = false;
  socket_.connectToServer(QString::fromStdString(path));
  if (!socket_.waitForConnected(2000)) {
    error = "no station service answers at unix:" + path + " (" +
            socket_.errorString().toStdString() + ")";
    return false;
  }
  auto send = [this](const StationMessage& message) {
    const std::vector<std::uint8_t> bytes = EncodeStationMessage(message);
    socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  };
  const char version = static_cast<char>(kStationProtocolVersion);
  socket_.write(&version, 1);
  StationMessage hello = MessageOf(StationMessageType::kHello);
  hello.name = name;
  send(hello);
  send(MessageOf(StationMessageType::kWatch));
  socket_.flush();
  // The hello's answer is awaited here, so that a socket that is no
  // service's fails the start rather than the watch later.
  QElapsedTimer waited;
  waited.start();
  while (!welcomed_ && !reader_.failed() && waited.elapsed() < 2000 &&
         socket_.state() == QLocalSocket::ConnectedState) {
    if (socket_.bytesAvailable() == 0) socket_.waitForReadyRead(100);
    OnBytes();
  }
  if (!welcomed_) {
    error = reader_.failed() ? "the station service's answer could not be read: " + reader_.error()
                             : "the station service at unix:" + path + " did not say hello";
    Stop();
    return false;
  }
  return true;
}

void StationWatcher::Stop() {
  socket_.blockSignals(true);
  socket_.abort();
  socket_.blockSignals(false);
}

void StationWatcher::OnBytes() {
  const QByteArray data = socket_.readAll();
  reader_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                         static_cast<std::size_t>(data.size())));
  while (std::optional<StationMessage> message = reader_.Next()) {
    if (message->type == StationMessageType::kWelcome) welcomed_ = true;
    if (message->type != StationMessageType::kLineEvent || !sink_) continue;
    StationLineEvent event;
    event.client = message->name;
    event.sent = message->flag == 0;
    event.bytes = std::move(message->bytes);
    event.expected = message->expected;
    event.fault = message->fault <= static_cast<std::uint8_t>(ReplyFault::kCancelled)
                      ? static_cast<ReplyFault>(message->fault)
                      : ReplyFault::kNone;
    sink_(event);
  }
  if (reader_.failed()) {
    const std::string reason = "the station service's answer could not be read: " + reader_.error();
    Stop();
    if (ended_) ended_(reason);
  }
}

}  // namespace corvex
