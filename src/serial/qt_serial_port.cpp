#include "serial/qt_serial_port.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/link/link_settings_text.h"
#include "core/link/port_address.h"
#include "serial/open_failure.h"
#include "serial/port_lock.h"
#include "serial/port_names.h"

namespace corvex {

namespace {

QString SystemPath(const std::string& name) {
  const QString path = QString::fromStdString(PortDeviceName(name));
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

// Why QSerialPort refused the device, from the state the system is in:
// Qt reports a missing device on its own, but a device this user may not
// open, one held in exclusive mode and one whose lock it could not take all
// as a permission error.
OpenFailure ClassifyFailure(const QSerialPort& port, const QString& path) {
  OpenFailure failure;
  const std::string device = path.toStdString();
  if (port.error() == QSerialPort::DeviceNotFoundError || !QFileInfo::exists(path)) {
    failure.kind = OpenFailureKind::kNoDevice;
    return failure;
  }
#ifndef _WIN32
  if (::access(device.c_str(), R_OK | W_OK) != 0) {
    failure.kind = OpenFailureKind::kPermission;
    return failure;
  }
#endif
  if (port.error() == QSerialPort::PermissionError) {
    failure.kind = OpenFailureKind::kBusy;
    failure.holder = DeviceHolder(device);
    return failure;
  }
  failure.text = port.errorString().toStdString();
  return failure;
}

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

QtSerialPort::QtSerialPort() : lock_folders_(SystemLockFolders()) {}

QIODevice& QtSerialPort::device() {
  if (through_station_) return station_.device();
  if (network_) return socket_;
  return port_;
}

bool QtSerialPort::OpenNetwork(const std::string& name, std::string& error) {
  const PortAddressResult address = ParsePortAddress(name);
  if (!address.network) {
    error = FormatOpenFailure({OpenFailureKind::kOther, address.error, {}, {}});
    return false;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
  auto remaining_ms = [deadline] {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<std::int64_t>(left, 1));
  };
  const std::optional<QList<QHostAddress>> addresses =
      LookUpHost(QString::fromStdString(address.network->host), kConnectTimeoutMs);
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
    socket_.connectToHost(host, address.network->port, QIODevice::ReadWrite);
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

bool QtSerialPort::Open(const std::string& name, int baud, std::string& error) {
  if (port_.isOpen()) port_.close();
  port_.clearError();
  socket_.abort();
  if (through_station_) (void)station_.Close();
  through_station_ = IsAnyStationPortName(name);
  network_ = IsNetworkPortName(name);
  if (through_station_) {
    const PortAddressRead read = ReadPortAddress(name);
    if (!read.address) {
      error = FormatOpenFailure({OpenFailureKind::kOther, read.reason, {}, {}});
      return false;
    }
    return station_.Open(StationAddressOf(name), error);
  }
  if (network_) return OpenNetwork(name, error);
  const QString path = SystemPath(name);
  // Before QSerialPort sees the lock: it would take another program's lock
  // for stale and replace it.
  if (const std::optional<LiveLock> lock = FindLiveLock(path.toStdString(), lock_folders_)) {
    error = FormatOpenFailure({OpenFailureKind::kLocked, {}, lock->holder, lock->path});
    return false;
  }
  port_.setPortName(path);
  const bool settings_ok = port_.setBaudRate(baud) && port_.setDataBits(QSerialPort::Data8) &&
                           port_.setParity(QSerialPort::NoParity) &&
                           port_.setStopBits(QSerialPort::OneStop) &&
                           port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!settings_ok || !port_.open(QIODevice::ReadWrite)) {
    error = FormatOpenFailure(ClassifyFailure(port_, path));
    port_.close();
    return false;
  }
  // The modem lines. A pseudo-terminal has none and refuses these calls
  // ("Inappropriate ioctl for device"); the line works without them, so the
  // refusal is no open failure.
  port_.setDataTerminalReady(true);
  port_.setRequestToSend(true);
  // Whatever reached the line while the port was closed (an answer that came
  // after the last transaction gave up) belongs to no frame of this one. A
  // serial port's driver drops such bytes; a pseudo-terminal that another
  // program holds open keeps them, so they are discarded here.
  port_.clear(QSerialPort::Input);
  port_.clearError();
  return true;
}

bool QtSerialPort::Close() {
  if (through_station_) return station_.Close();
  if (network_) {
    // The frames went out with their writes; nothing is left to send. The
    // device server sees the connection end and takes the next client.
    socket_.abort();
    return !socket_.isOpen();
  }
  if (port_.isOpen()) port_.close();
  port_.clearError();
  return !port_.isOpen();
}

bool QtSerialPort::IsOpen() const {
  if (through_station_) return station_.IsOpen();
  return network_ ? socket_.isOpen() : port_.isOpen();
}

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (through_station_) return station_.Write(bytes);
  QIODevice& line = device();
  if (!line.isOpen()) return false;
  const qint64 size = static_cast<qint64>(bytes.size());
  const qint64 written = line.write(reinterpret_cast<const char*>(bytes.data()), size);
  // Hands the bytes to the device now rather than on the next event-loop
  // pass; whatever the device cannot take yet goes out while the reply is
  // awaited.
  if (network_) {
    socket_.flush();
  } else {
    port_.flush();
  }
  return written == size;
}

std::size_t QtSerialPort::BytesWaiting() {
  if (through_station_) return station_.BytesWaiting();
  if (DropIfLost() || !device().isOpen()) return 0;
  return static_cast<std::size_t>(device().bytesAvailable());
}

Bytes QtSerialPort::ReadAll() {
  if (through_station_) return station_.ReadAll();
  if (!device().isOpen()) return {};
  const QByteArray data = device().readAll();
  return Bytes(data.begin(), data.end());
}

bool QtSerialPort::DropIfLost() {
  if (through_station_) return station_.DropIfLost();
  if (network_) {
    // The far end closed the connection or it broke: the answer that was
    // under way will not come. Bytes that arrived before the end are kept
    // for the reply check; once they are taken the line is closed.
    if (!socket_.isOpen()) return false;
    if (socket_.state() == QAbstractSocket::ConnectedState) return false;
    if (socket_.bytesAvailable() > 0) return false;
    socket_.abort();
    return true;
  }
  const QSerialPort::SerialPortError error = port_.error();
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return false;
  port_.close();
  port_.clearError();
  return true;
}

}  // namespace corvex
