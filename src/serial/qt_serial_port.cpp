#include "serial/qt_serial_port.h"

namespace corvex {

LinePort& QtSerialPort::LineFor(PortKind kind) {
  switch (kind) {
    case PortKind::kTcp:
      return tcp_;
    case PortKind::kStation:
    case PortKind::kRemoteStation:
      return station_;
    case PortKind::kSerial:
      break;
  }
  return serial_;
}

bool QtSerialPort::Open(const PortAddress& address, int baud, std::string& error) {
  (void)open_->Close();
  open_ = &LineFor(address.kind);
  return open_->Open(address, baud, error);
}

}  // namespace corvex
