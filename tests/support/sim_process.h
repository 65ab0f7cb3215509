#pragma once
// The encoder simulator as a child of a test or a benchmark, and what it
// leaves behind: the frame log (every frame received and every answer sent)
// and the state file, which it saves on request (SIGUSR1) as well as at its
// end. Beside it, the core wired to the real serial adapter the way
// corvex-cli (SerialWaitPump) and the window (EventLoopPump) wire it, with a
// recording Ui, so that a test can look at the Session after a failure; and
// a port that records what goes through it.
//
// Needs Qt Core, the serial adapter and POSIX signals: the part of the test
// support that the core tests do not use.

#include <signal.h>
#include <sys/types.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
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
#include "hang_bound.h"
#include "hex.h"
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

// The command code of each frame, in order; the link check (0x05 alone)
// counts as code 0x05.
inline std::vector<int> Codes(const std::vector<SimFrame>& frames, std::size_t from = 0) {
  std::vector<int> codes;
  for (std::size_t i = from; i < frames.size(); ++i) {
    const Bytes& rx = frames[i].rx;
    if (rx.size() > 1 && rx[0] == 0x02) {
      codes.push_back(rx[1]);
    } else {
      codes.push_back(rx.empty() ? -1 : rx[0]);
    }
  }
  return codes;
}

// One simulator process in `folder` (a temporary folder of its own when
// none is given): --link `folder`/encoder, the state in `folder`/`name`.state
// unless the arguments name a --state file, --log into `folder`/`name`-N.log
// (no log when `log` is false), and the arguments given.
class SimProcess {
 public:
  explicit SimProcess(QString folder = {}, QString name = "sim", bool log = true)
      : own_dir_(folder.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr),
        folder_(own_dir_ ? own_dir_->path() : std::move(folder)),
        name_(std::move(name)),
        log_(log) {}
  ~SimProcess() { Stop(); }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Starts the simulator with `args` (e.g. {"--fault", "silent@1"}). The
  // `preset` lines of its state format (e.g. "PI 43323031", the payload in
  // hex) are written into the state file first; without a --state argument
  // the state file holds only them, so that every start begins with the
  // same encoder. True once the device is ready (the simulator printed its
  // path).
  bool Start(const QStringList& args = {}, const QStringList& preset = {}) {
    Stop();
    ++runs_;
    link_ = tcp_ ? QString() : folder_ + "/encoder";
    log_path_ = folder_ + QString("/%1-%2.log").arg(name_).arg(runs_);
    QStringList all_args = args;
    const qsizetype state_arg = args.indexOf("--state");
    if (state_arg >= 0 && state_arg + 1 < args.size()) {
      state_path_ = args[state_arg + 1];
      if (!preset.isEmpty() && !WriteStateLines(preset)) return false;
    } else {
      state_path_ = folder_ + "/" + name_ + ".state";
      if (!WriteStateLines(preset)) return false;
      all_args << "--state" << state_path_;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program_);
    // Over TCP the simulator listens on a port of the system's choice on
    // this computer, and device() is its tcp:// address.
    const QStringList line =
        tcp_ ? QStringList{"--tcp-listen", "127.0.0.1:0"} : QStringList{"--link", link_};
    process_->setArguments((log_ ? QStringList{"--log"} : QStringList{"--quiet"}) + line +
                           all_args);
    process_->setStandardErrorFile(log_ ? log_path_ : QProcess::nullDevice());
    process_->start();
    if (!process_->waitForStarted(kHangMs)) return false;
    // Its first line names its device; a simulator that never says it is
    // given up at the hang bound.
    const QDeadlineTimer deadline(kHangMs);
    while (!process_->canReadLine() && process_->state() == QProcess::Running &&
           !deadline.hasExpired()) {
      process_->waitForReadyRead(100);
    }
    device_ = QString::fromUtf8(process_->readLine()).trimmed();
    return !device_.isEmpty();
  }

  // SIGTERM (the state is saved) and wait; the exit code, or -1 when it was
  // not running.
  int Stop() {
    if (!process_ || process_->state() == QProcess::NotRunning) return ExitCode();
    process_->terminate();
    if (!process_->waitForFinished(kHangMs)) {
      process_->kill();
      process_->waitForFinished(-1);
    }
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
    if (process_) process_->waitForFinished(kHangMs);
    return ExitCode();
  }
  // Serve the encoder over TCP from the next Start on, as a serial device
  // server in raw TCP mode does: device() is "tcp://127.0.0.1:PORT" and
  // there is no link.
  void SetTcp(bool tcp) { tcp_ = tcp; }
  // Another simulator binary than the one built beside the tests.
  void SetProgram(const QString& path) { program_ = path; }
  bool running() const { return process_ && process_->state() == QProcess::Running; }
  qint64 pid() const { return process_ ? process_->processId() : 0; }

  const QString& folder() const { return folder_; }
  const QString& link() const { return link_; }
  const QString& device() const { return device_; }
  const QString& state_path() const { return state_path_; }
  std::string Log() const { return ReadFileBytes(log_path_); }
  std::vector<SimFrame> Frames() const { return ParseSimLog(Log()); }

  // The encoder's state now, by key ("PI", "TA", "FLAG 4", "PS 0 12",
  // "RT 3", "SCHEDULE 7", "ACTIVE") -> the payload bytes. Empty when the
  // simulator could not save it.
  QMap<QString, QByteArray> State() {
    QMap<QString, QByteArray> values;
    if (!Settle()) return values;
    for (const auto& [key, hex] : ParseSimState(ReadFileBytes(state_path_))) {
      values.insert(QString::fromStdString(key),
                    QByteArray::fromHex(QByteArray::fromStdString(hex)));
    }
    return values;
  }
  QByteArray Value(const QString& key) { return State().value(key); }

  // Waits until the simulator is between two frames: the answer to the last
  // frame has been sent, logged and applied. A client may hold its ACK
  // before the simulator has written the "tx" line, so a test that reads the
  // log right after its client ended settles first. The simulator saves its
  // state only between frames, and writes a temporary file and renames it:
  // the file is complete as soon as it exists again.
  bool Settle() {
    if (!running()) return false;
    QFile::remove(state_path_);
    ::kill(static_cast<pid_t>(process_->processId()), SIGUSR1);
    for (int i = 0; i < 2500 && !QFile::exists(state_path_); ++i) QThread::msleep(2);
    return QFile::exists(state_path_);
  }

 private:
  int ExitCode() const {
    if (!process_ || process_->exitStatus() != QProcess::NormalExit) return -1;
    return process_->exitCode();
  }
  bool WriteStateLines(const QStringList& lines) {
    return WriteFileBytes(state_path_, lines.join('\n').toStdString() + "\n");
  }

  std::unique_ptr<QTemporaryDir> own_dir_;
  QString program_ = kSimPath;
  QString folder_;
  QString name_;
  bool log_ = true;
  bool tcp_ = false;
  std::unique_ptr<QProcess> process_;
  QString link_;
  QString device_;
  QString log_path_;
  QString state_path_;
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

// Sits between the program and the real port: records every name it was
// asked to open, every baud rate and every frame written (ENQ included), and
// counts the writes. A CountingPort only counts, for runs long enough that a
// record would grow.
class RecordingPort : public SerialPort {
 public:
  explicit RecordingPort(SerialPort& inner) : inner_(inner) {}
  bool Open(const PortAddress& address, int baud, std::string& error) override {
    if (keep_) {
      opened.push_back(PortAddressText(address));
      bauds.push_back(baud);
    }
    return inner_.Open(address, baud, error);
  }
  bool Close() override { return inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override {
    ++writes;
    last_write = std::chrono::steady_clock::now();
    if (keep_) frames.emplace_back(bytes.begin(), bytes.end());
    return inner_.Write(bytes);
  }
  std::size_t BytesWaiting() override { return inner_.BytesWaiting(); }
  Bytes ReadAll() override { return inner_.ReadAll(); }
  std::string NotAllowed() const override { return inner_.NotAllowed(); }
  std::string LineGone() const override { return inner_.LineGone(); }
  void SetStep(int number, int count) override { inner_.SetStep(number, count); }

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
  int writes = 0;
  MonoTime last_write{};

 protected:
  RecordingPort(SerialPort& inner, bool keep) : inner_(inner), keep_(keep) {}

 private:
  SerialPort& inner_;
  bool keep_ = true;
};

class CountingPort : public RecordingPort {
 public:
  explicit CountingPort(SerialPort& inner) : RecordingPort(inner, /*keep=*/false) {}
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

enum class PumpKind { kSerialWait, kEventLoop };

inline std::string PumpName(PumpKind kind) {
  return kind == PumpKind::kSerialWait ? "SerialWaitPump" : "EventLoopPump";
}

// The real pump of that kind on `port`.
inline std::unique_ptr<Pump> MakePump(PumpKind kind, QtSerialPort& port) {
  if (kind == PumpKind::kSerialWait) return std::make_unique<SerialWaitPump>(port);
  return std::make_unique<EventLoopPump>(port);
}

// The real port and pump under the core, as corvex-cli (kSerialWait) or the
// window (kEventLoop) has them, and a Ui that records (or the test's own).
// The link writes through a CountingPort; every slice of the pump is
// counted and runs `before_slice` first, where a test plays its part (pulls
// the device, answers from a scripted line).
struct RealRig {
  explicit RealRig(PumpKind kind = PumpKind::kSerialWait, Ui* own_ui = nullptr) {
    real_pump = MakePump(kind, port);
    pump = std::make_unique<HookPump>(*real_pump, [this] {
      ++slices;
      if (before_slice) before_slice();
    });
    link = std::make_unique<EncoderLink>(counted, clock, *pump);
    ports = std::make_unique<Ports>(Ports{*link, own_ui ? *own_ui : ui, clock});
  }
  RealRig(const RealRig&) = delete;
  RealRig& operator=(const RealRig&) = delete;

  QtSerialPort port;
  CountingPort counted{port};
  FixedLocalClock clock;
  std::unique_ptr<Pump> real_pump;
  std::unique_ptr<Pump> pump;
  std::function<void()> before_slice;
  int slices = 0;
  FakeUi ui;
  std::unique_ptr<EncoderLink> link;
  std::unique_ptr<Ports> ports;
};

}  // namespace corvex::testing
