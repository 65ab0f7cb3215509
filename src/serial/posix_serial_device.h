#pragma once
// The encoder's serial device on a POSIX terminal (not built for Windows,
// where SerialDevicePort keeps QSerialPort), as a QIODevice of our own
// on the file descriptor: 8 data bits, no parity, one stop bit, no flow
// control, DTR and RTS on, every byte 0..255 unchanged. It keeps no lock
// file of its own (QSerialPort writes one wherever the system's lock folder
// can be written, and no setting turns that off); the port that uses it
// takes the lock (port_lock.h).
//
// Unbuffered: every read goes to the terminal, so that the terminal's
// minimum read (VMIN, which the station service sets to what an answer
// still needs) decides when readyRead comes. A device that went away (an
// unplugged adapter, the far end of a pseudo-terminal closed) is noticed on
// a read, a wait or in the event loop: gone() turns true, and in the event
// loop deviceLost() is emitted once.

#include <termios.h>

#include <QByteArray>
#include <QIODevice>
#include <QSocketNotifier>
#include <cstdint>
#include <string>

namespace corvex {

class PosixSerialDevice : public QIODevice {
  Q_OBJECT

 public:
  explicit PosixSerialDevice(QObject* parent = nullptr);
  ~PosixSerialDevice() override;
  PosixSerialDevice(const PosixSerialDevice&) = delete;
  PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

  // Opens `path` for reading and writing, not as the controlling terminal,
  // in exclusive mode (a second open fails with "busy", except for root),
  // raw 8N1 at `baud` (2400, 4800, 9600 or 19200: the rates the program
  // offers), with the modem lines DTR and RTS on where the device has them,
  // and whatever waited in its input dropped. On failure: false, the
  // system's error number in open_error() (EINVAL for a baud rate the
  // program does not offer) and its words in errorString().
  bool Open(const std::string& path, int baud);
  int open_error() const { return open_error_; }
  // Gives up exclusive mode, puts back the terminal settings found at open
  // and closes the descriptor. Output not yet written is dropped.
  void close() override;

  bool isSequential() const override { return true; }
  // What the terminal holds for reading now (whatever VMIN says).
  qint64 bytesAvailable() const override;
  qint64 bytesToWrite() const override { return static_cast<qint64>(pending_.size()); }
  // Waits up to `msecs` until the terminal has bytes to read (as many as
  // VMIN asks for); false on time-out or when the device went away.
  bool waitForReadyRead(int msecs) override;
  bool waitForBytesWritten(int msecs) override;
  // Hands what the terminal could not take yet to it now, without waiting.
  bool flush();

  // The device went away: a read met the end or an I/O error, or the
  // terminal reports a hang-up with nothing left to read. Bytes that came
  // before that are read first.
  bool gone();
  // The file descriptor, for terminal settings of the caller's (VMIN);
  // -1 when closed.
  int handle() const { return fd_; }

 signals:
  // The device went away, seen in the event loop (once per open).
  void deviceLost();

 protected:
  qint64 readData(char* data, qint64 max_size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  // Writes what is pending as far as the terminal takes it now: how many
  // bytes went, -1 when the device went away.
  qint64 WritePending();
  void OnReadable();
  void OnWritable();
  void MarkGone();

  int fd_ = -1;
  int open_error_ = 0;
  bool gone_ = false;
  std::uint64_t open_serial_ = 0;  // tells a late notice of a closed open from one of this
  bool in_ready_read_ = false;
  QByteArray pending_;  // written by the caller, not yet taken by the terminal
  QSocketNotifier* read_notifier_ = nullptr;
  QSocketNotifier* write_notifier_ = nullptr;
  termios saved_{};  // the terminal's settings before the open
  bool saved_valid_ = false;
};

}  // namespace corvex
