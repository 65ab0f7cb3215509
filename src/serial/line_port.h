#pragma once
// One kind of line to the encoder on Qt, as QtSerialPort (qt_serial_port.h)
// uses it: the core's SerialPort, the device the pumps wait on, and the
// check for a line that went away. Each kind of port address has its own:
// SerialDevicePort (serial_device_port.h), TcpLinePort (tcp_line_port.h) and
// StationLinePort (station_line_port.h).

#include <QIODevice>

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

}  // namespace corvex
