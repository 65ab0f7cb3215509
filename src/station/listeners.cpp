#include "station/listeners.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractSocket>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocalSocket>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "core/link/link_settings_text.h"
#include "serial/port_names.h"

namespace corvex::station {

namespace {

// QSslServer says a handshake started only once the client's first bytes
// came; a connection that sends nothing would go unseen until the server's
// own time-out closed it without a word. This server tells of each
// connection as it is accepted.
//
// It also takes connections again as soon as one in its handshake is gone:
// QSslServer stops accepting while its maximum of connections are in their
// handshake, and by itself starts again only at its own handshake time-out,
// however many admission has dropped meanwhile.
class NetworkServer final : public QSslServer {
 public:
  std::function<void(QSslSocket*)> on_connection;

 protected:
  void incomingConnection(qintptr handle) override {
    QSslServer::incomingConnection(handle);
    QSslSocket* socket = Accepted(handle);
    if (socket == nullptr) return;
    connect(socket, &QObject::destroyed, this, [this] {
      if (isListening()) resumeAccepting();
    });
    if (on_connection) on_connection(socket);
  }

 private:
  // The socket the server made for `handle`: its newest child, as a rule.
  QSslSocket* Accepted(qintptr handle) const {
    if (!children().isEmpty()) {
      auto* newest = qobject_cast<QSslSocket*>(children().last());
      if (newest != nullptr && newest->socketDescriptor() == handle) return newest;
    }
    for (QSslSocket* socket : findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly)) {
      if (socket->socketDescriptor() == handle) return socket;
    }
    return nullptr;
  }
};

// The longest path a socket's name may have (sun_path, without its NUL).
constexpr std::size_t kLongestSocketName = sizeof(sockaddr_un::sun_path) - 1;
// The private folder a socket is made in, beside its path, and the socket's
// name there.
constexpr std::string_view kPrivateFolder = "/.corvexd-XXXXXX";
constexpr std::string_view kPrivateName = "/.corvexd-XXXXXX/s";

// Where the system has the socket `path`: Qt puts a name without a leading
// slash in the temporary folder, for the service and its clients alike.
std::string FullSocketPath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return QDir::cleanPath(QDir::tempPath()).toStdString() + "/" + path;
}

std::string FolderOf(const std::string& full_path) {
  const std::size_t slash = full_path.rfind('/');
  return slash == 0 ? "/" : full_path.substr(0, slash);
}

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISLNK(mode)) return "a symlink";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a fifo";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "a file of an unknown kind";
}

std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Whoever may change the socket's folder could take its socket away or put
// their own in its place, for the clients to tell their commands to. In a
// sticky folder a name can be changed only by its owner, the folder's owner
// and root: that is safe when the folder is the service user's or root's
// (who may do anything anyway), as /tmp is. Group write counts like
// anybody's: a member of the group is somebody else all the same. (An access
// control list that lets others write shows as the group's write bit.)
std::optional<std::string> FolderRefusal(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    return "the folder " + folder + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0) return std::nullopt;
  const std::string others = "users besides its owner may write to the folder " + folder +
                             " (mode " + OctalMode(info.st_mode) + ")";
  if ((info.st_mode & S_ISVTX) == 0) return others + " and it is not sticky";
  if (info.st_uid != ::geteuid() && info.st_uid != 0) {
    return others + " and it belongs to user " + std::to_string(info.st_uid) +
           ", neither this service's user nor root";
  }
  return std::nullopt;
}

enum class SocketAnswer { kListens, kNobody, kUnknown };

// Whether a service listens at the socket `full_path`. A local connection is
// taken, queued or refused at once: no wait, and a service so busy that its
// queue is full still counts as one that listens.
SocketAnswer Probe(const std::string& full_path, int& reason) {
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) {
    reason = errno;
    return SocketAnswer::kUnknown;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, full_path.c_str(), full_path.size() + 1);
  const int result = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  reason = errno;
  ::close(probe);
  if (result == 0 || reason == EAGAIN || reason == EINPROGRESS) return SocketAnswer::kListens;
  if (reason == ECONNREFUSED) return SocketAnswer::kNobody;
  return SocketAnswer::kUnknown;
}

// Moves the socket `from` to `to` in one step. Without `replace`, fails with
// EEXIST if something is at `to`; a file system that cannot refuse in the
// move itself gets a hard link, which refuses the same way.
bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace) {
  if (replace) return ::rename(from.c_str(), to.c_str()) == 0;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

Listeners::Listeners(ServiceSettings settings, Admission& admission, LogSink log, Handout handout)
    : settings_(std::move(settings)),
      admission_(admission),
      log_(std::move(log)),
      handout_(std::move(handout)) {}

Listeners::~Listeners() {
  for (LocalSocket& local : local_) CloseLocal(local);
  RemoveLocalSockets();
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
    if (!ListenAt(path, group, error)) return false;
  }
  return true;
}

// The socket is made where nobody else can reach it, given its mode and
// group there, and only then moved to its name: no client ever meets it with
// the mode the process's umask gave it, and chmod and chown never act on a
// name that someone else could have pointed elsewhere.
bool Listeners::ListenAt(const std::string& path, gid_t group, std::string& error) {
  const std::string full_path = FullSocketPath(path);
  const std::string folder = FolderOf(full_path);
  const std::string cannot = "cannot listen at unix:" + path + ": ";
  if (full_path.size() > kLongestSocketName) {
    error = cannot + "the path is longer than a socket's name may be (" +
            std::to_string(kLongestSocketName) + " bytes)";
    return false;
  }
  if (folder.size() > kLongestSocketName - kPrivateName.size()) {
    error = cannot + "the folder's path is too long for the socket to be made beside it (" +
            std::to_string(kLongestSocketName - kPrivateName.size()) + " bytes at most)";
    return false;
  }
  if (const std::optional<std::string> refusal = FolderRefusal(folder)) {
    error = cannot + *refusal;
    return false;
  }

  // What is at the path already: a socket that nobody answers on is a
  // service's that ended without removing it, and is taken over; anything
  // else is somebody's, and stays as it is.
  struct stat there {};
  const bool vacant = ::lstat(full_path.c_str(), &there) != 0;
  if (vacant && errno != ENOENT) {
    error = cannot + std::strerror(errno);
    return false;
  }
  if (!vacant && !S_ISSOCK(there.st_mode)) {
    error = "unix:" + path + ": " + KindOf(there.st_mode) +
            " is there, not a socket; corvexd leaves it alone";
    return false;
  }
  if (!vacant) {
    int reason = 0;
    switch (Probe(full_path, reason)) {
      case SocketAnswer::kListens:
        error = "another service listens at unix:" + path;
        return false;
      case SocketAnswer::kNobody:
        break;
      case SocketAnswer::kUnknown:
        error = "unix:" + path + ": cannot tell whether a service listens at the socket there (" +
                std::strerror(reason) + "); corvexd leaves it alone";
        return false;
    }
  }

  std::string private_folder = (folder == "/" ? "" : folder) + std::string(kPrivateFolder);
  if (::mkdtemp(private_folder.data()) == nullptr) {
    error = cannot + "cannot make a private folder in " + folder + ": " + std::strerror(errno);
    return false;
  }
  LocalSocket local;
  local.path = path;
  local.full_path = full_path;
  local.private_folder = private_folder;
  local.server = std::make_unique<QLocalServer>();
  local.server->setMaxPendingConnections(64);
  const std::string made = private_folder + "/s";
  const auto fail = [&](std::string text) {
    error = std::move(text);
    ::unlink(made.c_str());
    CloseLocal(local);
    return false;
  };
  if (!local.server->listen(QString::fromStdString(made))) {
    return fail(cannot + local.server->errorString().toStdString());
  }
  // Qt's own access option would give 0770 and the process's group; the
  // service gives exactly the line's users read and write, nobody else.
  if (::chmod(made.c_str(), 0660) != 0) return fail("cannot set the mode of unix:" + path);
  if (group != static_cast<gid_t>(-1) &&
      ::chown(made.c_str(), static_cast<uid_t>(-1), group) != 0) {
    Log("warning: cannot give unix:" + path + " the group " + std::to_string(group) +
        "; only this service's own group may use it");
  }
  struct stat made_info {};
  if (::lstat(made.c_str(), &made_info) != 0) return fail(cannot + std::strerror(errno));
  local.device = made_info.st_dev;
  local.inode = made_info.st_ino;
  // Over a stale socket the move replaces it in one step; where nothing was,
  // whatever appeared there meanwhile stays.
  if (!MoveIntoPlace(made, full_path, /*replace=*/!vacant)) {
    if (errno == EEXIST) {
      return fail("unix:" + path +
                  ": something was put there while corvexd started; corvexd leaves it alone");
    }
    return fail(cannot + "cannot move the socket into place: " + std::strerror(errno));
  }
  QLocalServer* raw = local.server.get();
  connect(raw, &QLocalServer::newConnection, this, [this, raw] { OnLocalConnection(raw); });
  Log("listening at unix:" + path);
  local_.push_back(std::move(local));
  return true;
}

// Qt removes the name it listened at when the server closes, and may close
// it itself (when a connection cannot be accepted): that name is in the
// private folder, which stays the service's own, empty, until the server is
// closed, so the removal can never reach a file of someone else's.
void Listeners::CloseLocal(LocalSocket& local) {
  if (local.server) local.server->close();
  if (!local.private_folder.empty()) {
    ::rmdir(local.private_folder.c_str());
    local.private_folder.clear();
  }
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
    // Room in the system's queue of connections not yet accepted, so that
    // a client's is not among those a flood makes the system turn away.
    server->setListenBacklogSize(1024);
    QSslServer* raw = server.get();
    server->on_connection = [this](QSslSocket* socket) { admission_.HandshakeBegins(socket); };
    connect(raw, &QSslServer::errorOccurred, this,
            [this](QSslSocket* socket, QAbstractSocket::SocketError) {
              admission_.HandshakeFailed(socket);
            });
    connect(raw, &QSslServer::startedEncryptionHandshake, this,
            [this](QSslSocket* socket) { admission_.HandshakeProgressed(socket); });
    connect(raw, &QSslServer::pendingConnectionAvailable, this,
            [this, raw] { OnTlsConnection(raw); });
    if (!server->listen(host, at.port)) {
      error =
          "cannot listen at tls://" + HostAndPort(at) + ": " + server->errorString().toStdString();
      return false;
    }
    // Port 0 asked the system for a free one: the log names the port the
    // clients are to use.
    Log("listening at tls://" + HostAndPort({at.host, server->serverPort()}));
    tls_servers_.push_back(std::move(server));
  }
  return true;
}

void Listeners::Close() {
  for (LocalSocket& local : local_) CloseLocal(local);
  for (auto& server : tls_servers_) server->close();
}

// Whatever is at a socket's path now is removed only if it is still the file
// the service put there: another service may have taken the name over.
void Listeners::RemoveLocalSockets() {
  for (LocalSocket& local : local_) {
    if (std::exchange(local.removed, true)) continue;
    struct stat now {};
    if (::lstat(local.full_path.c_str(), &now) != 0) continue;
    if (S_ISSOCK(now.st_mode) && now.st_dev == local.device && now.st_ino == local.inode) {
      ::unlink(local.full_path.c_str());
    } else {
      const std::string what =
          S_ISSOCK(now.st_mode) ? "another socket" : std::string(KindOf(now.st_mode));
      Log("unix:" + local.path + ": " + what +
          " is there now, not this service's socket; corvexd leaves it alone");
    }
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
