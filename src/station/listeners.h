#pragma once
// Where clients reach the station service: local sockets (mode 0660 and the
// line's group, both theirs before their name appears) and TLS servers
// across the network. Each connection that is accepted is handed out as a
// ClientConnection; across the network, admission (admission.h) has its say
// from the moment a connection is accepted, before its handshake.

#include <sys/types.h>

#include <QLocalServer>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "station/admission.h"
#include "station/client_connection.h"
#include "station/station_options.h"

namespace corvex::station {

class Listeners : public QObject {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  // A connection was accepted. `hello_ms`: across the network, what is left
  // of its time for its hello and token; 0 for a local one.
  using Handout = std::function<void(std::unique_ptr<ClientConnection> connection, int hello_ms)>;

  Listeners(ServiceSettings settings, Admission& admission, LogSink log, Handout handout);
  ~Listeners() override;

  // Listens on every unix: socket of the settings. False, with `error` set,
  // when one cannot be made: another service listens there, something other
  // than a socket is there, users besides its owner may change the folder
  // (unless it is sticky and the service user's or root's), the folder is
  // missing, ...
  bool ListenLocal(std::string& error);
  // Reads the TLS certificate and its key; false with `error` set.
  bool LoadCertificate(std::string& error);
  // Listens on every tls:// address of the settings, with that certificate.
  bool ListenTls(std::string& error);
  // Takes no more connections.
  void Close();
  // Removes the local sockets' files, once the service has stopped: each
  // only while it is still the socket the service made.
  void RemoveLocalSockets();

 private:
  // A local socket: made in a private folder beside its path, with its mode
  // and group, then moved into place.
  struct LocalSocket {
    std::unique_ptr<QLocalServer> server;
    std::string path;            // as given, for every line that names it
    std::string full_path;       // where the system has it
    std::string private_folder;  // where it was made, until the server closes
    dev_t device = 0;            // the file the service put at full_path
    ino_t inode = 0;
    bool removed = false;
  };

  bool ListenAt(const std::string& path, gid_t group, std::string& error);
  void CloseLocal(LocalSocket& local);
  void OnLocalConnection(QLocalServer* server);
  void OnTlsConnection(QSslServer* server);
  void Log(const std::string& line) { log_(line); }

  ServiceSettings settings_;
  Admission& admission_;
  LogSink log_;
  Handout handout_;
  QSslConfiguration tls_;
  std::vector<LocalSocket> local_;
  std::vector<std::unique_ptr<QSslServer>> tls_servers_;
};

}  // namespace corvex::station
