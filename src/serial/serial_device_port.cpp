#include "serial/serial_device_port.h"

#include <QFileInfo>
#include <optional>

#ifndef _WIN32
#include <unistd.h>

#include <cerrno>
#endif

#include "core/link/link_settings_text.h"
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

#ifdef _WIN32
// Why QSerialPort refused the device: Qt reports a missing device on its
// own, and a device held by another program as a permission error.
OpenFailure ClassifyFailure(const QSerialPort& port, const QString& path) {
  OpenFailure failure;
  if (port.error() == QSerialPort::DeviceNotFoundError || !QFileInfo::exists(path)) {
    failure.kind = OpenFailureKind::kNoDevice;
    return failure;
  }
  if (port.error() == QSerialPort::PermissionError) {
    failure.kind = OpenFailureKind::kBusy;
    return failure;
  }
  failure.text = port.errorString().toStdString();
  return failure;
}

bool OpenDevice(QSerialPort& port, const QString& path, int baud) {
  port.setPortName(path);
  const bool settings_ok = port.setBaudRate(baud) && port.setDataBits(QSerialPort::Data8) &&
                           port.setParity(QSerialPort::NoParity) &&
                           port.setStopBits(QSerialPort::OneStop) &&
                           port.setFlowControl(QSerialPort::NoFlowControl);
  if (!settings_ok || !port.open(QIODevice::ReadWrite)) return false;
  // The modem lines, where the device has them.
  port.setDataTerminalReady(true);
  port.setRequestToSend(true);
  // Whatever reached the line while the port was closed belongs to no
  // frame of this transaction.
  port.clear(QSerialPort::Input);
  port.clearError();
  return true;
}
#else
// Why the device did not open, from the system's error and the state the
// system is in: a device this user may not open is told from one held in
// exclusive mode by another program.
OpenFailure ClassifyFailure(const PosixSerialDevice& port, const QString& path) {
  OpenFailure failure;
  const std::string device = path.toStdString();
  const int error = port.open_error();
  if (error == EINVAL) {  // a baud rate or setting the device does not take
    failure.text = port.errorString().toStdString();
    return failure;
  }
  if (error == ENOENT || !QFileInfo::exists(path)) {
    failure.kind = OpenFailureKind::kNoDevice;
    return failure;
  }
  if (::access(device.c_str(), R_OK | W_OK) != 0 || error == EACCES || error == EPERM) {
    failure.kind = OpenFailureKind::kPermission;
    return failure;
  }
  if (error == EBUSY) {
    failure.kind = OpenFailureKind::kBusy;
    failure.holder = DeviceHolder(device);
    return failure;
  }
  failure.text = port.errorString().toStdString();
  return failure;
}

bool OpenDevice(PosixSerialDevice& port, const QString& path, int baud) {
  return port.Open(path.toStdString(), baud);
}
#endif

}  // namespace

SerialDevicePort::SerialDevicePort() : lock_folders_(LockFolders()) {}

SerialDevicePort::~SerialDevicePort() { (void)Close(); }

bool SerialDevicePort::Open(const PortAddress& address, int baud, std::string& error) {
  (void)Close();
  if (address.kind != PortKind::kSerial) {
    error = FormatOpenFailure(
        {OpenFailureKind::kOther, "not a serial device: " + PortAddressText(address), {}, {}});
    return false;
  }
  const QString path = SystemPath(address.serial);
  const std::string device = path.toStdString();
  if (const std::optional<LiveLock> lock = FindLiveLock(device, lock_folders_)) {
    error = FormatOpenFailure({OpenFailureKind::kLocked, {}, lock->holder, lock->path});
    return false;
  }
  // The lock before the device: nothing reaches a line another program
  // took in the meantime.
  TakenLock taken = TakeLock(device, lock_folders_);
  if (taken.live) {
    error = FormatOpenFailure({OpenFailureKind::kLocked, {}, taken.live->holder, taken.live->path});
    return false;
  }
  if (!OpenDevice(port_, path, baud)) {
    error = FormatOpenFailure(ClassifyFailure(port_, path));
    port_.close();
    ReleaseLock(taken.path);
    return false;
  }
  lock_file_ = std::move(taken.path);
  return true;
}

bool SerialDevicePort::Close() {
  if (port_.isOpen()) port_.close();
#ifdef _WIN32
  port_.clearError();
#endif
  ReleaseLock(lock_file_);
  lock_file_.clear();
  return !port_.isOpen();
}

bool SerialDevicePort::Write(std::span<const std::uint8_t> bytes) { return WriteNow(port_, bytes); }

std::size_t SerialDevicePort::BytesWaiting() {
  if (DropIfLost() || !port_.isOpen()) return 0;
  return static_cast<std::size_t>(port_.bytesAvailable());
}

Bytes SerialDevicePort::ReadAll() { return ReadAllOf(port_); }

bool SerialDevicePort::DropIfLost() {
#ifdef _WIN32
  const QSerialPort::SerialPortError error = port_.error();
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return false;
#else
  if (!port_.isOpen() || !port_.gone()) return false;
#endif
  (void)Close();
  return true;
}

}  // namespace corvex
