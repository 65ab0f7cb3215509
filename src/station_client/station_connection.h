#pragma once
// The connection to a station service, local or across the network: a
// socket's path is reached through a QLocalSocket, a corvex://HOST:PORT
// name over TLS 1.2 or newer with the station's certificate checked against
// the given authority (or the system's) and the host name. Shared by the
// client port and the line watcher.

#include <QLocalSocket>
#include <QSslSocket>
#include <string>

namespace corvex {

class StationConnection {
 public:
  // Connects to `where` (a socket path or a whole corvex:// name), waiting at
  // most `timeout_ms`. False with `error` set; `not_allowed` is set too when
  // the station cannot be trusted (its certificate does not verify, it
  // speaks no TLS, the CA file holds no certificate): then nothing was sent.
  bool Open(const std::string& where, const std::string& ca_file, int timeout_ms,
            std::string& error, std::string& not_allowed);
  void Abort();
  QIODevice& io();
  bool Connected() const;
  void Flush();
  bool remote() const { return remote_; }
  // The socket's signals, for a watcher driven by the event loop.
  QLocalSocket& local() { return local_; }
  QSslSocket& tls() { return tls_; }

 private:
  QLocalSocket local_;
  QSslSocket tls_;
  bool remote_ = false;
};

}  // namespace corvex
