#include "station/encoder_line.h"

#include <termios.h>

#include <QAbstractSocket>
#include <algorithm>
#include <utility>

#include "serial/posix_serial_device.h"

namespace corvex::station {

EncoderLine::EncoderLine(const ServiceSettings& settings, const LineArbiter& arbiter, Events events)
    : port_(settings.link.port),
      baud_(settings.link.baud),
      reopen_max_(settings.reopen_max),
      arbiter_(arbiter),
      events_(std::move(events)) {
  reopen_timer_.setSingleShot(true);
  connect(&reopen_timer_, &QTimer::timeout, this, [this] { Open(); });
  answer_timer_.setSingleShot(true);
  connect(&answer_timer_, &QTimer::timeout, this, [this] { OnAnswerTimeout(); });
}

EncoderLine::~EncoderLine() {
  for (auto& connection : line_signals_) disconnect(connection);
  (void)line_.Close();
}

// One open at a time: the clients that ask for the line meanwhile (and the
// reopen timer) wait for the one under way, and the arbiter tells them all
// how it went.
void EncoderLine::Open() {
  if (arbiter_.line_open() || opening_) return;
  opening_ = true;
  line_.OpenInBackground(port_, baud_, [this](bool opened, const std::string& error) {
    opening_ = false;
    if (opened) {
      Opened();
    } else {
      OpenFailed(error);
    }
  });
}

void EncoderLine::OpenFailed(const std::string& error) {
  reopen_timer_.start(static_cast<int>(backoff_.count()));
  backoff_ = std::min(backoff_ * 2, reopen_max_);
  events_.open_failed(error);
}

void EncoderLine::Opened() {
  reopen_timer_.stop();
  backoff_ = std::chrono::milliseconds(1000);
  read_threshold_ = 0;  // set again once the arbiter says what it awaits
  for (auto& connection : line_signals_) disconnect(connection);
  QIODevice& device = line_.device();
  line_signals_[0] = connect(&device, &QIODevice::readyRead, this, [this] { OnBytes(); });
  if (auto* serial = qobject_cast<PosixSerialDevice*>(&device)) {
    line_signals_[1] = connect(serial, &PosixSerialDevice::deviceLost, this, [this] {
      if (line_.DropIfLost()) Lost("the device went away");
    });
  } else if (auto* socket = qobject_cast<QAbstractSocket*>(&device)) {
    line_signals_[2] = connect(socket, &QAbstractSocket::disconnected, this,
                               [this] { Lost("the device server closed the connection"); });
  }
  events_.opened();
}

void EncoderLine::Write(const Bytes& bytes, bool drop_waiting) {
  if (drop_waiting) (void)line_.ReadAll();
  (void)line_.Write(bytes);
}

void EncoderLine::ArmAnswerTimer(std::chrono::milliseconds after) {
  answer_timer_.start(static_cast<int>(after.count()));
}

void EncoderLine::StopAnswerTimer() { answer_timer_.stop(); }

// The encoder sends an answer byte by byte. A serial device wakes this
// process only once the bytes the answer still needs are there (the
// terminal's minimum read), so that an answer costs one or two turns of the
// event loop instead of one a byte: the first byte alone (a refusal is heard
// at once), then the rest together. A network line has no such setting and
// comes as it comes.
void EncoderLine::FitReadToAnswer() {
  auto* serial = qobject_cast<PosixSerialDevice*>(&line_.device());
  if (serial == nullptr || !serial->isOpen()) return;
  const int wanted = static_cast<int>(std::clamp<std::size_t>(arbiter_.BytesAwaited(), 1, 255));
  if (wanted == read_threshold_) return;
  termios settings{};
  const int fd = serial->handle();
  if (::tcgetattr(fd, &settings) != 0) return;
  settings.c_cc[VMIN] = static_cast<cc_t>(wanted);
  settings.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &settings) == 0) read_threshold_ = wanted;
}

void EncoderLine::Lost(const std::string& reason) {
  if (!arbiter_.line_open()) return;
  (void)line_.Close();
  backoff_ = std::chrono::milliseconds(1000);
  reopen_timer_.start(static_cast<int>(backoff_.count()));
  events_.lost(reason);
}

// One read of all that came, handed over whole.
void EncoderLine::OnBytes() {
  if (!arbiter_.line_open()) return;
  events_.bytes(line_.ReadAll());
}

void EncoderLine::OnAnswerTimeout() {
  // A device that went away times every answer out: the line is lost then,
  // which ends the exchange too.
  if (arbiter_.line_open() && line_.DropIfLost()) {
    Lost("the device went away");
    return;
  }
  events_.answer_timed_out();
}

}  // namespace corvex::station
