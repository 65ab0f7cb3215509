#pragma once
// The programs' one SerialPort on Qt: a router that opens each port address
// with the line of its kind and passes everything else to the line it
// opened last. A serial device is a terminal (serial_device_port.h), a
// tcp:// address a serial device server's raw TCP connection
// (tcp_line_port.h), a unix: or corvex:// address the station service's
// client (station_line_port.h).

#include <string>
#include <vector>

#include "core/ports.h"
#include "serial/line_port.h"
#include "serial/serial_device_port.h"
#include "serial/station_line_port.h"
#include "serial/tcp_line_port.h"
#include "station_client/station_client_port.h"

namespace corvex {

class QtSerialPort : public SerialPort {
 public:
  QtSerialPort() = default;
  // `lock_folders`: where the serial device's lock files are looked for
  // and its own written (LockFolders() unless a test gives its own).
  explicit QtSerialPort(std::vector<std::string> lock_folders) : serial_(std::move(lock_folders)) {}
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  // Closes the line opened last, whatever its kind, and opens `address`
  // with the line of its kind (each header says what its open does).
  bool Open(const PortAddress& address, int baud, std::string& error) override;
  // The same, for a program whose event loop serves others while the line
  // opens (the station service): a tcp:// address connects in the
  // background (TcpLinePort::OpenInBackground) and `done` hears how it
  // went once it has; a serial device (or any other kind) opens at once, as
  // Open does, and `done` hears it before this returns. Open, Close and
  // another OpenInBackground abandon an open under way.
  void OpenInBackground(const PortAddress& address, int baud, TcpLinePort::OpenDone done);
  bool Close() override { return open_->Close(); }
  bool IsOpen() const override { return open_->IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override { return open_->Write(bytes); }
  std::size_t BytesWaiting() override { return open_->BytesWaiting(); }
  Bytes ReadAll() override { return open_->ReadAll(); }
  std::string NotAllowed() const override { return open_->NotAllowed(); }
  std::string LineGone() const override { return open_->LineGone(); }
  // Only a station service counts steps. The step is named before its
  // line is opened, so the station's client hears it whatever is open now.
  void SetStep(int number, int count) override { station_.client().set_step(number, count); }

  // The line opened last went away: it is closed (LinePort::DropIfLost).
  bool DropIfLost() { return open_->DropIfLost(); }
  // For the pumps, which wait on the device itself: the serial port, the
  // network connection or the station service's socket, whichever the last
  // Open chose.
  QIODevice& device() { return open_->device(); }

  // The network line, for what belongs to it alone (set_host_lookup).
  TcpLinePort& tcp() { return tcp_; }

  // The station service's client, which the unix: and corvex:// addresses
  // go through and which also carries what a serial port cannot.
  StationClientPort& station() { return station_.client(); }

 private:
  LinePort& LineFor(PortKind kind);

  SerialDevicePort serial_;
  TcpLinePort tcp_;
  StationLinePort station_;
  LinePort* open_ = &serial_;
};

}  // namespace corvex
