#pragma once
// The encoder's serial line on QSerialPort: 8 data bits, no parity, one stop
// bit, no flow control, DTR and RTS on, every byte 0..255 unchanged. The
// line is never shared: port_lock.h honours the lock files of other
// programs before QSerialPort sees them.

#include <QSerialPort>
#include <string>
#include <vector>

#include "serial/line_port.h"

namespace corvex {

class SerialDevicePort : public LinePort {
 public:
  // `lock_folders`: where the lock files of other programs on the line are
  // looked for (SystemLockFolders() unless a test gives its own).
  SerialDevicePort();
  explicit SerialDevicePort(std::vector<std::string> lock_folders)
      : lock_folders_(std::move(lock_folders)) {}
  SerialDevicePort(const SerialDevicePort&) = delete;
  SerialDevicePort& operator=(const SerialDevicePort&) = delete;

  // A serial address: Com1..Com4 or a device path (see PortDeviceName).
  // Symbolic links are followed, so that the port's lock file is the same
  // whichever name of the device is given, and a second program opening it
  // fails. A live lock file of another program, or a device held in
  // exclusive mode, fails the open. On failure `error` holds
  // FormatOpenFailure's text (open_failure.h).
  bool Open(const PortAddress& address, int baud, std::string& error) override;
  bool Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  // The whole frame in one write, pushed towards the device at once.
  bool Write(std::span<const std::uint8_t> bytes) override;
  // 0 when the port is closed or the device went away.
  std::size_t BytesWaiting() override;
  Bytes ReadAll() override;

  // A device that went away reports a read or resource error on every poll.
  bool DropIfLost() override;
  QIODevice& device() override { return port_; }

 private:
  QSerialPort port_;
  std::vector<std::string> lock_folders_;
};

}  // namespace corvex
