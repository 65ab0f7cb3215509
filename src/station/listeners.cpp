#include "station/listeners.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractSocket>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocalSocket>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <utility>

#include "core/link/link_settings_text.h"
#include "serial/port_names.h"

namespace corvex::station {

namespace {

// QSslServer says a handshake started only once the client's first bytes
// came; a connection that sends nothing would go unseen until the server's
// own time-out closed it without a word. This server tells of each
// connection as it is accepted.
class NetworkServer final : public QSslServer {
 public:
  std::function<void(QSslSocket*)> on_connection;

 protected:
  void incomingConnection(qintptr handle) override {
    QSslServer::incomingConnection(handle);
    if (!on_connection) return;
    for (QSslSocket* socket : findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly)) {
      if (socket->socketDescriptor() == handle) {
        on_connection(socket);
        return;
      }
    }
  }
};

}  // namespace

Listeners::Listeners(ServiceSettings settings, Admission& admission, LogSink log, Handout handout)
    : settings_(std::move(settings)),
      admission_(admission),
      log_(std::move(log)),
      handout_(std::move(handout)) {}

Listeners::~Listeners() {
  for (auto& server : servers_) server->close();
}

bool Listeners::ListenLocal(std::string& error) {
  // The group whose members may use the service: the one that may open the
  // serial device, unless the settings name another (a tcp:// line has no
  // device to take it from).
  gid_t group = static_cast<gid_t>(-1);
  if (!settings_.socket_group.empty()) {
    const struct group* entry = ::getgrnam(settings_.socket_group.c_str());
    if (entry == nullptr) {
      error = "--socket-group " + settings_.socket_group + ": no such group";
      return false;
    }
    group = entry->gr_gid;
  } else if (settings_.link.port.kind == PortKind::kSerial) {
    const std::string device =
        QFileInfo(QString::fromStdString(PortDeviceName(settings_.link.port.serial)))
            .canonicalFilePath()
            .toStdString();
    struct stat info {};
    if (!device.empty() && ::stat(device.c_str(), &info) == 0) group = info.st_gid;
  }
  for (const std::string& path : settings_.listen) {
    // A socket left by a service that ended without removing it is taken
    // over; one that a running service answers on is not.
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString(path));
    if (probe.waitForConnected(500)) {
      error = "another service listens at unix:" + path;
      return false;
    }
    QLocalServer::removeServer(QString::fromStdString(path));
    auto server = std::make_unique<QLocalServer>();
    server->setMaxPendingConnections(64);
    if (!server->listen(QString::fromStdString(path))) {
      error = "cannot listen at unix:" + path + ": " + server->errorString().toStdString();
      return false;
    }
    // Qt's own access option would give 0770 and the process's group; the
    // service gives exactly the line's users read and write, nobody else.
    if (::chmod(path.c_str(), 0660) != 0) {
      error = "cannot set the mode of unix:" + path;
      return false;
    }
    if (group != static_cast<gid_t>(-1) &&
        ::chown(path.c_str(), static_cast<uid_t>(-1), group) != 0) {
      Log("warning: cannot give unix:" + path + " the group " + std::to_string(group) +
          "; only this service's own group may use it");
    }
    QLocalServer* raw = server.get();
    connect(raw, &QLocalServer::newConnection, this, [this, raw] { OnLocalConnection(raw); });
    Log("listening at unix:" + path);
    servers_.push_back(std::move(server));
  }
  return true;
}

bool Listeners::LoadCertificate(std::string& error) {
  QFile cert_file(QString::fromStdString(settings_.tls_cert));
  QFile key_file(QString::fromStdString(settings_.tls_key));
  if (!cert_file.open(QIODevice::ReadOnly)) {
    error = "--tls-cert " + settings_.tls_cert + ": cannot be read";
    return false;
  }
  const QList<QSslCertificate> chain = QSslCertificate::fromDevice(&cert_file, QSsl::Pem);
  if (chain.isEmpty()) {
    error = "--tls-cert " + settings_.tls_cert + ": holds no PEM certificate";
    return false;
  }
  if (!key_file.open(QIODevice::ReadOnly)) {
    error = "--tls-key " + settings_.tls_key + ": cannot be read";
    return false;
  }
  const QByteArray key_pem = key_file.readAll();
  QSslKey key(key_pem, QSsl::Ec, QSsl::Pem);
  if (key.isNull()) key = QSslKey(key_pem, QSsl::Rsa, QSsl::Pem);
  if (key.isNull()) {
    error = "--tls-key " + settings_.tls_key + ": holds no PEM private key (RSA or EC)";
    return false;
  }
  tls_ = QSslConfiguration::defaultConfiguration();
  tls_.setProtocol(QSsl::TlsV1_2OrLater);
  tls_.setLocalCertificateChain(chain);
  tls_.setPrivateKey(key);
  // Clients prove who they are with their token, not a certificate.
  tls_.setPeerVerifyMode(QSslSocket::VerifyNone);
  return true;
}

bool Listeners::ListenTls(std::string& error) {
  for (const NetworkAddress& at : settings_.tls_listen) {
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(at.host))) {
      const QHostInfo info = QHostInfo::fromName(QString::fromStdString(at.host));
      if (info.addresses().isEmpty()) {
        error = "cannot listen at tls://" + HostAndPort(at) + ": the host is not found";
        return false;
      }
      host = info.addresses().front();
    }
    auto server = std::make_unique<NetworkServer>();
    server->setSslConfiguration(tls_);
    // A backstop only: the timer started with each handshake drops it first.
    server->setHandshakeTimeout(2 * kHelloTimeMs);
    // The server stops accepting while this many connections are in their
    // handshake; admission's budget keeps them far below it, so that the
    // server's own pause is never what keeps a client out.
    server->setMaxPendingConnections(static_cast<int>(4 * AdmissionLimits{}.in_all));
    QSslServer* raw = server.get();
    server->on_connection = [this](QSslSocket* socket) { admission_.HandshakeBegins(socket); };
    connect(raw, &QSslServer::errorOccurred, this,
            [this](QSslSocket* socket, QAbstractSocket::SocketError) {
              admission_.HandshakeFailed(socket);
            });
    connect(raw, &QSslServer::pendingConnectionAvailable, this,
            [this, raw] { OnTlsConnection(raw); });
    if (!server->listen(host, at.port)) {
      error =
          "cannot listen at tls://" + HostAndPort(at) + ": " + server->errorString().toStdString();
      return false;
    }
    Log("listening at tls://" + HostAndPort(at));
    tls_servers_.push_back(std::move(server));
  }
  return true;
}

void Listeners::Close() {
  for (auto& server : servers_) server->close();
  for (auto& server : tls_servers_) server->close();
}

void Listeners::RemoveLocalSockets() {
  for (const std::string& path : settings_.listen) {
    QLocalServer::removeServer(QString::fromStdString(path));
  }
}

void Listeners::OnLocalConnection(QLocalServer* server) {
  while (QLocalSocket* socket = server->nextPendingConnection()) {
    handout_(LocalClientConnection(socket), 0);
  }
}

// A connection across the network has finished its TLS handshake (the
// server dropped those that did not within the handshake time). What is left
// of the 5 s it has for its hello and token goes with it.
void Listeners::OnTlsConnection(QSslServer* server) {
  while (QTcpSocket* pending = server->nextPendingConnection()) {
    auto* socket = qobject_cast<QSslSocket*>(pending);
    const std::string address = pending->peerAddress().toString().toStdString();
    const int hello_ms = admission_.HandshakeDone(pending);
    if (socket == nullptr) {
      pending->abort();
      pending->deleteLater();
      continue;
    }
    handout_(TlsClientConnection(socket, address), hello_ms);
  }
}

}  // namespace corvex::station
