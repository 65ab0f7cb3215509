#include "serial/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

struct Speed {
  int baud;
  speed_t code;
};
// The terminal's code of each baud rate the program offers.
constexpr Speed kSpeeds[] = {{2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}};

constexpr bool EveryOfferedRateHasASpeed() {
  for (const int baud : kBaudRates) {
    if (std::none_of(std::begin(kSpeeds), std::end(kSpeeds),
                     [baud](const Speed& speed) { return speed.baud == baud; })) {
      return false;
    }
  }
  return true;
}
static_assert(EveryOfferedRateHasASpeed(), "a baud rate the program offers has no terminal speed");

std::optional<speed_t> SpeedOf(int baud) {
  if (!IsSupportedBaud(baud)) return std::nullopt;
  for (const Speed& speed : kSpeeds) {
    if (speed.baud == baud) return speed.code;
  }
  return std::nullopt;
}

}  // namespace

PosixSerialDevice::PosixSerialDevice(QObject* parent)
    : QIODevice(parent),
      read_notifier_(new QSocketNotifier(QSocketNotifier::Read, this)),
      write_notifier_(new QSocketNotifier(QSocketNotifier::Write, this)) {
  read_notifier_->setEnabled(false);
  write_notifier_->setEnabled(false);
  connect(read_notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
  connect(write_notifier_, &QSocketNotifier::activated, this, [this] { OnWritable(); });
}

PosixSerialDevice::~PosixSerialDevice() { close(); }

bool PosixSerialDevice::Open(const std::string& path, int baud) {
  close();
  open_error_ = 0;
  gone_ = false;
  pending_.clear();
  ++open_serial_;
  const auto fail = [this](int error, const QString& text, int fd) {
    if (fd >= 0) {
      (void)::ioctl(fd, TIOCNXCL);
      if (saved_valid_) (void)::tcsetattr(fd, TCSANOW, &saved_);
      ::close(fd);
    }
    saved_valid_ = false;
    open_error_ = error;
    setErrorString(text);
    return false;
  };
  const std::optional<speed_t> speed = SpeedOf(baud);
  if (!speed) return fail(EINVAL, QStringLiteral("unsupported baud rate %1").arg(baud), -1);

  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return fail(error, QString::fromLocal8Bit(std::strerror(error)), -1);
  }
  // Exclusive mode: another program's open of the terminal fails as busy
  // while the encoder's line is ours (root's is let through by the system;
  // the lock file keeps that one out).
  termios settings{};
  if (::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &settings) != 0) {
    const int error = errno;
    return fail(error, QString::fromLocal8Bit(std::strerror(error)), fd);
  }
  saved_ = settings;
  saved_valid_ = true;
  // Raw bytes, 8N1, no flow control of either kind, the modem's status lines
  // ignored (CLOCAL), and a read that returns as soon as one byte is there:
  // a minimum read of 1 also makes a read of nothing tell a hang-up
  // rather than an empty queue.
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB);
#ifdef CRTSCTS
  settings.c_cflag &= ~tcflag_t(CRTSCTS);
#endif
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (::cfsetispeed(&settings, *speed) != 0 || ::cfsetospeed(&settings, *speed) != 0 ||
      ::tcsetattr(fd, TCSANOW, &settings) != 0) {
    const int error = errno;
    return fail(error, QString::fromLocal8Bit(std::strerror(error)), fd);
  }
  // The modem lines. A pseudo-terminal has none and refuses this call
  // ("Inappropriate ioctl for device"); the line works without them, so the
  // refusal is no open failure.
  int lines = TIOCM_DTR | TIOCM_RTS;
  (void)::ioctl(fd, TIOCMBIS, &lines);
  // Whatever reached the line while the port was closed (an answer that came
  // after the last transaction gave up) belongs to no frame of this one. A
  // serial port's driver drops such bytes; a pseudo-terminal that another
  // program holds open keeps them, so they are discarded here.
  (void)::tcflush(fd, TCIFLUSH);

  fd_ = fd;
  setErrorString({});
  QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
  read_notifier_->setSocket(fd_);
  write_notifier_->setSocket(fd_);
  read_notifier_->setEnabled(true);
  write_notifier_->setEnabled(false);
  return true;
}

void PosixSerialDevice::close() {
  if (isOpen()) QIODevice::close();
  if (fd_ < 0) return;
  // The notifiers stop watching before the descriptor is gone.
  read_notifier_->setEnabled(false);
  write_notifier_->setEnabled(false);
  // Exclusive mode belongs to the terminal, not to the descriptor: it is
  // given up before closing, or the next program's open would fail while
  // another process (the simulator, a getty) keeps the terminal open.
  (void)::ioctl(fd_, TIOCNXCL);
  if (saved_valid_) (void)::tcsetattr(fd_, TCSANOW, &saved_);
  saved_valid_ = false;
  ::close(fd_);
  fd_ = -1;
  pending_.clear();
}

qint64 PosixSerialDevice::bytesAvailable() const {
  int waiting = 0;
  if (fd_ >= 0 && ::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    return waiting + QIODevice::bytesAvailable();
  }
  return QIODevice::bytesAvailable();
}

bool PosixSerialDevice::gone() {
  if (gone_) return true;
  if (fd_ < 0) return false;
  pollfd watch{fd_, POLLIN, 0};
  if (::poll(&watch, 1, 0) <= 0) return false;
  if ((watch.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return false;
  // A hang-up with bytes still queued: they came before it and are read
  // first.
  int waiting = 0;
  if ((watch.revents & POLLNVAL) == 0 && ::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    return false;
  }
  MarkGone();
  return true;
}

void PosixSerialDevice::MarkGone() {
  if (gone_) return;
  gone_ = true;
  // The terminal reports the hang-up on every poll from now on: nothing is
  // watched any more, and the event loop hears of it once.
  read_notifier_->setEnabled(false);
  write_notifier_->setEnabled(false);
  const std::uint64_t serial = open_serial_;
  QMetaObject::invokeMethod(
      this,
      [this, serial] {
        if (serial == open_serial_ && gone_ && fd_ >= 0) emit deviceLost();
      },
      Qt::QueuedConnection);
}

qint64 PosixSerialDevice::readData(char* data, qint64 max_size) {
  if (fd_ < 0 || gone_) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, data, static_cast<std::size_t>(max_size));
    if (got < 0 && errno == EINTR) continue;
    if (got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) {
      // Read: the event loop may say again when more comes.
      read_notifier_->setEnabled(true);
      return got > 0 ? got : 0;
    }
    // The end (a hung-up terminal) or an I/O error (the far end of a
    // pseudo-terminal closed, an adapter unplugged).
    if (got == 0 && !gone()) {
      read_notifier_->setEnabled(true);
      return 0;
    }
    MarkGone();
    return -1;
  }
}

qint64 PosixSerialDevice::writeData(const char* data, qint64 size) {
  if (fd_ < 0 || gone_) return -1;
  pending_.append(data, size);
  if (WritePending() < 0) return -1;
  return size;
}

qint64 PosixSerialDevice::WritePending() {
  qint64 written = 0;
  while (!pending_.isEmpty() && fd_ >= 0) {
    const ssize_t put =
        ::write(fd_, pending_.constData(), static_cast<std::size_t>(pending_.size()));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (put <= 0) {
      MarkGone();
      pending_.clear();
      return -1;
    }
    pending_.remove(0, put);
    written += put;
  }
  // What the terminal could not take yet goes out as soon as it can.
  write_notifier_->setEnabled(fd_ >= 0 && !gone_ && !pending_.isEmpty());
  return written;
}

bool PosixSerialDevice::flush() {
  const qint64 written = WritePending();
  if (written > 0) emit bytesWritten(written);
  return written > 0;
}

void PosixSerialDevice::OnReadable() {
  if (fd_ < 0) return;
  if (gone()) return;
  // The notifier says so again on every pass of the event loop until the
  // bytes are read; it rests until a read has taken them (readData), so
  // that a program that reads in its own time does not spin.
  read_notifier_->setEnabled(false);
  if (in_ready_read_) return;
  in_ready_read_ = true;
  emit readyRead();
  in_ready_read_ = false;
}

void PosixSerialDevice::OnWritable() { (void)flush(); }

bool PosixSerialDevice::waitForReadyRead(int msecs) {
  if (fd_ < 0 || gone_) return false;
  const QDeadlineTimer deadline(msecs);
  for (;;) {
    pollfd watch{fd_, static_cast<short>(POLLIN | (pending_.isEmpty() ? 0 : POLLOUT)), 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if (watch.revents & POLLOUT) (void)flush();
    if (fd_ < 0) return false;
    if ((watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && gone()) return false;
    if ((watch.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (!in_ready_read_) {
        in_ready_read_ = true;
        emit readyRead();
        in_ready_read_ = false;
      }
      return true;
    }
    if (deadline.hasExpired()) return false;
  }
}

bool PosixSerialDevice::waitForBytesWritten(int msecs) {
  if (fd_ < 0 || gone_ || pending_.isEmpty()) return false;
  const QDeadlineTimer deadline(msecs);
  for (;;) {
    pollfd watch{fd_, POLLOUT, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if ((watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && gone()) return false;
    if (flush()) return true;
    if (fd_ < 0 || gone_ || deadline.hasExpired()) return false;
  }
}

}  // namespace corvex
