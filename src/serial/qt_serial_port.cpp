/*
 * Routes each open to the line for the address's kind, closing whichever line was opened last
 * before pointing open_ at the new one.
 */
#include "serial/qt_serial_port.h"

#include <utility>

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
  // kSerial, and any value outside the listed kinds, falls through to the serial device.
  return serial_;
}

bool QtSerialPort::Open(const PortAddress& address, int baud, std::string& error) {
  (void)open_->Close();
  open_ = &LineFor(address.kind);
  return open_->Open(address, baud, error);
}

void QtSerialPort::OpenInBackground(const PortAddress& address, int baud,
                                    TcpLinePort::OpenDone done) {
  (void)open_->Close();
  open_ = &LineFor(address.kind);
  if (open_ == &tcp_) {
    tcp_.OpenInBackground(address, std::move(done));
    return;
  }
  std::string error;
  const bool opened = open_->Open(address, baud, error);
  // Lines other than TCP open synchronously, so done runs before this returns.
  done(opened, error);
}

}  // namespace corvex
