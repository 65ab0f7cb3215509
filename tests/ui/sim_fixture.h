#pragma once
// Helpers for the window tests.
//
// SimFixture runs corvex-encoder-sim on a pseudo-terminal: Start() gives it a
// state file (optionally preset with lines of its state format, see
// tools/encoder-sim), reads the device path from its first line of output,
// and State() asks it (SIGUSR1) to save and reads the state back.
//
// RecordingPort sits between the window and the real serial port and keeps
// every name the window asked to open and every frame it wrote, so that a
// test can say how many transactions ran and which port they used.
//
// WindowRig is the real program's wiring (QtSerialPort, SteadyClock,
// EventLoopPump) around a MainWindow, with the message boxes and file
// dialogs answered through the window's Ui port instead of modal boxes.

#include <signal.h>
#include <sys/types.h>

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/session.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "ui/main_window.h"

namespace corvex::testing {

class SimFixture {
 public:
  SimFixture() = default;
  SimFixture(const SimFixture&) = delete;
  SimFixture& operator=(const SimFixture&) = delete;
  ~SimFixture() { Stop(); }

  // Starts the simulator with `extra_args` (e.g. {"--fault", "silent@1"}).
  // `preset` lines are written into its state file first, e.g.
  // "PI 43323031" (the payload bytes in hex). False when it did not come up.
  bool Start(const QStringList& extra_args = {}, const QStringList& preset = {}) {
    Stop();
    if (!dir_.isValid()) return false;
    QFile state(state_path());
    if (!state.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    state.write(preset.join(QLatin1Char('\n')).toLatin1() + "\n");
    state.close();
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start(
        QStringLiteral(CORVEX_SIM_PATH),
        QStringList{QStringLiteral("--quiet"), QStringLiteral("--state"), state_path()} +
            extra_args);
    if (!process_->waitForStarted(5000)) return false;
    QByteArray out;
    while (!out.contains('\n')) {
      if (!process_->waitForReadyRead(5000)) return false;
      out += process_->readAllStandardOutput();
    }
    device_ = QString::fromLocal8Bit(out.left(out.indexOf('\n')).trimmed());
    return !device_.isEmpty();
  }

  bool running() const { return process_ && process_->state() == QProcess::Running; }

  // SIGTERM, as a demo's end would send it.
  void Stop() {
    if (!process_) return;
    if (process_->state() == QProcess::Running) {
      ::kill(static_cast<pid_t>(process_->processId()), SIGTERM);
      if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
      }
    }
    process_.reset();
    device_.clear();
  }

  const QString& device() const { return device_; }
  QString state_path() const { return dir_.filePath(QStringLiteral("encoder.state")); }
  QString dir_path() const { return dir_.path(); }

  // The encoder's state now, by key: "PI", "TA", "CT", "FLAG 4", "PS 0 12",
  // "RT 3", "SCHEDULE 7" -> the payload bytes. Empty when the simulator
  // could not save it.
  QMap<QString, QByteArray> State() {
    QMap<QString, QByteArray> values;
    if (!running()) return values;
    // The simulator writes a temporary file and renames it: the file is
    // complete as soon as it exists again.
    QFile::remove(state_path());
    ::kill(static_cast<pid_t>(process_->processId()), SIGUSR1);
    for (int i = 0; i < 2500 && !QFile::exists(state_path()); ++i) QTest::qWait(2);
    QFile file(state_path());
    if (!file.open(QIODevice::ReadOnly)) return values;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QList<QByteArray> fields = line.simplified().split(' ');
      if (fields.size() < 2 || fields.first().startsWith('#')) continue;
      values.insert(QString::fromLatin1(fields.mid(0, fields.size() - 1).join(' ')),
                    QByteArray::fromHex(fields.last()));
    }
    return values;
  }
  QByteArray Value(const QString& key) { return State().value(key); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> process_;
  QString device_;
};

// Records what the window asks of the port and passes it on.
class RecordingPort : public SerialPort {
 public:
  explicit RecordingPort(SerialPort& port) : port_(port) {}
  bool Open(const std::string& name, int baud, std::string& error) override {
    opened.push_back(name);
    bauds.push_back(baud);
    return port_.Open(name, baud, error);
  }
  bool Close() override { return port_.Close(); }
  bool IsOpen() const override { return port_.IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override {
    frames.emplace_back(bytes.begin(), bytes.end());
    return port_.Write(bytes);
  }
  std::size_t BytesWaiting() override { return port_.BytesWaiting(); }
  Bytes ReadAll() override { return port_.ReadAll(); }

  // The frames written with command code `code` (byte 1 after STX).
  int CountCode(std::uint8_t code) const {
    int count = 0;
    for (const Bytes& frame : frames)
      count += frame.size() > 1 && frame[0] == 0x02 && frame[1] == code;
    return count;
  }
  void Clear() {
    opened.clear();
    bauds.clear();
    frames.clear();
  }

  std::vector<std::string> opened;  // every Open, in order
  std::vector<int> bauds;
  std::vector<Bytes> frames;  // every write (ENQ included)

 private:
  SerialPort& port_;
};

// The program's own wiring around a MainWindow; messages are collected, the
// file dialogs answered from the queues.
struct WindowRig {
  explicit WindowRig(const LinkSettings& link = {}, PortLister lister = {})
      : recorder(port), pump(port) {
    window = std::make_unique<MainWindow>(recorder, clock, pump, link, std::move(lister));
    QtUi& ui = window->qt_ui();
    ui.message_sink = [this](const std::string& text) { messages.push_back(text); };
    ui.input_provider = [this](const std::string&) { return Next(inputs); };
    ui.open_file_provider = [this] { return Next(open_files); };
    ui.save_file_provider = [this] { return Next(save_files); };
  }
  template <typename T = QWidget>
  T* Find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }

  QtSerialPort port;
  RecordingPort recorder;
  SteadyClock clock;
  EventLoopPump pump;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> messages;
  std::deque<std::string> inputs;
  std::deque<std::string> open_files;
  std::deque<std::string> save_files;

 private:
  static std::string Next(std::deque<std::string>& queue) {
    if (queue.empty()) return {};
    std::string text = queue.front();
    queue.pop_front();
    return text;
  }
};

}  // namespace corvex::testing
