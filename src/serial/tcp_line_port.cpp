#include "serial/tcp_line_port.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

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

class QtHostLookup : public HostLookup {
 public:
  int Start(const QString& host, QObject* context, Found found) override {
    return QHostInfo::lookupHost(host, context, [found = std::move(found)](const QHostInfo& info) {
      found(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>{});
    });
  }
  void Abort(int id) override { QHostInfo::abortHostLookup(id); }
};

// The addresses of `host` (an address stands for itself), an empty list for
// a name that resolves to none, or nothing when the lookup did not finish
// within `timeout_ms`. The system's resolver may wait far longer than an
// exchange may take (a name server that is down), so the lookup runs
// beside a local event loop that gives up at the deadline; user input stays
// queued meanwhile, as the window is about to be disabled for the
// transaction anyway.
std::optional<QList<QHostAddress>> LookUpHost(HostLookup& lookup, const QString& host,
                                              int timeout_ms) {
  if (QHostAddress literal; literal.setAddress(host)) return QList<QHostAddress>{literal};
  if (QCoreApplication::instance() == nullptr && &lookup == &SystemHostLookup()) {
    const QHostInfo info = QHostInfo::fromName(host);  // no event loop to wait in
    return info.addresses();
  }
  std::optional<QList<QHostAddress>> found;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  const int id = lookup.Start(host, &loop, [&found, &loop](const QList<QHostAddress>& addresses) {
    found = addresses;
    loop.quit();
  });
  deadline.start(timeout_ms);
  if (!found) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!found) lookup.Abort(id);
  return found;
}

}  // namespace

HostLookup& SystemHostLookup() {
  static QtHostLookup lookup;
  return lookup;
}

TcpLinePort::TcpLinePort() {
  open_deadline_.setSingleShot(true);
  // Each is heard only while an open runs in the background; Open's own
  // waits raise the same signals and are not.
  open_signals_[0] = QObject::connect(&open_deadline_, &QTimer::timeout, &socket_, [this] {
    // A lookup or a connect still under way at the deadline reports no
    // error of its own; it is a time-out all the same.
    if (opening()) FinishOpen(false, {OpenFailureKind::kConnectTimeout, {}, {}, {}});
  });
  open_signals_[1] = QObject::connect(&socket_, &QAbstractSocket::connected, &socket_, [this] {
    if (opening() && connecting_) FinishOpen(true, {});
  });
  open_signals_[2] = QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &socket_, [this] {
    if (!opening() || !connecting_) return;
    connecting_ = false;
    open_failure_ = ClassifyNetworkFailure(socket_);
    // The socket may not take a new connect while it reports the error:
    // the next address is tried at the event loop's next turn.
    QTimer::singleShot(0, &socket_, [this, serial = open_serial_] {
      if (serial != open_serial_ || !opening()) return;
      socket_.abort();
      ConnectNext();
    });
  });
}

// The socket may report its end as it goes: nobody hears it now.
TcpLinePort::~TcpLinePort() {
  AbandonOpen();
  for (const QMetaObject::Connection& connection : open_signals_) QObject::disconnect(connection);
}

bool TcpLinePort::Open(const PortAddress& address, int /*baud*/, std::string& error) {
  AbandonOpen();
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
      LookUpHost(*lookup_, QString::fromStdString(address.network.host), kConnectTimeoutMs);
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

void TcpLinePort::OpenInBackground(const PortAddress& address, OpenDone done) {
  AbandonOpen();
  socket_.abort();
  open_done_ = std::move(done);
  if (address.kind != PortKind::kTcp) {
    FinishOpen(
        false,
        {OpenFailureKind::kOther, "not a network port: " + PortAddressText(address), {}, {}});
    return;
  }
  open_port_ = address.network.port;
  // What the open ends with when the deadline comes first, or when no
  // address says otherwise.
  open_failure_ = {OpenFailureKind::kConnectTimeout, {}, {}, {}};
  open_deadline_.start(kConnectTimeoutMs);
  const QString host = QString::fromStdString(address.network.host);
  // An address stands for itself (the system's lookup of one would ask for
  // its name instead).
  if (QHostAddress literal; literal.setAddress(host)) {
    open_addresses_ = {literal};
    ConnectNext();
    return;
  }
  lookup_id_ = lookup_->Start(host, &socket_,
                              [this, serial = open_serial_](const QList<QHostAddress>& addresses) {
                                if (serial != open_serial_ || !opening()) return;
                                lookup_id_ = -1;
                                if (addresses.isEmpty()) {
                                  FinishOpen(false, {OpenFailureKind::kHostNotFound, {}, {}, {}});
                                  return;
                                }
                                // Each address of the name in turn, as Open tries them.
                                open_addresses_ = addresses;
                                ConnectNext();
                              });
}

void TcpLinePort::ConnectNext() {
  if (open_addresses_.isEmpty()) {
    FinishOpen(false, open_failure_);
    return;
  }
  const QHostAddress host = open_addresses_.takeFirst();
  connecting_ = true;
  socket_.connectToHost(host, open_port_, QIODevice::ReadWrite);
}

void TcpLinePort::FinishOpen(bool opened, const OpenFailure& failure) {
  OpenDone done = std::exchange(open_done_, nullptr);
  AbandonOpen();
  if (opened) {
    // As Open does: the frames go out at once.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  } else {
    socket_.abort();
  }
  if (done) done(opened, opened ? std::string() : FormatOpenFailure(failure));
}

void TcpLinePort::AbandonOpen() {
  ++open_serial_;
  open_done_ = nullptr;
  open_deadline_.stop();
  if (lookup_id_ >= 0) lookup_->Abort(lookup_id_);
  lookup_id_ = -1;
  open_addresses_.clear();
  connecting_ = false;
}

bool TcpLinePort::Close() {
  AbandonOpen();
  // The frames went out with their writes; nothing is left to send. The
  // device server sees the connection end and takes the next client.
  socket_.abort();
  return !socket_.isOpen();
}

bool TcpLinePort::Write(std::span<const std::uint8_t> bytes) {
  if (opening()) return false;
  return WriteNow(socket_, bytes);
}

std::size_t TcpLinePort::BytesWaiting() {
  if (DropIfLost() || !IsOpen()) return 0;
  return static_cast<std::size_t>(socket_.bytesAvailable());
}

Bytes TcpLinePort::ReadAll() {
  if (opening()) return {};
  return ReadAllOf(socket_);
}

bool TcpLinePort::DropIfLost() {
  if (!IsOpen()) return false;
  if (socket_.state() == QAbstractSocket::ConnectedState) return false;
  if (socket_.bytesAvailable() > 0) return false;
  socket_.abort();
  return true;
}

}  // namespace corvex
