#include "serial/serial_device_port.h"

#include <QFileInfo>
#include <optional>

#ifndef _WIN32
#include <unistd.h>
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

}  // namespace

SerialDevicePort::SerialDevicePort() : lock_folders_(SystemLockFolders()) {}

bool SerialDevicePort::Open(const PortAddress& address, int baud, std::string& error) {
  (void)Close();
  if (address.kind != PortKind::kSerial) {
    error = FormatOpenFailure(
        {OpenFailureKind::kOther, "not a serial device: " + PortAddressText(address), {}, {}});
    return false;
  }
  const QString path = SystemPath(address.serial);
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

bool SerialDevicePort::Close() {
  if (port_.isOpen()) port_.close();
  port_.clearError();
  return !port_.isOpen();
}

bool SerialDevicePort::Write(std::span<const std::uint8_t> bytes) { return WriteNow(port_, bytes); }

std::size_t SerialDevicePort::BytesWaiting() {
  if (DropIfLost() || !port_.isOpen()) return 0;
  return static_cast<std::size_t>(port_.bytesAvailable());
}

Bytes SerialDevicePort::ReadAll() { return ReadAllOf(port_); }

bool SerialDevicePort::DropIfLost() {
  const QSerialPort::SerialPortError error = port_.error();
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return false;
  port_.close();
  port_.clearError();
  return true;
}

}  // namespace corvex
