#include "serial/qt_serial_port.h"

#include <QFileInfo>

#include "serial/port_names.h"

namespace corvex {

namespace {

QString SystemPath(const std::string& name) {
  const QString path = QString::fromStdString(PortDeviceName(name));
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

}  // namespace

bool QtSerialPort::Open(const std::string& name, int baud, std::string& error) {
  if (port_.isOpen()) port_.close();
  port_.clearError();
  port_.setPortName(SystemPath(name));
  const bool settings_ok = port_.setBaudRate(baud) && port_.setDataBits(QSerialPort::Data8) &&
                           port_.setParity(QSerialPort::NoParity) &&
                           port_.setStopBits(QSerialPort::OneStop) &&
                           port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!settings_ok || !port_.open(QIODevice::ReadWrite)) {
    error = port_.errorString().toStdString();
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
  if (port_.isOpen()) port_.close();
  port_.clearError();
  return !port_.isOpen();
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (!port_.isOpen()) return false;
  const qint64 size = static_cast<qint64>(bytes.size());
  const qint64 written = port_.write(reinterpret_cast<const char*>(bytes.data()), size);
  // Hands the bytes to the device now rather than on the next event-loop
  // pass; whatever the device cannot take yet goes out while the reply is
  // awaited.
  port_.flush();
  return written == size;
}

std::size_t QtSerialPort::BytesWaiting() {
  if (DropIfLost() || !port_.isOpen()) return 0;
  return static_cast<std::size_t>(port_.bytesAvailable());
}

Bytes QtSerialPort::ReadAll() {
  if (!port_.isOpen()) return {};
  const QByteArray data = port_.readAll();
  return Bytes(data.begin(), data.end());
}

bool QtSerialPort::DropIfLost() {
  const QSerialPort::SerialPortError error = port_.error();
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return false;
  port_.close();
  port_.clearError();
  return true;
}

}  // namespace corvex
