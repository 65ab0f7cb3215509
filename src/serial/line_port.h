#pragma once
// One kind of line to the encoder on Qt, as QtSerialPort (qt_serial_port.h)
// uses it: the core's SerialPort, the device the pumps wait on, and the
// check for a line that went away. Each kind of port address has its own:
// SerialDevicePort (serial_device_port.h), TcpLinePort (tcp_line_port.h) and
// StationLinePort (station_line_port.h).

#include <QIODevice>
#include <cstdint>
#include <span>

#include "core/ports.h"

namespace corvex {

class LinePort : public SerialPort {
 public:
  // A line that went away (an unplugged adapter, the far end of a
  // pseudo-terminal closed, a connection the far end or the network
  // dropped) is closed, so that waits end quietly at their deadline instead
  // of spinning on the error. True when that happened.
  virtual bool DropIfLost() = 0;
  // What the pumps wait on for readable bytes.
  virtual QIODevice& device() = 0;
};

// The whole frame in one write, handed to the device now rather than on the
// next event-loop pass (`Device` the serial device, QSerialPort or a
// QTcpSocket, each with a flush of its own); whatever it cannot take yet
// goes out while the reply is awaited.
template <class Device>
bool WriteNow(Device& device, std::span<const std::uint8_t> bytes) {
  if (!device.isOpen()) return false;
  const qint64 size = static_cast<qint64>(bytes.size());
  const qint64 written = device.write(reinterpret_cast<const char*>(bytes.data()), size);
  device.flush();
  return written == size;
}

// Every byte that came, as the core takes them; none from a closed device.
inline Bytes ReadAllOf(QIODevice& device) {
  if (!device.isOpen()) return {};
  const QByteArray data = device.readAll();
  return Bytes(data.begin(), data.end());
}

}  // namespace corvex
