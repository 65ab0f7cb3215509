#pragma once
// The encoder's serial line on QSerialPort: 8 data bits, no parity, one stop
// bit, no flow control, DTR and RTS on, every byte 0..255 unchanged.

#include <QSerialPort>
#include <string>
#include <vector>

#include "core/ports.h"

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
  bool Open(const std::string& name, int baud, std::string& error) override;
  bool Close() override;
  bool IsOpen() const override;
  // The whole frame in one write, pushed towards the device at once.
  bool Write(std::span<const std::uint8_t> bytes) override;
  // 0 when the port is closed or the device went away.
  std::size_t BytesWaiting() override;
  Bytes ReadAll() override;

  // A device that went away (an unplugged adapter, the far end of a
  // pseudo-terminal closed) reports a read or resource error on every poll.
  // The port is closed then, so that waits end quietly at their deadline
  // instead of spinning on the error. True when that happened.
  bool DropIfLost();

  // For the pumps, which wait on the device itself.
  QSerialPort& device() { return port_; }

 private:
  QSerialPort port_;
  std::vector<std::string> lock_folders_;
};

}  // namespace corvex
