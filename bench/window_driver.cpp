// window_driver: the benchmarks' own program around the real window. It
// builds MainWindow from corvex_ui with the program's serial port, clock and
// event-loop pump, as `corvex` does, and measures:
//
//   window_driver shown LINGER_MS
//     (bench/startup.sh) when the window has painted for the first time,
//     prints "shown_ns" with the wall-clock time in nanoseconds, waits
//     LINGER_MS, prints "rss_kb" with the resident memory, and quits.
//
//   window_driver readall DEVICE RUNS SEND SWITCH
//     (bench/window_readall.sh) against the encoder on DEVICE: with SEND 1
//     first Send All of a filled configuration; then RUNS times Read All from
//     the menu entry into default settings, printing "read_all_ms WALL CPU"
//     per run; with SWITCH 1 also the tab switch times.
//
//   window_driver monitor DEVICE BAUD RUNS
//     (bench/monitor_bench.sh) against the encoder on DEVICE, which holds
//     a filled configuration: RUNS pairs of Read All from the menu entry,
//     one with the line monitor closed and one with it open, each measured
//     until the view has taken the last rows; prints "monitor_read_all
//     CLOSED_MS CLOSED_CPU OPEN_MS OPEN_CPU LINES" per pair.
//
//   window_driver preview SECONDS
//     the receiver preview playing the fastest settings it can meet (every
//     segment of the page on air and every RadioText entry in use, each for
//     1 s, the clock on): the process's CPU share over SECONDS while it
//     plays and while it is paused, printed as "preview_cpu_percent PLAYING
//     PAUSED" (the difference is the preview's; target under 1 % of a core),
//     the frames shown ("preview_frames N") and the median work of one tick
//     with its labels ("preview_tick_us US").

#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "filled_config.h"
#include "port_named.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "ui/app_icon.h"
#include "ui/monitor/line_monitor.h"
#include "ui/preview/receiver_preview.h"
#include "ui/window/main_window.h"

using namespace corvex;

namespace {

// Watches the central widget: at its first paint, once that paint has
// reached the screen, prints the time; LINGER_MS later the resident memory.
class ShownProbe : public QObject {
 public:
  ShownProbe(int linger_ms, QObject* parent) : QObject(parent), linger_ms_(linger_ms) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, this, [this] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("shown_ns %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QTimer::singleShot(linger_ms_, this, [] {
          QFile status(QStringLiteral("/proc/self/status"));
          if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
              if (line.startsWith("VmRSS:")) {
                std::printf("rss_kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
              }
            }
          }
          std::fflush(stdout);
          QApplication::quit();
        });
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int linger_ms_;
  bool seen_ = false;
};

// CPU time of the process (user and system), which load from other programs
// does not inflate the way it inflates the wall time.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double Ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Runs the event loop for a while, as the window does between an operator's
// clicks: the display server has drawn the window and nothing is pending.
void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Shows the tab and lets it paint, as an operator's click would.
double SwitchMs(QTabWidget* tabs, int index) {
  QElapsedTimer timer;
  timer.start();
  tabs->setCurrentIndex(index);
  QApplication::processEvents();
  return Ms(timer);
}

// The window as `corvex` shows it at start-up, with its names and icon.
int Shown(QApplication& app, int linger_ms) {
  QApplication::setApplicationName(QStringLiteral("Velmora Corvex"));
  QApplication::setOrganizationName(QStringLiteral("Velmora"));
  QApplication::setDesktopFileName(QStringLiteral("velmora-corvex"));
  QApplication::setWindowIcon(AppIcon());
  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  MainWindow window(port, clock, pump, LinkSettings{});
  window.centralWidget()->installEventFilter(new ShownProbe(linger_ms, &window));
  window.show();
  return app.exec();
}

// Mean and worst time of `switches` tab switches.
void PrintSwitches(const char* what, const std::vector<double>& ms) {
  double total = 0, worst = 0;
  for (double m : ms) total += m, worst = std::max(worst, m);
  std::printf("%s %.2f %.2f\n", what, total / static_cast<double>(ms.size()), worst);
}

int ReadAll(const char* device, int runs, bool send, bool measure_switches) {
  LinkSettings link;
  link.port = testing::PortNamed(device);
  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  MainWindow window(port, clock, pump, link);
  std::vector<std::string> messages;
  window.qt_ui().message_sink = [&](const std::string& text) { messages.push_back(text); };
  window.show();
  Settle(300);

  QElapsedTimer timer;
  if (send) {
    window.session().config = testing::FilledConfig();
    window.ShowModel(Section::kAll);
    timer.start();
    window.findChild<QAction*>("mnuSendAll")->trigger();
    std::printf("send_all_ms %.1f\n", Ms(timer));
  }
  QAction* read_all = window.findChild<QAction*>("mnuReadAll");
  for (int run = 0; run < runs; ++run) {
    window.session().config = EncoderConfig();
    window.ShowModel(Section::kAll);
    Settle(150);
    const double cpu = CpuMs();
    timer.start();
    read_all->trigger();
    std::printf("read_all_ms %.1f %.1f\n", Ms(timer), CpuMs() - cpu);
    if (window.session().config.ps.Segment(9, 0) != testing::FilledConfig().ps.Segment(9, 0)) {
      std::fprintf(stderr, "Read All did not read the encoder's settings\n");
      return 1;
    }
  }
  if (!messages.empty()) {
    std::fprintf(stderr, "message: %s\n", messages.front().c_str());
    return 1;
  }

  if (!measure_switches) return 0;
  auto* main_tabs = window.findChild<QTabWidget*>("SSTabMain");
  auto* pages = window.findChild<QTabWidget*>("SSTabPSN");
  auto* days = window.findChild<QTabWidget*>("SSTabSchedule");
  std::vector<double> ms;
  for (int round = 0; round < 5; ++round) {
    for (int tab : {1, 2, 3, 0}) ms.push_back(SwitchMs(main_tabs, tab));
  }
  PrintSwitches("main_tab_switch_ms", ms);
  SwitchMs(main_tabs, 1);
  ms.clear();
  for (int round = 0; round < 5; ++round) {
    for (int page = 0; page < 10; ++page) ms.push_back(SwitchMs(pages, (page + 1) % 10));
  }
  PrintSwitches("page_switch_ms", ms);
  SwitchMs(main_tabs, 2);
  ms.clear();
  for (int round = 0; round < 5; ++round) {
    for (int day = 0; day < 7; ++day) ms.push_back(SwitchMs(days, (day + 1) % 7));
  }
  PrintSwitches("day_switch_ms", ms);
  return 0;
}

int MonitorReadAll(const char* device, int baud, int runs) {
  LinkSettings link;
  link.port = testing::PortNamed(device);
  link.baud = baud;
  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  MainWindow window(port, clock, pump, link);
  std::vector<std::string> messages;
  window.qt_ui().message_sink = [&](const std::string& text) { messages.push_back(text); };
  window.show();
  Settle(300);
  LineMonitor* monitor = window.line_monitor();
  QAction* read_all = window.findChild<QAction*>("mnuReadAll");
  for (int run = 0; run < runs; ++run) {
    double ms[2] = {}, cpu[2] = {};
    std::size_t lines = 0;
    // Each pair in the other order than the one before, so that neither
    // side always meets a freshly settled window.
    for (const bool open : {run % 2 == 1, run % 2 == 0}) {
      monitor->SetOpen(open);
      monitor->Clear();
      window.session().config = EncoderConfig();
      window.ShowModel(Section::kAll);
      Settle(200);
      const double cpu_before = CpuMs();
      QElapsedTimer timer;
      timer.start();
      read_all->trigger();
      // The last batch of rows and its painting belong to the Read All.
      Settle(250);
      ms[open] = Ms(timer);
      cpu[open] = CpuMs() - cpu_before;
      if (open) {
        lines = monitor->log().size();
        if (lines == 0 || monitor->model()->rowCount() != static_cast<int>(lines)) {
          std::fprintf(stderr, "the line monitor did not show the Read All\n");
          return 1;
        }
      }
      if (window.session().config.ps.Segment(9, 0) != testing::FilledConfig().ps.Segment(9, 0)) {
        std::fprintf(stderr, "Read All did not read the encoder's settings\n");
        return 1;
      }
    }
    std::printf("monitor_read_all %.1f %.1f %.1f %.1f %zu\n", ms[0], cpu[0], ms[1], cpu[1], lines);
    std::fflush(stdout);
  }
  if (!messages.empty()) {
    std::fprintf(stderr, "message: %s\n", messages.front().c_str());
    return 1;
  }
  return 0;
}

// The CPU share of the process while the event loop runs `seconds`.
double CpuPercent(int seconds) {
  QElapsedTimer wall;
  wall.start();
  const double cpu = CpuMs();
  Settle(seconds * 1000);
  return 100.0 * (CpuMs() - cpu) / static_cast<double>(std::max<qint64>(1, wall.elapsed()));
}

int Preview(int seconds) {
  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  MainWindow window(port, clock, pump, LinkSettings{});
  EncoderConfig& config = window.session().config;
  config = testing::FilledConfig();
  for (auto& day : config.schedule.days) {
    for (int hour = 1; hour <= kScheduleHours; ++hour)
      day.At(hour, Col(ScheduleColumn::kEnabled)) = "No";
  }
  for (int s = 0; s < kPsSegments; ++s) config.ps.Segment(0, s) = "SEG " + std::to_string(s + 1);
  config.ps.loop_delay[0] = 1;
  for (int e = 1; e <= kRadioTextEntries; ++e) {
    config.radiotext.grid.At(e, Col(RadioTextColumn::kTime)) = "01";
    config.radiotext.grid.At(e, Col(RadioTextColumn::kText)) =
        "Entry " + std::to_string(e) + " caf\xE9 cr\xE8me";
  }
  config.radiotext_enable = true;
  config.clock_enable = true;
  window.session().active_page = 0;
  window.ShowModel(Section::kAll);
  window.show();
  Settle(500);

  ReceiverPreview* preview = window.preview();
  int frames = 0;
  QObject::connect(preview, &ReceiverPreview::frameShown, &window, [&frames] { ++frames; });
  preview->Play();
  const double playing = CpuPercent(seconds);
  const int frames_played = frames;
  preview->Pause();
  const double paused = CpuPercent(seconds);

  std::vector<double> tick_us;
  for (int i = 0; i < 2000; ++i) {
    QElapsedTimer timer;
    timer.start();
    preview->Tick();
    tick_us.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
  }
  std::nth_element(tick_us.begin(), tick_us.begin() + tick_us.size() / 2, tick_us.end());
  std::printf("preview_cpu_percent %.3f %.3f\n", playing, paused);
  std::printf("preview_frames %d\n", frames_played);
  std::printf("preview_tick_us %.1f\n", tick_us[tick_us.size() / 2]);
  return 0;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s shown LINGER_MS\n"
               "       %s readall DEVICE RUNS SEND SWITCH\n"
               "       %s monitor DEVICE BAUD RUNS\n"
               "       %s preview SECONDS\n",
               program, program, program, program);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "shown") == 0) return Shown(app, std::atoi(argv[2]));
  if (argc == 6 && std::strcmp(argv[1], "readall") == 0) {
    return ReadAll(argv[2], std::atoi(argv[3]), std::atoi(argv[4]) != 0, std::atoi(argv[5]) != 0);
  }
  if (argc == 5 && std::strcmp(argv[1], "monitor") == 0) {
    return MonitorReadAll(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (argc == 3 && std::strcmp(argv[1], "preview") == 0) return Preview(std::atoi(argv[2]));
  return Usage(argv[0]);
}
