// corvex-cli feed against the encoder simulator, with a relay between the two
// that stamps the first byte of each RadioText write frame as it goes by:
//   1. a UDP datagram sent -> that byte on the line (median, 90th percentile);
//   2. an HTTP GET /nowplaying (a new connection each, as playout systems
//      call a URL) -> that byte;
//   3. a watched file replaced (renamed over) -> that byte, which includes
//      the 200 ms the file must stay quiet;
//   4. the CPU the feed (with all three inputs) uses while it waits.
// Targets: 1. and 2. median at most 20 ms; 3. median at most 200 + 20 ms;
// 4. under 0.1 % of a core.
//
// Usage: feed_bench [--sends N] [--idle-seconds S]

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "sim_process.h"

namespace corvex {
namespace {

using bench::CpuSecondsOf;
using bench::MakeRaw;
using bench::Median;

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// Sorts a copy and takes the element at index p × size, clamped to the last one, so p = 1.0 gives
// the maximum; with 50 values and p = 0.9 that is index 45. An empty vector gives 0.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

// Copies bytes both ways between the feed's pseudo-terminal and the
// simulator's, and stamps each STX 0x07 the feed writes.
class Relay {
 public:
  // The thread starts at once, and the descriptors stay the caller's to close. `Run` uses the
  // descriptors and the stop flag, which are already set by the time the body runs.
  Relay(int feed_master, int sim_fd) : feed_(feed_master), sim_(sim_fd) {
    thread_ = std::thread([this] { Run(); });
  }
  // `Run` checks the flag only between polls, so joining can take up to one 50 ms poll timeout.
  ~Relay() {
    stop_ = true;
    thread_.join();
  }
  // Waits for the next write frame's first byte after `since`.
  Clock::time_point WaitForFrame(Clock::time_point since) {
    std::unique_lock lock(mutex_);
    // Blocks with no timeout until a stamp at or after `since` exists. If several frames arrived
    // since then, the latest stamp is returned, not the first.
    changed_.wait(lock, [&] { return last_frame_ && *last_frame_ >= since; });
    return *last_frame_;
  }

 private:
  // `after_stx` outlives each read, so an STX that ends one chunk and a 0x07 that starts the next
  // are still recognised as a frame start.
  void Run() {
    std::uint8_t buffer[4096];
    bool after_stx = false;
    while (!stop_) {
      pollfd fds[2] = {{feed_, POLLIN, 0}, {sim_, POLLIN, 0}};
      // The 50 ms timeout is the longest delay before `stop_` is seen; a timeout or error just
      // loops.
      if (poll(fds, 2, 50) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        // The stamp is taken before the read, at the moment data was known to be waiting. Every
        // frame start in the chunk gets this same time.
        const Clock::time_point now = Clock::now();
        const ssize_t n = read(feed_, buffer, sizeof buffer);
        if (n > 0) {
          for (ssize_t i = 0; i < n; ++i) {
            if (after_stx && buffer[i] == 0x07) {
              std::lock_guard lock(mutex_);
              last_frame_ = now;
              changed_.notify_all();
            }
            after_stx = buffer[i] == 0x02;
          }
          // Forwarded only after scanning, so the stamp comes no later than the simulator seeing
          // the bytes; a failed or short write is not retried.
          [[maybe_unused]] const ssize_t w = write(sim_, buffer, static_cast<std::size_t>(n));
        }
      }
      if (fds[1].revents & POLLIN) {
        const ssize_t n = read(sim_, buffer, sizeof buffer);
        if (n > 0) {
          [[maybe_unused]] const ssize_t w = write(feed_, buffer, static_cast<std::size_t>(n));
        }
      }
    }
  }

  int feed_;
  int sim_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Clock::time_point> last_frame_;
  std::thread thread_;
};

// Reads the feed's log until a line holds `text`.
bool WaitForLog(QProcess& feed, const std::string& text) {
  // Reads the feed's standard error (the read channel set below). Matched and skipped lines are
  // used up, so each later call only sees newer output. Returns false only once the feed has
  // stopped with no buffered line matching; otherwise it waits with no timeout.
  while (true) {
    while (feed.canReadLine()) {
      if (feed.readLine().toStdString().find(text) != std::string::npos) return true;
    }
    if (feed.state() != QProcess::Running) return false;
    feed.waitForReadyRead(-1);
  }
}

int Run(int sends, int idle_seconds) {
  testing::SimProcess sim({}, "sim", /*log=*/false);
  if (!sim.Start()) {
    std::fprintf(stderr, "feed_bench: the simulator did not start\n");
    return 1;
  }
  // The feed gets the slave side of a fresh pseudo-terminal, and the relay sits between its master
  // and the simulator's device.
  const int sim_fd = open(sim.device().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (sim_fd < 0 || master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::fprintf(stderr, "feed_bench: no pseudo-terminal\n");
    return 1;
  }
  MakeRaw(sim_fd);
  const std::string line_path = ptsname(master);
  // Held open so that the master side stays up while the feed's port is closed.
  const int keep = open(line_path.c_str(), O_RDWR | O_NOCTTY);
  MakeRaw(keep);
  Relay relay(master, sim_fd);

  QTemporaryDir dir;
  const QString file = dir.filePath("nowplaying.txt");
  testing::WriteFileBytes(file, "Start - Song\n");
  // Binding to port 0 lets the system pick a free port, which is then released so the feed can
  // bind it. The same is done a second time for the HTTP port.
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  const quint16 port = probe.localPort();
  probe.close();
  probe.bind(QHostAddress::LocalHost, 0);
  const quint16 http_port = probe.localPort();
  probe.close();

  QProcess feed;
  feed.setReadChannel(QProcess::StandardError);
  feed.start(QStringLiteral(CORVEX_CLI_PATH),
             {"feed", "--udp", QString::number(port), "--http", QString::number(http_port),
              "--file", file, "--min-interval", "0", "--port", QString::fromStdString(line_path)});
  // The start text must have gone out first, so its frame is not taken for the first datagram's.
  if (!feed.waitForStarted(-1) || !WaitForLog(feed, "sent \"Start - Song\"")) {
    std::fprintf(stderr, "feed_bench: the feed did not send its start text\n");
    return 1;
  }

  QUdpSocket out;
  std::vector<double> udp;
  for (int i = 0; i < sends; ++i) {
    const QByteArray text = "Datagram - Song " + QByteArray::number(i);
    const Clock::time_point start = Clock::now();
    out.writeDatagram(text, QHostAddress::LocalHost, port);
    // Only frames stamped at or after `start` count, so earlier traffic on the line does not
    // shorten the figure.
    const Clock::time_point frame = relay.WaitForFrame(start);
    udp.push_back(Millis(frame - start).count());
    // Waiting for the log line before the next send keeps each measured frame tied to its own
    // text.
    if (!WaitForLog(feed, "sent \"" + text.toStdString() + "\"")) return 1;
  }

  std::vector<double> http;
  for (int i = 0; i < sends; ++i) {
    const std::string text = "Http - Song " + std::to_string(i);
    const QByteArray request = "GET /nowplaying?line=Http+-+Song+" + QByteArray::number(i) +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const Clock::time_point start = Clock::now();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, http_port);
    if (!client.waitForConnected(-1)) return 1;
    client.write(request);
    client.waitForBytesWritten(-1);
    const Clock::time_point frame = relay.WaitForFrame(start);
    http.push_back(Millis(frame - start).count());
    if (!WaitForLog(feed, "sent \"" + text + "\"")) return 1;
    // The server closing the connection ends the reply, so `readAll` holds the whole response,
    // whose status must be 204.
    if (client.state() == QAbstractSocket::ConnectedState) client.waitForDisconnected(-1);
    if (!client.readAll().startsWith("HTTP/1.1 204")) {
      std::fprintf(stderr, "feed_bench: the HTTP request was not answered 204\n");
      return 1;
    }
  }

  std::vector<double> files;
  const QString temp = dir.filePath("nowplaying.tmp");
  // One replacement per five sends, at least one: 50 sends give 10 and 3 sends give max(1, 0) = 1.
  for (int i = 0; i < std::max(1, sends / 5); ++i) {
    const std::string text = "File - Song " + std::to_string(i);
    testing::WriteFileBytes(temp, text + "\n");
    const Clock::time_point start = Clock::now();
    // Renaming over the watched file swaps it in a single step, so the feed never reads a
    // half-written file. The time measured includes the feed's quiet period.
    std::rename(temp.toLocal8Bit().constData(), file.toLocal8Bit().constData());
    const Clock::time_point frame = relay.WaitForFrame(start);
    files.push_back(Millis(frame - start).count());
    if (!WaitForLog(feed, "sent \"" + text + "\"")) return 1;
  }

  // CPU of every thread of the feed, read before and after the idle sleep. For example, 5 ms of
  // CPU over 10 s gives 0.05 % of a core.
  const double cpu_before = CpuSecondsOf(feed.processId());
  const Clock::time_point idle_start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
  const double cpu = CpuSecondsOf(feed.processId()) - cpu_before;
  const double idle = std::chrono::duration<double>(Clock::now() - idle_start).count();
  const double idle_share = 100.0 * cpu / idle;

  feed.terminate();
  feed.waitForFinished(-1);
  close(keep);

  const double udp_median = Median(udp), http_median = Median(http), file_median = Median(files);
  std::printf("datagram -> write frame: median %.2f ms, p90 %.2f ms, max %.2f ms (%zu sends)  %s\n",
              udp_median, Percentile(udp, 0.9), Percentile(udp, 1.0), udp.size(),
              udp_median <= 20 ? "ok (<= 20 ms)" : "OVER 20 ms");
  std::printf(
      "HTTP GET -> write frame: median %.2f ms, p90 %.2f ms, max %.2f ms (%zu requests)  %s\n",
      http_median, Percentile(http, 0.9), Percentile(http, 1.0), http.size(),
      http_median <= 20 ? "ok (<= 20 ms)" : "OVER 20 ms");
  std::printf("file replaced -> write frame: median %.2f ms, max %.2f ms (%zu replacements)  %s\n",
              file_median, Percentile(files, 1.0), files.size(),
              file_median <= 220 ? "ok (<= 200 + 20 ms)" : "OVER 220 ms");
  std::printf("idle feed: %.6f s CPU in %.1f s = %.4f %% of a core  %s\n", cpu, idle, idle_share,
              idle_share < 0.1 ? "ok (< 0.1 %)" : "OVER 0.1 %");
  // `terminate` sends SIGTERM, and the printed status shows how the feed ended on it.
  std::printf("exit status after SIGTERM: %d\n", feed.exitCode());
  // Exits with 0 only when all four targets are met, so a script can check the result.
  return udp_median <= 20 && http_median <= 20 && file_median <= 220 && idle_share < 0.1 ? 0 : 1;
}

}  // namespace
}  // namespace corvex

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int sends = 50;
  int idle_seconds = 10;
  // Arguments are read as name–value pairs. Unknown names and a lone trailing argument are
  // ignored, and values below 1, or values that do not parse, become 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--sends") sends = std::max(1, std::atoi(argv[i + 1]));
    if (name == "--idle-seconds") idle_seconds = std::max(1, std::atoi(argv[i + 1]));
  }
  return corvex::Run(sends, idle_seconds);
}
