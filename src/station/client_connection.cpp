#include "station/client_connection.h"

#include <sys/socket.h>

#include <QAbstractSocket>
#include <QLocalSocket>
#include <QMetaObject>
#include <QObject>
#include <QSslSocket>
#include <utility>

namespace corvex::station {

namespace {

// The process on the other end of a local socket, as the system says.
long PeerPid(QLocalSocket* socket) {
#ifdef SO_PEERCRED
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &size) == 0) {
    return credentials.pid;
  }
#endif
  (void)socket;
  return 0;
}

// What was written to each kind of socket and has not gone out yet.
qint64 Unsent(const QLocalSocket* socket) { return socket->bytesToWrite(); }
qint64 Unsent(const QSslSocket* socket) {
  return socket->bytesToWrite() + socket->encryptedBytesToWrite();
}

// How each kind of socket ends in good order and says that it has ended.
void EndInGoodOrder(QLocalSocket* socket) { socket->disconnectFromServer(); }
void EndInGoodOrder(QSslSocket* socket) { socket->disconnectFromHost(); }
QMetaObject::Connection OnDisconnected(QLocalSocket* socket, std::function<void()> gone) {
  return QObject::connect(socket, &QLocalSocket::disconnected, socket, std::move(gone));
}
QMetaObject::Connection OnDisconnected(QSslSocket* socket, std::function<void()> gone) {
  return QObject::connect(socket, &QAbstractSocket::disconnected, socket, std::move(gone));
}

template <typename Socket>
class SocketConnection final : public ClientConnection {
 public:
  SocketConnection(Socket* socket, ClientOrigin origin)
      : ClientConnection(std::move(origin)), socket_(socket) {}
  ~SocketConnection() override { StopWatching(); }

  void Watch(std::function<void()> bytes, std::function<void()> gone) override {
    StopWatching();
    watches_[0] = QObject::connect(socket_, &QIODevice::readyRead, socket_, std::move(bytes));
    watches_[1] = OnDisconnected(socket_, std::move(gone));
  }

  QByteArray ReadAll() override { return socket_->readAll(); }
  qint64 Unsent() const override { return corvex::station::Unsent(socket_); }

  void Write(const std::vector<std::uint8_t>& bytes) override {
    socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    socket_->flush();
  }

  void Close() override {
    // The disconnected handler must not run for a client already gone.
    StopWatching();
    EndInGoodOrder(socket_);
    socket_->deleteLater();
  }

  const QObject* socket() const override { return socket_; }

  void Abort() override {
    StopWatching();
    socket_->abort();
    socket_->deleteLater();
  }

 private:
  void StopWatching() {
    for (QMetaObject::Connection& watch : watches_) QObject::disconnect(watch);
  }

  Socket* socket_;
  QMetaObject::Connection watches_[2];
};

}  // namespace

std::unique_ptr<ClientConnection> LocalClientConnection(QLocalSocket* socket) {
  return std::make_unique<SocketConnection<QLocalSocket>>(socket,
                                                          ClientOrigin{false, PeerPid(socket), {}});
}

std::unique_ptr<ClientConnection> TlsClientConnection(QSslSocket* socket,
                                                      const std::string& address) {
  // An answer is small and its client waits for it: out at once.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  return std::make_unique<SocketConnection<QSslSocket>>(socket, ClientOrigin{true, 0, address});
}

}  // namespace corvex::station
