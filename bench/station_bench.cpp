// The station service (corvexd) against the encoder simulator at 19200 baud:
//   1. a traffic announcement during another client's Send All: from
//      `corvex-cli ta on --port unix:PATH` started to the first byte of its
//      TA frame on the line (median, max); the same with the line idle, which
//      is the program's own start and the hello, for comparison;
//   2. Read All through the service against Read All on the line itself
//      (wall time, median of the runs, alternated) and, when valgrind is
//      there, the instructions of both ways (corvexd's share counted as the
//      difference to an idle corvexd of the same length);
//   3. the CPU of corvexd while a client is connected and idle;
//   4. a track change during another client's Read All at 9600 baud: from
//      the datagram sent to `corvex-cli feed --udp` to the first byte of its
//      RadioText write on the line (median, max), and the same on an idle
//      line.
// Targets: 1. at most 50 ms; 2. at most 3 % slower; 3. under 0.1 % of a core;
// 4. at most 100 ms.
//
// For 1 a relay sits between corvexd and the simulator and holds each byte
// that corvexd writes for its 10 bit times, as the real line would (the
// simulator answers at line rate itself); a frame's time on the line is
// when its first byte goes out. The floor is the frame in flight: a 71-byte
// RadioText frame takes 37 ms at 19200 baud.
//
// Usage: station_bench [--ta-runs N] [--read-all-runs R] [--idle-seconds S]
//                      [--track-runs T] [--no-callgrind]
// A count of 0 leaves that part out.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "core/station/station_wire.h"
#include "sim_process.h"

namespace corvex {
namespace {

using bench::CpuSecondsOf;
using bench::MakeRaw;
using bench::Median;

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;
constexpr int kLineBaud = 19200;
constexpr auto kByteTime = std::chrono::nanoseconds(10'000'000'000LL / kLineBaud);

const QString kCli = QStringLiteral(CORVEX_CLI_PATH);
const QString kService = QStringLiteral(CORVEXD_PATH);

double Min(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Copies bytes both ways between corvexd's pseudo-terminal and the
// simulator's; corvexd's bytes go out at line rate. Reads the frames as they
// go out and stamps each TA-on write frame, and each RadioText entry write,
// with the moment its first byte starts on the line.
class Relay {
 public:
  Relay(int host_master, int sim_fd, std::chrono::nanoseconds byte_time = kByteTime)
      : host_(host_master), sim_(sim_fd), byte_time_(byte_time) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Relay() {
    stop_ = true;
    thread_.join();
  }
  // The first TA-on frame that started on the line at or after `since`;
  // nothing when none came within `limit`.
  std::optional<Clock::time_point> WaitForTaOn(Clock::time_point since,
                                               std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    std::optional<Clock::time_point> found;
    changed_.wait_for(lock, limit, [&] {
      for (const Clock::time_point t : ta_on_) {
        if (t >= since) {
          found = t;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  // The first RadioText entry write holding `text` that started on the line
  // at or after `since`; nothing when none came within `limit`.
  std::optional<Clock::time_point> WaitForRadioText(Clock::time_point since,
                                                    const std::string& text,
                                                    std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    std::optional<Clock::time_point> found;
    changed_.wait_for(lock, limit, [&] {
      for (const auto& [t, frame] : radiotext_) {
        if (t >= since && frame.find(text) != std::string::npos) {
          found = t;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  // Frames that went out so far (link checks included).
  int frames() const { return frames_.load(); }
  // Waits until more than `count` frames went out; false after `limit`.
  bool WaitForFrames(int count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return frames_.load() > count; });
  }

 private:
  struct Pending {
    std::uint8_t byte;
    Clock::time_point due;
  };

  // Follows the frame grammar: the lone ENQ, or STX .. ETX and the checksum.
  void Parse(std::uint8_t byte, Clock::time_point due) {
    if (frame_.empty()) {
      if (byte == 0x05) {
        Counted();
        return;
      }
      if (byte != 0x02) return;
      frame_start_ = due;
    }
    frame_.push_back(byte);
    if (frame_.size() >= 5 && frame_[frame_.size() - 2] == 0x03) {
      const bool ta_on = frame_[1] == 0x0E && frame_.size() == 6 && frame_[3] == '1';
      const bool radiotext = frame_[1] == 0x07 && frame_.size() == 71;
      std::lock_guard lock(mutex_);
      if (ta_on) ta_on_.push_back(frame_start_);
      if (radiotext)
        radiotext_.emplace_back(frame_start_, std::string(frame_.begin(), frame_.end()));
      frame_.clear();
      Counted(/*locked=*/true);
    } else if (frame_.size() > 80) {
      frame_.clear();  // not a frame of the program
    }
  }
  void Counted(bool locked = false) {
    if (locked) {
      ++frames_;
    } else {
      std::lock_guard lock(mutex_);
      ++frames_;
    }
    changed_.notify_all();
  }

  void Run() {
    std::uint8_t buffer[4096];
    std::vector<std::uint8_t> outgoing;
    Clock::time_point line_free = Clock::now();
    while (!stop_) {
      int timeout_ms = 50;
      if (!out_.empty()) {
        const auto wait = out_.front().due - Clock::now();
        timeout_ms = static_cast<int>(
            std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
      }
      pollfd fds[2] = {{host_, POLLIN, 0}, {sim_, POLLIN, 0}};
      poll(fds, 2, timeout_ms);
      const Clock::time_point now = Clock::now();
      if (fds[0].revents & POLLIN) {
        const ssize_t n = read(host_, buffer, sizeof buffer);
        outgoing.resize(out_.size() + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        for (ssize_t i = 0; i < n; ++i) {
          line_free = std::max(line_free, now);
          out_.push_back({buffer[i], line_free});
          Parse(buffer[i], line_free);
          line_free += byte_time_;
        }
      }
      // What is due goes to the simulator in one write.
      std::size_t due = 0;
      while (due < out_.size() && out_[due].due <= now) {
        outgoing[due] = out_[due].byte;
        ++due;
      }
      if (due > 0) {
        [[maybe_unused]] const ssize_t w = write(sim_, outgoing.data(), due);
        out_.erase(out_.begin(), out_.begin() + static_cast<long>(due));
      }
      if (fds[1].revents & POLLIN) {
        const ssize_t n = read(sim_, buffer, sizeof buffer);
        if (n > 0) {
          [[maybe_unused]] const ssize_t w = write(host_, buffer, static_cast<std::size_t>(n));
        }
      }
    }
  }

  int host_;
  int sim_;
  std::chrono::nanoseconds byte_time_;
  std::atomic<bool> stop_{false};
  std::deque<Pending> out_;
  std::vector<std::uint8_t> frame_;
  Clock::time_point frame_start_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Clock::time_point> ta_on_;
  std::vector<std::pair<Clock::time_point, std::string>> radiotext_;
  std::atomic<int> frames_{0};
  std::thread thread_;
};

std::string ReadText(const QString& path) { return testing::ReadFileBytes(path); }

// corvexd on `line`, its log in `log`; optionally under valgrind's callgrind.
class Service {
 public:
  Service(const QString& line, const QString& socket, const QString& log,
          const QString& callgrind_out = {}, int baud = kLineBaud, const QStringList& more = {})
      : socket_(socket), log_(log) {
    QStringList args{"--port", line, "--baud", QString::number(baud), "--listen", "unix:" + socket};
    args += more;
    if (callgrind_out.isEmpty()) {
      process_.setProgram(kService);
    } else {
      process_.setProgram("valgrind");
      args.prepend(kService);
      args = QStringList{"-q", "--tool=callgrind", "--callgrind-out-file=" + callgrind_out} + args;
    }
    process_.setArguments(args);
    process_.setStandardErrorFile(log);
    process_.setStandardOutputFile(QProcess::nullDevice());
  }
  ~Service() { Stop(); }
  // True once the line is open (the log says so within `limit`).
  bool Start(std::chrono::seconds limit = std::chrono::seconds(30)) {
    process_.start();
    if (!process_.waitForStarted(-1)) return false;
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (ReadText(log_).find(" open at ") != std::string::npos) return true;
      if (process_.waitForFinished(20)) return false;
    }
    return false;
  }
  int Stop() {
    if (process_.state() == QProcess::NotRunning) return process_.exitCode();
    process_.terminate();
    process_.waitForFinished(-1);
    return process_.exitCode();
  }
  qint64 pid() const { return process_.processId(); }
  QString port() const { return "unix:" + socket_; }

 private:
  QString socket_;
  QString log_;
  QProcess process_;
};

// Runs corvex-cli to its end: the wall time in ms, or a negative value when
// it failed (its messages printed).
double TimeCli(const QStringList& args, const QString& program = kCli,
               const QStringList& prefix = {}) {
  QProcess cli;
  cli.setStandardOutputFile(QProcess::nullDevice());
  const Clock::time_point start = Clock::now();
  cli.start(prefix.isEmpty() ? program : prefix.front(),
            prefix.isEmpty() ? args : prefix.mid(1) + QStringList{program} + args);
  cli.waitForFinished(-1);
  const double ms = Millis(Clock::now() - start).count();
  if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
    std::fprintf(stderr, "station_bench: corvex-cli %s failed (%d):\n%s",
                 args.join(' ').toLocal8Bit().constData(), cli.exitCode(),
                 cli.readAllStandardError().constData());
    return -1;
  }
  return ms;
}

// How often the process went to sleep and woke up (all threads).
long WakeupsOf(qint64 pid) {
  const QString tasks = QString("/proc/%1/task").arg(pid);
  long count = 0;
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::ifstream in((tasks + "/" + task + "/status").toStdString());
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("voluntary_ctxt_switches:")) count += std::stol(line.substr(24));
    }
  }
  return count;
}

// The instructions a callgrind run counted.
long long CallgrindTotal(const QString& file) {
  std::istringstream in(ReadText(file));
  std::string line;
  long long total = -1;
  while (std::getline(in, line)) {
    if (line.starts_with("summary:") || line.starts_with("totals:")) {
      total = std::stoll(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

struct TaFigures {
  std::vector<double> busy, idle, verifying;
};

// One `ta on` through the service at `port`: from its start to its frame on
// the line, in milliseconds; nothing when it failed.
std::optional<double> TimeTaOn(Relay& relay, const QString& port) {
  const Clock::time_point start = Clock::now();
  QProcess ta;
  ta.setStandardOutputFile(QProcess::nullDevice());
  ta.start(kCli, {"ta", "on", "--port", port});
  const std::optional<Clock::time_point> on_line =
      relay.WaitForTaOn(start, std::chrono::seconds(30));
  ta.waitForFinished(-1);
  if (!on_line || ta.exitCode() != 0) {
    std::fprintf(stderr, "station_bench: ta on failed:\n%s", ta.readAllStandardError().constData());
    return std::nullopt;
  }
  return Millis(*on_line - start).count();
}

// 1. `ta on` through the service, during a Send All and on an idle line.
bool MeasureTa(const QTemporaryDir& dir, int runs, TaFigures& figures) {
  testing::SimProcess sim({}, "ta-sim", /*log=*/false);
  if (!sim.Start({"--throttle", "--baud", QString::number(kLineBaud)})) {
    std::fprintf(stderr, "station_bench: the simulator did not start\n");
    return false;
  }
  const int sim_fd = open(sim.device().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (sim_fd < 0 || master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::fprintf(stderr, "station_bench: no pseudo-terminal\n");
    return false;
  }
  MakeRaw(sim_fd);
  const QString line = QString::fromLocal8Bit(ptsname(master));
  // Held open so that the master side stays up whatever corvexd does.
  const int keep = open(line.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  MakeRaw(keep);
  bool ok = true;
  {
    Relay relay(master, sim_fd);
    Service service(line, dir.filePath("ta.sock"), dir.filePath("ta-corvexd.log"));
    if (!service.Start()) {
      std::fprintf(stderr, "station_bench: corvexd did not open the line:\n%s",
                   ReadText(dir.filePath("ta-corvexd.log")).c_str());
      return false;
    }
    const QString settings = dir.filePath("send.cvx");
    if (TimeCli({"new", settings}) < 0) return false;
    auto one = [&](std::vector<double>& into) {
      const std::optional<double> ms = TimeTaOn(relay, service.port());
      if (ms) into.push_back(*ms);
      return ms.has_value();
    };

    for (int i = 0; ok && i < runs; ++i) {
      // Apart by more than the last write's own time on the line (74 ms).
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      ok = one(figures.idle);
    }

    QProcess send_all;
    send_all.setStandardOutputFile(QProcess::nullDevice());
    send_all.setStandardErrorFile(dir.filePath("send-all.log"));
    int attempts = 0;
    while (ok && static_cast<int>(figures.busy.size()) < runs && attempts++ < 4 * runs) {
      if (send_all.state() == QProcess::NotRunning || send_all.waitForFinished(0)) {
        send_all.start(kCli, {"send-all", settings, "--port", service.port()});
        // Under way: its frames are going out.
        const int before = relay.frames();
        if (!relay.WaitForFrames(before + 20, std::chrono::seconds(10))) {
          std::fprintf(stderr, "station_bench: the Send All did not start\n");
          ok = false;
          break;
        }
      }
      // Started at varied moments of the frame in flight.
      std::this_thread::sleep_for(std::chrono::milliseconds((attempts * 13) % 37));
      std::vector<double> got;
      if (!one(got)) {
        ok = false;
        break;
      }
      // Counted only when the Send All still sends after it: the TA went
      // between its frames, not after its end.
      if (relay.WaitForFrames(relay.frames(), std::chrono::milliseconds(500))) {
        figures.busy.push_back(got.front());
      }
    }
    send_all.waitForFinished(-1);
    if (send_all.exitCode() != 0) {
      std::fprintf(stderr, "station_bench: the Send All failed:\n%s",
                   ReadText(dir.filePath("send-all.log")).c_str());
      ok = false;
    }
    service.Stop();
  }
  // The same while the service's read-back verification reads the record
  // back: a pass every second after the last, the record a whole Send All.
  if (ok) {
    Relay relay(master, sim_fd);
    Service service(line, dir.filePath("tv.sock"), dir.filePath("tv-corvexd.log"), {}, kLineBaud,
                    {"--verify-every", "1s"});
    if (!service.Start()) {
      std::fprintf(stderr, "station_bench: corvexd did not open the line:\n%s",
                   ReadText(dir.filePath("tv-corvexd.log")).c_str());
      return false;
    }
    ok = TimeCli({"send-all", dir.filePath("send.cvx"), "--port", service.port()}) >= 0;
    int attempts = 0;
    while (ok && static_cast<int>(figures.verifying.size()) < runs && attempts++ < 4 * runs) {
      // A pass under way: its reads are going out.
      if (!relay.WaitForFrames(relay.frames() + 5, std::chrono::seconds(30))) {
        std::fprintf(stderr, "station_bench: no verification pass:\n%s",
                     ReadText(dir.filePath("tv-corvexd.log")).c_str());
        ok = false;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds((attempts * 13) % 37));
      const std::optional<double> ms = TimeTaOn(relay, service.port());
      if (!ms) {
        ok = false;
        break;
      }
      // Counted only when the pass still reads after it.
      if (relay.WaitForFrames(relay.frames(), std::chrono::milliseconds(500))) {
        figures.verifying.push_back(*ms);
      }
    }
    service.Stop();
  }
  close(keep);
  close(master);
  close(sim_fd);
  if (ok && static_cast<int>(figures.busy.size()) < runs) {
    std::fprintf(stderr, "station_bench: only %zu of %d TA runs came during a Send All\n",
                 figures.busy.size(), runs);
    return false;
  }
  return ok;
}

struct ReadAllFigures {
  std::vector<double> direct, service;
  double idle_cpu = 0, idle_seconds = 0;
  long idle_wakeups = 0;
  long long ir_direct = -1, ir_client = -1, ir_service = -1, ir_service_idle = -1;
};

// Connects as a client, says hello and stays; the socket is returned open.
bool ConnectIdleClient(QLocalSocket& socket, const QString& path) {
  socket.connectToServer(path);
  if (!socket.waitForConnected(2000)) return false;
  std::vector<std::uint8_t> bytes = wire::VersionByte();
  const std::vector<std::uint8_t> message =
      wire::Encode(wire::ClientMessage(wire::Hello{"station_bench"}));
  bytes.insert(bytes.end(), message.begin(), message.end());
  socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  socket.flush();
  wire::ServiceReader reader;
  const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < end && socket.waitForReadyRead(100)) {
    const QByteArray data = socket.readAll();
    reader.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                          static_cast<std::size_t>(data.size())));
    while (const auto got = reader.Next()) {
      if (std::holds_alternative<wire::Welcome>(*got)) return true;
    }
  }
  return false;
}

// 2. and 3.
bool MeasureReadAll(const QTemporaryDir& dir, int runs, int idle_seconds, bool callgrind,
                    ReadAllFigures& figures) {
  // Two encoders alike: one for the service, one read directly (the service
  // holds its line the whole time).
  const QStringList throttle{"--throttle", "--baud", QString::number(kLineBaud)};
  testing::SimProcess direct_sim({}, "direct-sim", false), service_sim({}, "service-sim", false);
  if (!direct_sim.Start(throttle) || !service_sim.Start(throttle)) {
    std::fprintf(stderr, "station_bench: the simulators did not start\n");
    return false;
  }
  const QStringList direct_port{"--port", direct_sim.link(), "--baud", QString::number(kLineBaud)};
  {
    Service service(service_sim.link(), dir.filePath("ra.sock"), dir.filePath("ra-corvexd.log"));
    if (!service.Start()) {
      std::fprintf(stderr, "station_bench: corvexd did not open the line\n");
      return false;
    }
    const QStringList service_port{"--port", service.port()};
    // Alternated, each first in turn, so that a busy moment hits both.
    for (int r = 0; r < runs; ++r) {
      const QString file = dir.filePath(QString("read-%1").arg(r));
      auto direct = [&] {
        figures.direct.push_back(TimeCli(QStringList{"read-all", file + "-d.cvx"} + direct_port));
      };
      auto through = [&] {
        figures.service.push_back(TimeCli(QStringList{"read-all", file + "-s.cvx"} + service_port));
      };
      if (r % 2 == 0) direct();
      through();
      if (r % 2 == 1) direct();
      if (figures.direct.back() < 0 || figures.service.back() < 0) return false;
      if (testing::ReadFileBytes(file + "-d.cvx") != testing::ReadFileBytes(file + "-s.cvx")) {
        std::fprintf(stderr, "station_bench: the two Read All files differ\n");
        return false;
      }
    }

    QLocalSocket client;
    if (!ConnectIdleClient(client, dir.filePath("ra.sock"))) {
      std::fprintf(stderr, "station_bench: the idle client got no welcome\n");
      return false;
    }
    const double cpu_before = CpuSecondsOf(service.pid());
    const long wakeups_before = WakeupsOf(service.pid());
    const Clock::time_point idle_start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
    figures.idle_cpu = CpuSecondsOf(service.pid()) - cpu_before;
    figures.idle_wakeups = WakeupsOf(service.pid()) - wakeups_before;
    figures.idle_seconds = std::chrono::duration<double>(Clock::now() - idle_start).count();
    if (client.state() != QLocalSocket::ConnectedState) {
      std::fprintf(stderr, "station_bench: the idle client was dropped\n");
      return false;
    }
  }
  if (!callgrind) return true;

  // Instructions: the client alone on the line, against the client and the
  // service's share (a service that read against one that idled as long).
  const QStringList valgrind{"valgrind", "-q", "--tool=callgrind"};
  const QString direct_out = dir.filePath("cg-direct"), client_out = dir.filePath("cg-client");
  if (TimeCli(QStringList{"read-all", dir.filePath("cg-d.cvx")} + direct_port, kCli,
              valgrind + QStringList{"--callgrind-out-file=" + direct_out}) < 0) {
    return false;
  }
  figures.ir_direct = CallgrindTotal(direct_out);
  double service_ms = 0;
  {
    Service service(service_sim.link(), dir.filePath("cg.sock"), dir.filePath("cg-corvexd.log"),
                    dir.filePath("cg-service"));
    if (!service.Start()) return false;
    const Clock::time_point start = Clock::now();
    if (TimeCli({"read-all", dir.filePath("cg-s.cvx"), "--port", service.port()}, kCli,
                valgrind + QStringList{"--callgrind-out-file=" + client_out}) < 0) {
      return false;
    }
    service_ms = Millis(Clock::now() - start).count();
    service.Stop();
  }
  {
    Service service(service_sim.link(), dir.filePath("cg.sock"), dir.filePath("cg-idle.log"),
                    dir.filePath("cg-idle"));
    if (!service.Start()) return false;
    std::this_thread::sleep_for(Millis(service_ms));
    service.Stop();
  }
  figures.ir_client = CallgrindTotal(client_out);
  figures.ir_service = CallgrindTotal(dir.filePath("cg-service"));
  figures.ir_service_idle = CallgrindTotal(dir.filePath("cg-idle"));
  return true;
}

struct TrackFigures {
  std::vector<double> busy, idle;
};

// 4. A track change through the service at 9600 baud: the feed's RadioText
// write during another client's Read All, and on an idle line.
bool MeasureTrackChange(const QTemporaryDir& dir, int runs, TrackFigures& figures) {
  constexpr int kBaud = 9600;
  const auto byte_time = std::chrono::nanoseconds(10'000'000'000LL / kBaud);
  testing::SimProcess sim({}, "track-sim", /*log=*/false);
  if (!sim.Start({"--throttle", "--baud", QString::number(kBaud)})) {
    std::fprintf(stderr, "station_bench: the simulator did not start\n");
    return false;
  }
  const int sim_fd = open(sim.device().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (sim_fd < 0 || master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::fprintf(stderr, "station_bench: no pseudo-terminal\n");
    return false;
  }
  MakeRaw(sim_fd);
  const QString line = QString::fromLocal8Bit(ptsname(master));
  const int keep = open(line.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  MakeRaw(keep);
  bool ok = true;
  {
    Relay relay(master, sim_fd, byte_time);
    Service service(line, dir.filePath("track.sock"), dir.filePath("track-corvexd.log"), {}, kBaud);
    if (!service.Start()) {
      std::fprintf(stderr, "station_bench: corvexd did not open the line:\n%s",
                   ReadText(dir.filePath("track-corvexd.log")).c_str());
      return false;
    }
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    QProcess feed;
    feed.setStandardOutputFile(QProcess::nullDevice());
    feed.setStandardErrorFile(dir.filePath("track-feed.log"));
    feed.start(kCli, {"feed", "--udp", QString::number(port), "--entry", "1", "--min-interval", "0",
                      "--port", service.port()});
    if (!feed.waitForStarted(-1)) return false;
    QUdpSocket out;
    int sent = 0;
    // One track: from its datagram to its write frame on the line.
    auto one = [&](std::vector<double>& into) {
      const std::string text = "Artist - Track " + std::to_string(++sent);
      const Clock::time_point start = Clock::now();
      out.writeDatagram(QByteArray::fromStdString(text), QHostAddress::LocalHost, port);
      const std::optional<Clock::time_point> on_line =
          relay.WaitForRadioText(start, text, std::chrono::seconds(30));
      if (!on_line) {
        std::fprintf(stderr, "station_bench: the feed's text did not reach the line:\n%s",
                     ReadText(dir.filePath("track-feed.log")).c_str());
        return false;
      }
      into.push_back(Millis(*on_line - start).count());
      return true;
    };
    // The feed listens once its first datagram is taken.
    for (int i = 0; ok && i < 1000 && sent == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (ReadText(dir.filePath("track-feed.log")).find("listening") != std::string::npos) break;
    }
    std::vector<double> warm;
    ok = one(warm);
    for (int i = 0; ok && i < runs; ++i) {
      // Apart by more than the last write's own time on the line (74 ms).
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      ok = one(figures.idle);
    }

    const QString settings = dir.filePath("track-read.cvx");
    QProcess read_all;
    read_all.setStandardOutputFile(QProcess::nullDevice());
    read_all.setStandardErrorFile(dir.filePath("track-read-all.log"));
    int attempts = 0;
    while (ok && static_cast<int>(figures.busy.size()) < runs && attempts++ < 4 * runs) {
      if (read_all.state() == QProcess::NotRunning || read_all.waitForFinished(0)) {
        read_all.start(kCli, {"read-all", settings, "--port", service.port()});
        const int before = relay.frames();
        if (!relay.WaitForFrames(before + 20, std::chrono::seconds(10))) {
          std::fprintf(stderr, "station_bench: the Read All did not start\n");
          ok = false;
          break;
        }
      }
      // Sent at varied moments of the frame in flight (one read is 77
      // bytes, 80 ms, at 9600 baud).
      std::this_thread::sleep_for(std::chrono::milliseconds(100 + (attempts * 29) % 83));
      std::vector<double> got;
      if (!one(got)) {
        ok = false;
        break;
      }
      // Counted only when the Read All still reads after it: the text went
      // between its frames, not after its end.
      if (relay.WaitForFrames(relay.frames(), std::chrono::milliseconds(500))) {
        figures.busy.push_back(got.front());
      }
    }
    read_all.waitForFinished(-1);
    if (read_all.exitCode() != 0) {
      std::fprintf(stderr, "station_bench: the Read All failed:\n%s",
                   ReadText(dir.filePath("track-read-all.log")).c_str());
      ok = false;
    }
    feed.terminate();
    feed.waitForFinished(-1);
    service.Stop();
  }
  close(keep);
  close(master);
  close(sim_fd);
  if (ok && static_cast<int>(figures.busy.size()) < runs) {
    std::fprintf(stderr, "station_bench: only %zu of %d tracks came during a Read All\n",
                 figures.busy.size(), runs);
    return false;
  }
  return ok;
}

int Run(int ta_runs, int read_all_runs, int idle_seconds, int track_runs, bool callgrind) {
  QTemporaryDir dir;
  if (callgrind && QStandardPaths::findExecutable("valgrind").isEmpty()) {
    std::printf("valgrind not found: the instruction count is skipped\n");
    callgrind = false;
  }
  bool ok = true;
  if (ta_runs > 0) {
    TaFigures ta;
    if (!MeasureTa(dir, ta_runs, ta)) return 1;
    const double ta_median = Median(ta.busy);
    std::printf(
        "ta on -> TA frame on the line, during a Send All: median %.1f ms, max %.1f ms "
        "(%zu runs)  %s\n",
        ta_median, Max(ta.busy), ta.busy.size(), ta_median <= 50 ? "ok (<= 50 ms)" : "OVER 50 ms");
    std::printf(
        "ta on -> TA frame on the line, idle line:      median %.1f ms, max %.1f ms "
        "(%zu runs)\n",
        Median(ta.idle), Max(ta.idle), ta.idle.size());
    const double verifying = Median(ta.verifying);
    std::printf(
        "ta on -> TA frame on the line, during verification: median %.1f ms, max %.1f ms "
        "(%zu runs)  %s\n",
        verifying, Max(ta.verifying), ta.verifying.size(),
        verifying <= 50 ? "ok (<= 50 ms)" : "OVER 50 ms");
    ok = ok && verifying <= 50;
    std::printf("  (the frame in flight: a 71-byte RadioText frame takes %.1f ms at %d baud)\n",
                71 * Millis(kByteTime).count(), kLineBaud);
    ok = ok && ta_median <= 50;
  }

  if (read_all_runs > 0) {
    ReadAllFigures ra;
    if (!MeasureReadAll(dir, read_all_runs, idle_seconds, callgrind, ra)) return 1;
    const double direct = Median(ra.direct), service = Median(ra.service);
    const double slower = 100.0 * (service / direct - 1.0);
    std::printf(
        "Read All at %d baud: direct %.0f ms, through corvexd %.0f ms (medians of %d): "
        "%+.2f %%  %s\n",
        kLineBaud, direct, service, read_all_runs, slower,
        slower <= 3 ? "ok (<= 3 %)" : "OVER 3 %");
    std::printf("  (runs: direct %.0f..%.0f ms, through corvexd %.0f..%.0f ms)\n", Min(ra.direct),
                Max(ra.direct), Min(ra.service), Max(ra.service));
    bool instructions_ok = true;
    if (callgrind) {
      const long long service_share = ra.ir_service - ra.ir_service_idle;
      const long long through = ra.ir_client + service_share;
      const double times = double(through) / double(ra.ir_direct);
      std::printf(
          "Read All instructions: direct %lld; through corvexd %lld (client %lld + corvexd "
          "%lld, i.e. %lld less %lld idle): %.2fx  %s\n",
          ra.ir_direct, through, ra.ir_client, service_share, ra.ir_service, ra.ir_service_idle,
          times, times <= 1.5 ? "ok (<= 1.5x)" : "OVER 1.5x");
      instructions_ok = ra.ir_direct > 0 && ra.ir_client > 0 && ra.ir_service > 0 && times <= 1.5;
    }
    const double idle_share = 100.0 * ra.idle_cpu / ra.idle_seconds;
    std::printf(
        "idle corvexd with a client connected: %.4f s CPU in %.1f s = %.4f %% of a core, "
        "%.1f wakeups/s  %s\n",
        ra.idle_cpu, ra.idle_seconds, idle_share, double(ra.idle_wakeups) / ra.idle_seconds,
        idle_share < 0.1 ? "ok (< 0.1 %)" : "OVER 0.1 %");
    ok = ok && slower <= 3 && idle_share < 0.1 && instructions_ok;
  }

  if (track_runs > 0) {
    TrackFigures track;
    if (!MeasureTrackChange(dir, track_runs, track)) return 1;
    const double median = Median(track.busy);
    std::printf(
        "track change -> its RadioText frame on the line, during a Read All at 9600 baud: "
        "median %.1f ms, max %.1f ms (%zu runs)  %s\n",
        median, Max(track.busy), track.busy.size(),
        median <= 100 ? "ok (<= 100 ms)" : "OVER 100 ms");
    std::printf(
        "track change -> its RadioText frame on the line, idle line:              median %.1f "
        "ms, max %.1f ms (%zu runs)\n",
        Median(track.idle), Max(track.idle), track.idle.size());
    ok = ok && median <= 100;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace corvex

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int ta_runs = 20, read_all_runs = 5, idle_seconds = 10, track_runs = 20;
  bool callgrind = true;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--no-callgrind") callgrind = false;
    if (i + 1 >= argc) continue;
    if (name == "--ta-runs") ta_runs = std::max(0, std::atoi(argv[i + 1]));
    if (name == "--read-all-runs") read_all_runs = std::max(0, std::atoi(argv[i + 1]));
    if (name == "--track-runs") track_runs = std::max(0, std::atoi(argv[i + 1]));
    if (name == "--idle-seconds") idle_seconds = std::max(1, std::atoi(argv[i + 1]));
  }
  return corvex::Run(ta_runs, read_all_runs, idle_seconds, track_runs, callgrind);
}
