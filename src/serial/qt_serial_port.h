#pragma once
// The encoder's serial line on QSerialPort: 8 data bits, no parity, one stop
// bit, no flow control, DTR and RTS on, every byte 0..255 unchanged. A port
// named "tcp://HOST:PORT" is the same line through a serial device server in
// raw TCP mode: a QTcpSocket, connected by Open and closed by Close, that
// carries every byte unchanged; the baud rate is the device server's own
// setting then and is not applied here. A port named "unix:PATH" is the
// station service's socket (station_client_port.h).

#include <QSerialPort>
#include <QTcpSocket>
#include <string>
#include <vector>

#include "core/ports.h"
#include "serial/station_client_port.h"

namespace corvex {

class QtSerialPort : public SerialPort {
 public:
  // `lock_folders`: where the lock files of other programs on the line are
  // looked for (SystemLockFolders() unless a test gives its own).
  QtSerialPort();
  explicit QtSerialPort(std::vector<std::string> lock_folders)
      : lock_folders_(std::move(lock_folders)) {}
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  // `name` is Com1..Com4 or a device path (see PortDeviceName). Symbolic
  // links are followed, so that the port's lock file is the same whichever
  // name of the device is given, and a second program opening it fails.
  // The port is never shared: a live lock file of another program, or a
  // device held in exclusive mode, fails the open. On failure `error` holds
  // FormatOpenFailure's text (open_failure.h).
  // A tcp:// name connects instead, waiting at most kConnectTimeoutMs, so
  // that the connect stays within the budget of one exchange; a malformed
  // address, a refused connection, an unknown host or no connection in time
  // fails the open with that reason.
  bool Open(const std::string& name, int baud, std::string& error) override;
  bool Close() override;
  bool IsOpen() const override;
  // The whole frame in one write, pushed towards the device at once.
  bool Write(std::span<const std::uint8_t> bytes) override;
  // 0 when the port is closed or the device went away.
  std::size_t BytesWaiting() override;
  Bytes ReadAll() override;
  std::string NotAllowed() const override {
    return through_station_ ? station_.not_allowed() : std::string();
  }
  // Only a station service counts steps.
  void SetStep(int number, int count) override { station_.set_step(number, count); }

  // A device that went away (an unplugged adapter, the far end of a
  // pseudo-terminal closed, a network connection the device server or the
  // network dropped) reports a read or resource error on every poll.
  // The port is closed then, so that waits end quietly at their deadline
  // instead of spinning on the error. True when that happened.
  bool DropIfLost();

  // For the pumps, which wait on the device itself: the serial port, the
  // network connection or the station service's socket, whichever the last
  // Open chose.
  QIODevice& device();

  // A "unix:PATH" name is the station service's socket: the line goes
  // through this client, which also carries what a serial port cannot.
  StationClientPort& station() { return station_; }

  static constexpr int kConnectTimeoutMs = 2000;

 private:
  bool OpenNetwork(const std::string& name, std::string& error);

  QSerialPort port_;
  QTcpSocket socket_;
  StationClientPort station_;
  bool network_ = false;          // the last Open was of a tcp:// name
  bool through_station_ = false;  // the last Open was of a unix: name
  std::vector<std::string> lock_folders_;
};

}  // namespace corvex
