#pragma once
// The encoder simulator as a child of a reliability test, and what it leaves
// behind: the frame log (every frame received and every answer sent) and the
// state file. Beside it, the core wired to the real serial adapter the way
// corvex-cli (SerialWaitPump) and the window (EventLoopPump) wire it, with a
// recording Ui, so that a test can look at the Session after a failure.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/ports.h"
#include "fakes.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"

namespace corvex::testing {

inline const QString kSimPath = QStringLiteral(CORVEX_SIM_PATH);

inline std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

inline bool WriteFileBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Upper-case hex without blanks, as the state file writes payloads.
inline std::string Hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

// Hex digits, blanks between bytes allowed (the log writes "02 01 00").
inline Bytes FromHex(std::string_view text) {
  Bytes bytes;
  int high = -1;
  for (char ch : text) {
    int v = -1;
    if (ch >= '0' && ch <= '9') v = ch - '0';
    if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}

// One frame the simulator received and the answer it sent, if any.
struct SimFrame {
  Bytes rx;
  std::optional<Bytes> tx;
};

// The "rx #N ..." and "tx #N ..." lines of a --log run, frame N at [N-1].
inline std::vector<SimFrame> ParseSimLog(const std::string& log) {
  std::vector<SimFrame> frames;
  std::size_t pos = 0;
  while (pos < log.size()) {
    std::size_t end = log.find('\n', pos);
    if (end == std::string::npos) end = log.size();
    const std::string_view line(log.data() + pos, end - pos);
    pos = end + 1;
    const bool rx = line.starts_with("rx #"), tx = line.starts_with("tx #");
    if (!rx && !tx) continue;
    const std::size_t space = line.find(' ', 4);
    if (space == std::string_view::npos) continue;
    const std::size_t n = std::stoul(std::string(line.substr(4, space - 4)));
    if (rx) {
      frames.resize(std::max(frames.size(), n));
      frames[n - 1].rx = FromHex(line.substr(space + 1));
    } else if (n >= 1 && n <= frames.size()) {
      frames[n - 1].tx = FromHex(line.substr(space + 1));
    }
  }
  return frames;
}

// The encoder's stored values as the state file holds them: the key is the
// line before its last blank ("PI", "FLAG 4", "PS 3 17"), the value the hex
// payload after it.
using SimState = std::map<std::string, std::string>;

inline SimState ParseSimState(const std::string& text) {
  SimState state;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.rfind(' ');
    if (space == std::string::npos) continue;
    state[line.substr(0, space)] = line.substr(space + 1);
  }
  return state;
}

inline std::string FormatSimState(const SimState& state) {
  std::string text;
  for (const auto& [key, value] : state) text += key + " " + value + "\n";
  return text;
}

// What a write frame stores in the encoder: its state key and payload. Empty
// for the link check, the connect, the active page and read requests (whose
// payload is none, or the page digit alone for a PS segment).
struct StoredValue {
  std::string key;
  std::string hex;
};
inline std::optional<StoredValue> WrittenValue(const Bytes& frame) {
  if (frame.size() < 5 || frame[0] != 0x02) return std::nullopt;
  const int code = frame[1];
  const int index = frame[2];
  const Bytes payload(frame.begin() + 3, frame.end() - 2);
  const std::size_t read_length = code == 0x1C ? 1 : 0;
  if (payload.size() <= read_length) return std::nullopt;
  const std::string i = std::to_string(index);
  switch (code) {
    case 0x01:
      return StoredValue{"PI", Hex(payload)};
    case 0x02:
      return StoredValue{"TP", Hex(payload)};
    case 0x04:
      return StoredValue{"DI", Hex(payload)};
    case 0x05:
      return StoredValue{"AF", Hex(payload)};
    case 0x07:
      return StoredValue{"RT " + i, Hex(payload)};
    case 0x09:
      return StoredValue{"FLAG " + i, Hex(payload)};
    case 0x0D:
      return StoredValue{"PTY", Hex(payload)};
    case 0x0E:
      return StoredValue{"TA", Hex(payload)};
    case 0x0F:
      return StoredValue{"MS", Hex(payload)};
    case 0x10:
      return StoredValue{"CT", Hex(payload)};
    case 0x1C:  // the page digit chooses the page; the rest is stored
      return StoredValue{"PS " + std::to_string(payload[0] - '0') + " " + i,
                         Hex(Bytes(payload.begin() + 1, payload.end()))};
    case 0x1F:
      return StoredValue{"SCHEDULE " + i, Hex(payload)};
    default:
      return std::nullopt;
  }
}

// One simulator process: --log into its own file in `folder` (named after
// `name`; no log when `log` is false), --link `folder`/encoder, and the
// arguments given.
class SimProcess {
 public:
  explicit SimProcess(QString folder, QString name = "sim", bool log = true)
      : folder_(std::move(folder)), name_(std::move(name)), log_(log) {}
  ~SimProcess() { Stop(); }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // True once the device is ready (the simulator printed its path).
  bool Start(const QStringList& args) {
    Stop();
    ++runs_;
    link_ = folder_ + "/encoder";
    log_path_ = folder_ + QString("/%1-%2.log").arg(name_).arg(runs_);
    process_ = std::make_unique<QProcess>();
    process_->setProgram(kSimPath);
    process_->setArguments((log_ ? QStringList{"--log"} : QStringList{"--quiet"}) +
                           QStringList{"--link", link_} + args);
    process_->setStandardErrorFile(log_ ? log_path_ : QProcess::nullDevice());
    process_->start();
    if (!process_->waitForStarted(-1)) return false;
    while (!process_->canReadLine() && process_->state() == QProcess::Running) {
      process_->waitForReadyRead(-1);
    }
    device_ = QString::fromUtf8(process_->readLine()).trimmed();
    return !device_.isEmpty();
  }

  // SIGTERM (the state is saved) and wait; the exit code, or -1 when it was
  // not running.
  int Stop() {
    if (!process_ || process_->state() == QProcess::NotRunning) return ExitCode();
    process_->terminate();
    process_->waitForFinished(-1);
    return ExitCode();
  }
  // SIGKILL: the pseudo-terminal goes away at once and nothing is saved.
  // The link is removed here, as an unplugged adapter's device node
  // disappears: left dangling it would name a pseudo-terminal number that
  // the next simulator (of any test running beside this one) may get.
  void Kill() {
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    process_->kill();
    process_->waitForFinished(-1);
    if (QFile::symLinkTarget(link_) == device_) QFile::remove(link_);
  }
  // Waits for an exit the simulator chose itself (--fault exit@N).
  int WaitForExit() {
    if (process_) process_->waitForFinished(-1);
    return ExitCode();
  }
  bool running() const { return process_ && process_->state() == QProcess::Running; }
  qint64 pid() const { return process_ ? process_->processId() : 0; }

  const QString& link() const { return link_; }
  const QString& device() const { return device_; }
  std::string Log() const { return ReadFileBytes(log_path_); }
  std::vector<SimFrame> Frames() const { return ParseSimLog(Log()); }

 private:
  int ExitCode() const {
    if (!process_ || process_->exitStatus() != QProcess::NormalExit) return -1;
    return process_->exitCode();
  }

  QString folder_;
  QString name_;
  bool log_ = true;
  std::unique_ptr<QProcess> process_;
  QString link_;
  QString device_;
  QString log_path_;
  int runs_ = 0;
};

// The monotonic clock of the program with a fixed local date and time, so
// that two runs of the same reads leave the same clock dialog values.
class FixedLocalClock : public Clock {
 public:
  MonoTime Now() const override { return steady_.Now(); }
  LocalDateTime LocalNow() const override { return {2026, 3, 5, 9, 7, 0, 4}; }

 private:
  SteadyClock steady_;
};

enum class PumpKind { kSerialWait, kEventLoop };

// The real port and pump under the core, as corvex-cli (kSerialWait) or the
// window (kEventLoop) has them, and a Ui that records.
struct RealRig {
  explicit RealRig(PumpKind kind = PumpKind::kSerialWait) {
    if (kind == PumpKind::kSerialWait) {
      pump = std::make_unique<SerialWaitPump>(port);
    } else {
      pump = std::make_unique<EventLoopPump>(port);
    }
    link = std::make_unique<EncoderLink>(port, clock, *pump);
    ports = std::make_unique<Ports>(Ports{*link, ui, clock});
  }
  QtSerialPort port;
  FixedLocalClock clock;
  std::unique_ptr<Pump> pump;
  FakeUi ui;
  std::unique_ptr<EncoderLink> link;
  std::unique_ptr<Ports> ports;
};

// Counts the frames written through it.
class CountingPort : public SerialPort {
 public:
  explicit CountingPort(SerialPort& inner) : inner_(inner) {}
  bool Open(const std::string& name, int baud, std::string& error) override {
    return inner_.Open(name, baud, error);
  }
  bool Close() override { return inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override {
    ++writes;
    last_write = std::chrono::steady_clock::now();
    return inner_.Write(bytes);
  }
  std::size_t BytesWaiting() override { return inner_.BytesWaiting(); }
  Bytes ReadAll() override { return inner_.ReadAll(); }

  int writes = 0;
  MonoTime last_write{};

 private:
  SerialPort& inner_;
};

// Runs `before_slice` ahead of every slice of the real pump.
class HookPump : public Pump {
 public:
  HookPump(Pump& inner, std::function<void()> before_slice)
      : inner_(inner), before_slice_(std::move(before_slice)) {}
  void Run(MonoTime deadline) override {
    before_slice_();
    inner_.Run(deadline);
  }

 private:
  Pump& inner_;
  std::function<void()> before_slice_;
};

}  // namespace corvex::testing
