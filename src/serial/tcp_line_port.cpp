#include "serial/tcp_line_port.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>

#include "core/link/link_settings_text.h"
#include "serial/open_failure.h"

namespace corvex {

namespace {

// Why a connection to a device server failed, in the terms of open_failure.h.
OpenFailure ClassifyNetworkFailure(const QTcpSocket& socket) {
  OpenFailure failure;
  switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
      failure.kind = OpenFailureKind::kRefused;
      break;
    case QAbstractSocket::HostNotFoundError:
      failure.kind = OpenFailureKind::kHostNotFound;
      break;
    case QAbstractSocket::SocketTimeoutError:
      failure.kind = OpenFailureKind::kConnectTimeout;
      break;
    default:
      failure.text = socket.errorString().toStdString();
      break;
  }
  return failure;
}

// The addresses of `host` (an address stands for itself), an empty list for
// a name that resolves to none, or nothing when the lookup did not finish
// within `timeout_ms`. The system's resolver may wait far longer than an
// exchange may take (a name server that is down), so the lookup runs
// beside a local event loop that gives up at the deadline; user input stays
// queued meanwhile, as the window is about to be disabled for the
// transaction anyway.
std::optional<QList<QHostAddress>> LookUpHost(const QString& host, int timeout_ms) {
  if (QHostAddress literal; literal.setAddress(host)) return QList<QHostAddress>{literal};
  if (QCoreApplication::instance() == nullptr) {
    const QHostInfo info = QHostInfo::fromName(host);  // no event loop to wait in
    return info.addresses();
  }
  std::optional<QList<QHostAddress>> found;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  const int id = QHostInfo::lookupHost(host, &loop, [&found, &loop](const QHostInfo& info) {
    found = info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>{};
    loop.quit();
  });
  deadline.start(timeout_ms);
  if (!found) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!found) QHostInfo::abortHostLookup(id);
  return found;
}

}  // namespace

bool TcpLinePort::Open(const PortAddress& address, int /*baud*/, std::string& error) {
  socket_.abort();
  if (address.kind != PortKind::kTcp) {
    error = FormatOpenFailure(
        {OpenFailureKind::kOther, "not a network port: " + PortAddressText(address), {}, {}});
    return false;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
  auto remaining_ms = [deadline] {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<std::int64_t>(left, 1));
  };
  const std::optional<QList<QHostAddress>> addresses =
      LookUpHost(QString::fromStdString(address.network.host), kConnectTimeoutMs);
  if (!addresses) {
    error = FormatOpenFailure({OpenFailureKind::kConnectTimeout, {}, {}, {}});
    return false;
  }
  if (addresses->isEmpty()) {
    error = FormatOpenFailure({OpenFailureKind::kHostNotFound, {}, {}, {}});
    return false;
  }
  // Each address of the name in turn (a name may stand for an IPv6 and an
  // IPv4 address of which only one is served), all within the one budget.
  OpenFailure failure{OpenFailureKind::kConnectTimeout, {}, {}, {}};
  bool connected = false;
  for (const QHostAddress& host : *addresses) {
    if (Clock::now() >= deadline) break;
    socket_.connectToHost(host, address.network.port, QIODevice::ReadWrite);
    connected = socket_.waitForConnected(remaining_ms());
    if (connected) break;
    // A connect still under way when the wait ran out reports no error of
    // its own; it is a time-out all the same.
    if (socket_.error() != QAbstractSocket::UnknownSocketError) {
      failure = ClassifyNetworkFailure(socket_);
    }
    socket_.abort();
  }
  if (!connected) {
    error = FormatOpenFailure(failure);
    return false;
  }
  // The frames are small and each waits for its answer: sent at once, not
  // held back to be joined with the next (the option takes effect on a
  // connected socket).
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  return true;
}

bool TcpLinePort::Close() {
  // The frames went out with their writes; nothing is left to send. The
  // device server sees the connection end and takes the next client.
  socket_.abort();
  return !socket_.isOpen();
}

bool TcpLinePort::Write(std::span<const std::uint8_t> bytes) { return WriteNow(socket_, bytes); }

std::size_t TcpLinePort::BytesWaiting() {
  if (DropIfLost() || !socket_.isOpen()) return 0;
  return static_cast<std::size_t>(socket_.bytesAvailable());
}

Bytes TcpLinePort::ReadAll() { return ReadAllOf(socket_); }

bool TcpLinePort::DropIfLost() {
  if (!socket_.isOpen()) return false;
  if (socket_.state() == QAbstractSocket::ConnectedState) return false;
  if (socket_.bytesAvailable() > 0) return false;
  socket_.abort();
  return true;
}

}  // namespace corvex
