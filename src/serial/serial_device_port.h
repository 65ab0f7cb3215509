#pragma once
// The encoder's serial line: 8 data bits, no parity, one stop bit, no flow
// control, DTR and RTS on, every byte 0..255 unchanged. On POSIX systems a
// device of our own on the terminal (posix_serial_device.h), on Windows
// QSerialPort. The line is never shared: port_lock.h honours the lock files
// of other programs, and while the port is open it holds a lock file of its
// own in the lock folder.

#include <string>
#include <vector>

#ifdef _WIN32
#include <QSerialPort>
#else
#include "serial/posix_serial_device.h"
#endif

#include "serial/line_port.h"

namespace corvex {

class SerialDevicePort : public LinePort {
 public:
  // `lock_folders`: where the lock files of the line are looked for, and
  // this port's own written (LockFolders() unless a test gives its own).
  SerialDevicePort();
  explicit SerialDevicePort(std::vector<std::string> lock_folders)
      : lock_folders_(std::move(lock_folders)) {}
  ~SerialDevicePort() override;
  SerialDevicePort(const SerialDevicePort&) = delete;
  SerialDevicePort& operator=(const SerialDevicePort&) = delete;

  // A serial address: Com1..Com4 or a device path (see PortDeviceName).
  // Symbolic links are followed, so that the port's lock file is the same
  // whichever name of the device is given, and a second program opening it
  // fails. A live lock file of another program (or of another port of this
  // one), or a device held in exclusive mode, fails the open; a stale lock
  // is removed. Once the device is open, this process's lock is in the first
  // lock folder that can be written; where none can, the port opens without
  // one (exclusive mode still keeps other users' programs out). On failure
  // `error` holds FormatOpenFailure's text (open_failure.h).
  bool Open(const PortAddress& address, int baud, std::string& error) override;
  // Closes the device and removes this port's lock.
  bool Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  // The whole frame in one write, pushed towards the device at once.
  bool Write(std::span<const std::uint8_t> bytes) override;
  // 0 when the port is closed or the device went away.
  std::size_t BytesWaiting() override;
  Bytes ReadAll() override;

  // A device that went away (a read met its end, or the terminal reports a
  // hang-up with nothing left to read) is closed.
  bool DropIfLost() override;
  QIODevice& device() override { return port_; }

  // The lock file this port holds while it is open; empty when it holds
  // none.
  const std::string& lock_file() const { return lock_file_; }

 private:
#ifdef _WIN32
  QSerialPort port_;
#else
  PosixSerialDevice port_;
#endif
  std::vector<std::string> lock_folders_;
  std::string lock_file_;
};

}  // namespace corvex
