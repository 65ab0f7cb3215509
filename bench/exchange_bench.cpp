// Exchanges with the encoder simulator over a pseudo-terminal, through the
// same serial adapter, pump and transactions as corvex-cli:
//   1. link check + connect exchanges: wall time and CPU time per exchange,
//      for the command line's pump and the window's event-loop pump;
//   2. CPU use while an answer is pending (the simulator answers after 20 ms);
//   3. Send All and Read All of a fully filled configuration;
//   4. the same at 19200 baud with line-rate answers and frames, compared
//      with the time the bytes need on the wire and with a bare client;
//   5. the CPU of Read All with every frame and answer kept in a trace log
//      (as the line monitor does; lines are made only when shown or saved)
//      against none, and with each line formatted as it happens (as
//      `--trace` does).
//
// Usage: exchange_bench [--sim PATH] [--exchanges N] [--repeat R]

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/link/trace.h"
#include "core/operations/transactions.h"
#include "core/session.h"
#include "filled_config.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "sim_process.h"

namespace corvex {
namespace {

using Seconds = std::chrono::duration<double>;
using Micros = std::chrono::duration<double, std::micro>;
using SteadyTime = std::chrono::steady_clock::time_point;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// The simulator of the test support, without its frame log (a line per
// frame would be measured with the exchanges).
class Simulator {
 public:
  bool Start(const QString& path, const QStringList& args) {
    sim_.SetProgram(path);
    if (!sim_.Start(args)) return false;
    device_ = sim_.device().toStdString();
    return true;
  }
  const std::string& device() const { return device_; }

 private:
  testing::SimProcess sim_{QString(), "bench", /*log=*/false};
  std::string device_;
};

// Wraps the real port: counts bytes both ways and notes when each frame went
// out and when its answer was taken. With `line_baud` set, a frame reaches the
// far end only after its 10 bit times a byte, as on a real line (the
// pseudo-terminal would deliver it at once).
class MeteredPort : public SerialPort {
 public:
  explicit MeteredPort(QtSerialPort& inner) : inner_(inner) {}
  bool Open(const PortAddress& address, int baud, std::string& error) override {
    const SteadyTime start = std::chrono::steady_clock::now();
    const bool ok = inner_.Open(address, baud, error);
    open_close_us += Micros(std::chrono::steady_clock::now() - start).count();
    return ok;
  }
  bool Close() override {
    const SteadyTime start = std::chrono::steady_clock::now();
    const bool ok = inner_.Close();
    open_close_us += Micros(std::chrono::steady_clock::now() - start).count();
    return ok;
  }
  bool IsOpen() const override { return inner_.IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override {
    const SteadyTime start = std::chrono::steady_clock::now();
    if (!writes_.empty() && reads_.size() == writes_.size()) {
      gaps_.push_back(Micros(start - reads_.back()).count());
    }
    writes_.push_back(start);
    if (line_baud > 0) {
      std::this_thread::sleep_until(start + std::chrono::nanoseconds(std::int64_t(bytes.size()) *
                                                                     10'000'000'000 / line_baud));
    }
    bytes_out += bytes.size();
    frames_.emplace_back(bytes.begin(), bytes.end());
    return inner_.Write(bytes);
  }
  std::size_t BytesWaiting() override { return inner_.BytesWaiting(); }
  // An answer may be taken in pieces (the first byte as soon as it comes):
  // sizes and times are kept per exchange, the time being that of its last
  // piece.
  Bytes ReadAll() override {
    Bytes bytes = inner_.ReadAll();
    bytes_in += bytes.size();
    const SteadyTime now = std::chrono::steady_clock::now();
    if (reads_.size() < writes_.size()) {
      answer_sizes_.push_back(bytes.size());
      reads_.push_back(now);
    } else if (!reads_.empty()) {
      answer_sizes_.back() += bytes.size();
      reads_.back() = now;
    }
    return bytes;
  }

  void Reset() {
    writes_.clear();
    reads_.clear();
    gaps_.clear();
    frames_.clear();
    answer_sizes_.clear();
    bytes_in = bytes_out = 0;
    open_close_us = 0;
  }
  // Frame written to answer taken, per exchange, in microseconds.
  std::vector<double> ExchangeTimes() const {
    std::vector<double> out;
    for (std::size_t i = 0; i < std::min(writes_.size(), reads_.size()); ++i) {
      out.push_back(Micros(reads_[i] - writes_[i]).count());
    }
    return out;
  }
  // Answer taken to the next frame written: the program's own time between
  // two exchanges (decode, store, build the next frame; between transactions
  // also closing and opening the port).
  const std::vector<double>& Gaps() const { return gaps_; }
  // Every frame written and the size of every answer taken, in order.
  const std::vector<Bytes>& frames() const { return frames_; }
  const std::vector<std::size_t>& answer_sizes() const { return answer_sizes_; }

  std::size_t bytes_in = 0;
  std::size_t bytes_out = 0;
  double open_close_us = 0;  // spent opening and closing the port
  int line_baud = 0;

 private:
  QtSerialPort& inner_;
  std::vector<SteadyTime> writes_;
  std::vector<SteadyTime> reads_;
  std::vector<double> gaps_;
  std::vector<Bytes> frames_;
  std::vector<std::size_t> answer_sizes_;
};

// The least any client could need for the same exchanges: the frames the
// program wrote, replayed on the raw terminal with poll and read, each after
// the answer to the one before it is complete; no Qt, no port opening between
// transactions. What the program needs beyond this is its own share.
double BareReplaySeconds(const std::string& device, const std::vector<Bytes>& frames,
                         const std::vector<std::size_t>& answer_sizes, int line_baud) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  termios tio{};
  tcgetattr(fd, &tio);
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = true;
  for (std::size_t i = 0; i < frames.size() && i < answer_sizes.size() && ok; ++i) {
    const Bytes& frame = frames[i];
    if (line_baud > 0) {
      std::this_thread::sleep_for(
          std::chrono::nanoseconds(std::int64_t(frame.size()) * 10'000'000'000 / line_baud));
    }
    ok = ::write(fd, frame.data(), frame.size()) == ssize_t(frame.size());
    std::size_t got = 0;
    while (ok && got < answer_sizes[i]) {
      pollfd p{fd, POLLIN, 0};
      ok = ::poll(&p, 1, 2500) > 0;
      std::uint8_t buffer[512];
      const ssize_t n = ok ? ::read(fd, buffer, sizeof buffer) : -1;
      if (n > 0) got += std::size_t(n);
    }
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  ::close(fd);
  return ok ? seconds : -1;
}

class QuietUi : public SilentUi {
 public:
  void ShowMessage(const std::string& text) override {
    ++messages;
    last_message = text;
  }
  int messages = 0;
  std::string last_message;
};

// One link to the simulator: the real adapter and clock, a metered port, and
// the pump of the command line or of the window.
struct Rig {
  explicit Rig(bool event_loop_pump) {
    if (event_loop_pump) {
      pump = std::make_unique<EventLoopPump>(port);
    } else {
      pump = std::make_unique<SerialWaitPump>(port);
    }
    link = std::make_unique<EncoderLink>(metered, clock, *pump);
    ports = std::make_unique<Ports>(Ports{*link, ui, clock});
  }
  QtSerialPort port;
  MeteredPort metered{port};
  SteadyClock clock;
  std::unique_ptr<Pump> pump;
  QuietUi ui;
  std::unique_ptr<EncoderLink> link;
  std::unique_ptr<Ports> ports;
};

bool LinkExchanges(const std::string& device, int exchanges, bool event_loop_pump) {
  Rig rig(event_loop_pump);
  if (!rig.link->OpenPort(PortAddress::Serial(device), 9600)) return false;
  // Warm-up, so the first open and page faults do not count.
  for (int i = 0; i < 20; ++i) (void)rig.link->EnquireEncoder();
  rig.metered.Reset();
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = true;
  for (int i = 0; i < exchanges / 2 && ok; ++i) {
    ok = rig.link->EnquireEncoder() && rig.link->ConnectEncoder("%%%%%");
  }
  const double wall = Seconds(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  (void)rig.link->ClosePort();
  if (!ok) return false;
  const auto times = rig.metered.ExchangeTimes();
  std::printf(
      "  %-22s %6zu exchanges  median %6.1f us  p90 %6.1f us  program time between "
      "exchanges %5.1f us  CPU %5.1f us/exchange (%4.1f %% of a core)\n",
      event_loop_pump ? "event-loop pump:" : "wait pump (cli):", times.size(), Median(times),
      Percentile(times, 0.9), Median(rig.metered.Gaps()), cpu / double(times.size()) * 1e6,
      100 * cpu / wall);
  return true;
}

bool PendingCpu(const std::string& device, bool event_loop_pump) {
  Rig rig(event_loop_pump);
  if (!rig.link->OpenPort(PortAddress::Serial(device), 9600)) return false;
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = true;
  constexpr int kExchanges = 50;
  for (int i = 0; i < kExchanges && ok; ++i) ok = rig.link->EnquireEncoder();
  const double wall = Seconds(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  (void)rig.link->ClosePort();
  if (!ok) return false;
  std::printf("  %-22s %d answers after 20 ms: wall %.2f s, CPU %.1f ms = %.2f %% of a core\n",
              event_loop_pump ? "event-loop pump:" : "wait pump (cli):", kExchanges, wall,
              cpu * 1e3, 100 * cpu / wall);
  return true;
}

struct AllResult {
  bool ok = false;
  double seconds = 0;
  std::uint64_t exchanges = 0;
  std::size_t bytes = 0;
  std::size_t bytes_in = 0;
  double cpu = 0;
};

AllResult RunAll(Rig& rig, const std::string& device, int baud, bool send, bool print = true) {
  Session session;
  session.link.port = PortAddress::Serial(device);
  session.link.baud = baud;
  session.config = testing::FilledConfig(true);
  rig.metered.Reset();
  const std::uint64_t exchanges0 = rig.link->exchanges();
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  AllResult result;
  result.ok = (send ? SendAll(*rig.ports, session) : ReadAll(*rig.ports, session)).ok();
  result.seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  result.cpu = cpu;
  result.exchanges = rig.link->exchanges() - exchanges0;
  result.bytes = rig.metered.bytes_in + rig.metered.bytes_out;
  result.bytes_in = rig.metered.bytes_in;
  if (!result.ok) {
    std::printf("  %s failed: %s\n", send ? "Send All" : "Read All", rig.ui.last_message.c_str());
    return result;
  }
  if (!print) return result;
  const auto times = rig.metered.ExchangeTimes();
  std::printf(
      "  %-9s total %7.1f ms  %4llu exchanges  median exchange %6.1f us  program time between "
      "exchanges %5.1f us  CPU %5.1f us/exchange  %zu bytes\n",
      send ? "Send All" : "Read All", result.seconds * 1e3,
      static_cast<unsigned long long>(result.exchanges), Median(times), Median(rig.metered.Gaps()),
      cpu / double(result.exchanges) * 1e6, result.bytes);
  double in_exchanges = 0;
  for (double t : times) in_exchanges += t;
  std::printf(
      "            of which: waiting for answers %.1f ms, opening/closing the port %.1f ms, "
      "the rest %.1f ms\n",
      in_exchanges / 1e3, rig.metered.open_close_us / 1e3,
      result.seconds * 1e3 - in_exchanges / 1e3 - rig.metered.open_close_us / 1e3);
  return result;
}

int Main(int argc, char** argv) {
  // The line-rate parts sleep byte by byte (the simulator, which inherits
  // this setting, and the request hold below); the default 50 us timer slack
  // would add itself to every byte time and be measured as if it were the
  // program's.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  QCoreApplication app(argc, argv);
  QString sim_path = QStringLiteral(CORVEX_SIM_PATH);
  int exchanges = 4000;
  int repeat = 2;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sim") == 0 && i + 1 < argc) {
      sim_path = argv[++i];
    } else if (std::strcmp(argv[i], "--exchanges") == 0 && i + 1 < argc) {
      exchanges = std::max(2, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--sim PATH] [--exchanges N] [--repeat R]\n", argv[0]);
      return 2;
    }
  }

  Simulator fast;
  if (!fast.Start(sim_path, {})) {
    std::fprintf(stderr, "cannot start the simulator %s\n", qPrintable(sim_path));
    return 1;
  }
  std::printf("1. Link check + connect over a pseudo-terminal (target <= 200 us software time)\n");
  if (!LinkExchanges(fast.device(), exchanges, false)) return 1;
  if (!LinkExchanges(fast.device(), exchanges, true)) return 1;

  std::printf("2. CPU while an answer is pending (target well under 5 %% of a core)\n");
  {
    Simulator slow;
    if (!slow.Start(sim_path, {"--delay-ms", "20"})) return 1;
    if (!PendingCpu(slow.device(), false)) return 1;
    if (!PendingCpu(slow.device(), true)) return 1;
  }

  std::printf("3. Send All / Read All of a fully filled configuration (target Send All < 0.5 s)\n");
  {
    Rig rig(false);
    if (!RunAll(rig, fast.device(), 9600, true).ok) return 1;
    if (!RunAll(rig, fast.device(), 9600, false).ok) return 1;
  }

  std::printf(
      "4. At 19200 baud: answers at line rate, and each frame held for its line time before it\n"
      "   reaches the simulator (best of %d runs; target: within 2 %% of the wire time)\n",
      repeat);
  {
    constexpr int kLineBaud = 19200;
    Simulator line;
    if (!line.Start(sim_path, {"--throttle", "--baud", "19200"})) return 1;
    for (const bool send : {true, false}) {
      double best = 1e9, best_bare = 1e9;
      AllResult r;
      for (int k = 0; k < repeat; ++k) {
        Rig rig(false);
        rig.metered.line_baud = kLineBaud;
        r = RunAll(rig, line.device(), kLineBaud, send, /*print=*/false);
        const double bare = BareReplaySeconds(line.device(), rig.metered.frames(),
                                              rig.metered.answer_sizes(), kLineBaud);
        if (!r.ok || bare < 0) return 1;
        best = std::min(best, r.seconds);
        best_bare = std::min(best_bare, bare);
      }
      const double wire = double(r.bytes) * 10 / kLineBaud;
      std::printf(
          "  %s: %zu bytes both ways, wire time %.1f ms; program %.1f ms (%+.2f %%); a bare\n"
          "            poll/read replay of the same frames %.1f ms (%+.2f %%); the program's own "
          "share %+.2f %%\n",
          send ? "Send All" : "Read All", r.bytes, wire * 1e3, best * 1e3,
          100 * (best - wire) / wire, best_bare * 1e3, 100 * (best_bare - wire) / wire,
          100 * (best - best_bare) / wire);
    }
  }

  std::printf(
      "5. Read All CPU with each frame and answer kept in a trace log (the line monitor), and\n"
      "   with each formatted into a line as it happens (--trace), against none\n"
      "   (best of %d runs; target for the log: at most 10 %% more)\n",
      std::max(repeat, 5));
  {
    enum Listener { kNone, kLog, kFormatted };
    double best[3] = {1e9, 1e9, 1e9};
    std::size_t lines = 0;
    double format_ms = 0;
    for (int k = 0; k < std::max(repeat, 5); ++k) {
      for (const Listener listener : {kNone, kLog, kFormatted}) {
        Rig rig(false);
        TraceLog log;
        std::size_t formatted_bytes = 0;
        TraceRecorder recorder([&formatted_bytes](const TraceLine& line) {
          formatted_bytes += FormatTraceLine(line).size();
        });
        if (listener == kLog) rig.link->set_observer(&log);
        if (listener == kFormatted) rig.link->set_observer(&recorder);
        const AllResult r = RunAll(rig, fast.device(), 9600, false, /*print=*/false);
        if (!r.ok) return 1;
        best[listener] = std::min(best[listener], r.cpu);
        if (listener == kLog) {
          lines = log.size();
          // What showing or saving every kept line costs, once.
          const auto start = std::chrono::steady_clock::now();
          const std::size_t text = log.Text().size();
          format_ms =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
          if (text == 0) return 1;
        }
      }
    }
    // The log's own work, free of the noise of whole runs: a PS segment's
    // request and answer kept over and over.
    const MessageBuffer request = BuildReadRequest(Command::kPsSegment, 0x12);
    const MessageBuffer answer = BuildFrame(Command::kPsSegment, 0x12, "RADIO  1");
    Bytes reply{kAck};
    reply.insert(reply.end(), answer.bytes.begin(), answer.bytes.begin() + answer.length);
    TraceLog replay;
    constexpr int kReplayed = 1000000;
    const MonoTime at{};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReplayed / 2; ++i) {
      replay.FrameSent(at, request.view());
      replay.AnswerTaken(at, reply, reply.size(), ReplyFault::kNone);
    }
    const double event_ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        kReplayed;
    const double log_ms = event_ns * static_cast<double>(lines) / 1e6;
    std::printf(
        "  Read All CPU: no observer %.2f ms, trace log %.2f ms (%+.1f %%), %zu lines;\n"
        "  formatted as they happen %.2f ms (%+.1f %%); the log's Text() of them all %.2f ms\n"
        "  the log's own work: %.0f ns an event, %.3f ms for the Read All's lines (%.2f %% of\n"
        "  the Read All without an observer)\n",
        best[kNone] * 1e3, best[kLog] * 1e3, 100 * (best[kLog] - best[kNone]) / best[kNone], lines,
        best[kFormatted] * 1e3, 100 * (best[kFormatted] - best[kNone]) / best[kNone], format_ms,
        event_ns, log_ms, 100 * log_ms / (best[kNone] * 1e3));
    if (replay.size() != TraceLog::kDefaultCapacity) return 1;
  }
  return 0;
}

}  // namespace
}  // namespace corvex

int main(int argc, char** argv) { return corvex::Main(argc, argv); }
