#include "station_client/station_connection.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <map>
#include <mutex>

#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

// The certificates of a CA file, read once per program (the sites of a
// fleet run on threads of their own, hence the lock).
QList<QSslCertificate> AuthorityOf(const std::string& path) {
  static std::mutex lock;
  static std::map<std::string, QList<QSslCertificate>> read;
  const std::lock_guard<std::mutex> guard(lock);
  const auto found = read.find(path);
  if (found != read.end()) return found->second;
  QList<QSslCertificate> certificates =
      QSslCertificate::fromPath(QString::fromStdString(path), QSsl::Pem);
  if (!certificates.isEmpty()) read.emplace(path, certificates);
  return certificates;
}

// The system's authorities, for a station reached without a CA file. As for
// programs built on OpenSSL, SSL_CERT_FILE names a file whose authorities
// count among the system's (a station whose private authority
// the administrator added for all programs); Qt alone would not read it.
// A variable that names no certificate adds nothing, as it adds nothing to
// those programs either.
QSslConfiguration SystemTrust() {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  const QByteArray file = qgetenv("SSL_CERT_FILE");
  if (file.isEmpty()) return tls;
  const QList<QSslCertificate> added = AuthorityOf(file.toStdString());
  if (added.isEmpty()) return tls;
  // Read from disk once per program, as the CA files are.
  static std::mutex lock;
  static std::map<QByteArray, QList<QSslCertificate>> trusted;
  const std::lock_guard<std::mutex> guard(lock);
  auto found = trusted.find(file);
  if (found == trusted.end()) {
    found = trusted.emplace(file, QSslConfiguration::systemCaCertificates() + added).first;
  }
  tls.setCaCertificates(found->second);
  return tls;
}

}  // namespace

QIODevice& StationConnection::io() {
  if (remote_) return tls_;
  return local_;
}

bool StationConnection::Connected() const {
  if (remote_) return tls_.state() == QAbstractSocket::ConnectedState && tls_.isEncrypted();
  return local_.state() == QLocalSocket::ConnectedState;
}

void StationConnection::Flush() {
  if (remote_) {
    tls_.flush();
  } else {
    local_.flush();
  }
}

void StationConnection::Abort() {
  local_.abort();
  tls_.abort();
}

bool StationConnection::Open(const std::string& where, const std::string& ca_file, int timeout_ms,
                             std::string& error, std::string& not_allowed) {
  Abort();
  remote_ = IsRemoteStationPortName(where);
  if (!remote_) {
    local_.connectToServer(QString::fromStdString(where), QIODevice::ReadWrite);
    if (local_.waitForConnected(timeout_ms)) return true;
    error = "no station service answers at unix:" + where + " (" +
            local_.errorString().toStdString() + ")";
    return false;
  }
  const PortAddressRead read = ReadPortAddress(where);
  if (!read.address) {
    error = read.reason;
    return false;
  }
  // With a CA file the station is trusted through that authority alone:
  // the configuration starts empty rather than from the system's store,
  // which every connection would otherwise copy (a fleet of stations makes
  // many), and the file is read once per program.
  QSslConfiguration tls = ca_file.empty() ? SystemTrust() : QSslConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!ca_file.empty()) {
    const QList<QSslCertificate> authority = AuthorityOf(ca_file);
    if (authority.isEmpty()) {
      error = not_allowed = "the CA file " + ca_file + " holds no PEM certificate";
      return false;
    }
    tls.setCaCertificates(authority);
  }
  tls_.setSslConfiguration(tls);
  const QString host = QString::fromStdString(read.address->network.host);
  tls_.connectToHostEncrypted(host, read.address->network.port, QIODevice::ReadWrite);
  if (tls_.waitForEncrypted(timeout_ms)) {
    // Each message is small and waited for: send it at once rather than
    // hold it for the answer to the one before.
    tls_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
  }
  // Whatever fails in the handshake is the station not to be trusted: the
  // command is not allowed, and no token has been sent.
  const QList<QSslError> errors = tls_.sslHandshakeErrors();
  if (!errors.isEmpty()) {
    error = not_allowed =
        "the station's certificate does not verify: " + errors.front().errorString().toStdString();
  } else if (tls_.error() == QAbstractSocket::RemoteHostClosedError && tls_.bytesAvailable() == 0 &&
             tls_.encryptedBytesAvailable() == 0) {
    // The service cuts an address before any TLS when it is over its
    // limits; a client cannot be told more in TLS it never got.
    error = not_allowed = "the station service at " + where +
                          " closed the connection before TLS: it refuses an address that failed "
                          "10 times in a minute or holds 16 connections, and drops the stillest "
                          "connections without a token under a flood (its log says which)";
  } else if (tls_.error() == QAbstractSocket::SslHandshakeFailedError ||
             tls_.error() == QAbstractSocket::SslInternalError ||
             tls_.error() == QAbstractSocket::RemoteHostClosedError) {
    error = not_allowed = "no TLS at " + where + " (" + tls_.errorString().toStdString() + ")";
  } else {
    error =
        "no station service answers at " + where + " (" + tls_.errorString().toStdString() + ")";
  }
  return false;
}

}  // namespace corvex
