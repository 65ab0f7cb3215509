#pragma once
// A client's connection to the station service, whatever carries it: a
// local socket, or TLS across the network. The listeners (listeners.h)
// accept connections and hand them out; the line owner reads and writes
// them and ends them when the arbiter says so.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/station/line_arbiter.h"

class QLocalSocket;
class QObject;
class QSslSocket;

namespace corvex::station {

class ClientConnection {
 public:
  // Stops the calls of Watch. The socket itself stays its listener's, which
  // deletes it at the latest when it goes.
  virtual ~ClientConnection() = default;

  // Where it came from, as the arbiter is told: a local client's process, a
  // remote client's address.
  const ClientOrigin& origin() const { return origin_; }
  bool remote() const { return origin_.remote; }
  const std::string& address() const { return origin_.address; }

  // From now on `bytes` runs when bytes came, and `gone` once the client has
  // gone away.
  virtual void Watch(std::function<void()> bytes, std::function<void()> gone) = 0;
  // All that came and was not read yet.
  virtual QByteArray ReadAll() = 0;
  // Writes `bytes` and sends them on at once: a client waits for each answer.
  // Never blocks: what the client does not take waits in the connection.
  virtual void Write(const std::vector<std::uint8_t>& bytes) = 0;
  // How many bytes written wait for the client to take them.
  virtual qint64 Unsent() const = 0;
  // Ends the connection in good order (what was written still goes out),
  // without another call of Watch's functions; the socket is deleted from
  // the event loop.
  virtual void Close() = 0;
  // Drops a connection the service does not take, at once.
  virtual void Abort() = 0;
  // The socket, as admission knows the connection from its handshake on.
  virtual const QObject* socket() const = 0;

 protected:
  explicit ClientConnection(ClientOrigin origin) : origin_(std::move(origin)) {}

 private:
  ClientOrigin origin_;
};

// A connection on a local socket; its origin is the peer's process id.
std::unique_ptr<ClientConnection> LocalClientConnection(QLocalSocket* socket);
// A connection across the network whose TLS handshake is done, from
// `address`.
std::unique_ptr<ClientConnection> TlsClientConnection(QSslSocket* socket,
                                                      const std::string& address);

}  // namespace corvex::station
