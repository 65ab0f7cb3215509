#!/usr/bin/env bash
# Read All through the window against the encoder simulator (no reply delay),
# compared with the same Read All from `corvex-cli read-all`. Target: the
# window takes no more than 20 % longer. Also prints how long switching the
# main tabs and the PS page tabs takes in the window.
#
# The window side is a small driver built here against the program's own
# libraries: the real MainWindow with the program's serial port, clock and
# event-loop pump, Read All started from its Connection menu entry. The
# simulator first gets a fully filled configuration (Send All from the same
# window), so every page, day and entry is in use. Before each Read All the
# window idles a moment in its event loop, as it does between an operator's
# clicks, so that the display server is not still drawing it.
#
# Uses the display there is; without one it runs under xvfb-run (or, lacking
# that, Qt's offscreen platform). Build dir: BUILD_DIR (default build).
# RUNS (default 9) runs of each, medians compared.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-9}
case "$BUILD_DIR" in /*) build=$BUILD_DIR ;; *) build=$root/$BUILD_DIR ;; esac

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
      CORVEX_BENCH_PLATFORM="Xvfb" BUILD_DIR="$build" RUNS="$RUNS" "$0" "$@"
  fi
  export QT_QPA_PLATFORM=offscreen CORVEX_BENCH_PLATFORM=offscreen
fi
platform=${CORVEX_BENCH_PLATFORM:-"display ${DISPLAY:-}${WAYLAND_DISPLAY:-}"}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target corvex_ui corvex_serial corvex_core corvex-cli \
  corvex-encoder-sim >/dev/null

# The driver.
driver_dir=$build/bench-window-readall
mkdir -p "$driver_dir"
cat >"$driver_dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(window_readall_driver LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets SerialPort)
add_executable(window_readall_driver driver.cpp)
target_include_directories(window_readall_driver PRIVATE $root/src $root/tests/e2e)
target_link_libraries(window_readall_driver PRIVATE
  $build/src/ui/libcorvex_ui.a $build/src/serial/libcorvex_serial.a
  $build/src/core/libcorvex_core.a Qt6::Widgets Qt6::SerialPort)
CMAKE
cat >"$driver_dir/driver.cpp.new" <<'CPP'
// window_readall_driver DEVICE RUNS SEND SWITCH: with SEND 1 first Send All
// of a filled configuration; then RUNS times Read All from the menu entry
// into default settings, printing "read_all_ms WALL CPU" per run; with
// SWITCH 1 also the tab switch times.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "filled_config.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "ui/main_window.h"

using namespace corvex;

namespace {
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
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 5) return 2;
  LinkSettings link;
  link.port = argv[1];
  const int runs = std::atoi(argv[2]);
  const bool send = std::atoi(argv[3]) != 0;
  const bool measure_switches = std::atoi(argv[4]) != 0;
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
  double worst = 0, total = 0;
  int switches = 0;
  for (int round = 0; round < 5; ++round) {
    for (int tab : {1, 2, 3, 0}) {
      const double ms = SwitchMs(main_tabs, tab);
      worst = std::max(worst, ms), total += ms, ++switches;
    }
  }
  std::printf("main_tab_switch_ms %.2f %.2f\n", total / switches, worst);
  SwitchMs(main_tabs, 1);
  worst = total = 0, switches = 0;
  for (int round = 0; round < 5; ++round) {
    for (int page = 0; page < 10; ++page) {
      const double ms = SwitchMs(pages, (page + 1) % 10);
      worst = std::max(worst, ms), total += ms, ++switches;
    }
  }
  std::printf("page_switch_ms %.2f %.2f\n", total / switches, worst);
  SwitchMs(main_tabs, 2);
  worst = total = 0, switches = 0;
  for (int round = 0; round < 5; ++round) {
    for (int day = 0; day < 7; ++day) {
      const double ms = SwitchMs(days, (day + 1) % 7);
      worst = std::max(worst, ms), total += ms, ++switches;
    }
  }
  std::printf("day_switch_ms %.2f %.2f\n", total / switches, worst);
  return 0;
}
CPP
# Rebuild only when the driver changed.
if ! cmp -s "$driver_dir/driver.cpp.new" "$driver_dir/driver.cpp" 2>/dev/null; then
  mv "$driver_dir/driver.cpp.new" "$driver_dir/driver.cpp"
else
  rm "$driver_dir/driver.cpp.new"
fi
if ! { cmake -S "$driver_dir" -B "$driver_dir/build" -G Ninja &&
  cmake --build "$driver_dir/build"; } >"$driver_dir/build.log" 2>&1; then
  echo "bench/window_readall.sh: the window driver does not build:" >&2
  cat "$driver_dir/build.log" >&2
  exit 1
fi
driver=$driver_dir/build/window_readall_driver

# The simulator, on a pseudo-terminal; its first line is the device.
work=$(mktemp -d)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$build/tools/encoder-sim/corvex-encoder-sim" --quiet >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.05; done
device=$(head -n1 "$work/sim.out")
[ -n "$device" ] || { echo "bench/window_readall.sh: the simulator did not start" >&2; exit 1; }

# The encoder gets the filled settings once; then window and command line
# take turns, so that both meet the same load from anything else running.
run_driver() {
  "$driver" "$device" "$@" 2>"$work/driver.err" || {
    echo "bench/window_readall.sh: the window driver failed:" >&2
    cat "$work/driver.err" >&2
    exit 1
  }
}
run_driver 0 1 0 >/dev/null
cli=$build/src/cli/corvex-cli
TIMEFORMAT='%3R %3U %3S'  # wall, user and system seconds of `time`
: >"$work/window" && : >"$work/cli" && : >"$work/start"
for i in $(seq "$RUNS"); do
  run_driver 1 0 0 | awk '/^read_all_ms/ {print $2, $3}' >>"$work/window"
  { time "$cli" read-all "$work/read-$i.cvx" --port "$device" >/dev/null 2>&1; } 2>>"$work/cli"
  [ -s "$work/read-$i.cvx" ] || { echo "bench/window_readall.sh: corvex-cli read-all failed" >&2; exit 1; }
  # The command line's start alone, which a window run does not pay for.
  { time "$cli" --help >/dev/null 2>&1; } 2>>"$work/start"
done
switch_out=$(run_driver 0 0 1)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
window_ms=$(awk '{print $1}' "$work/window" | median)
window_cpu=$(awk '{print $2}' "$work/window" | median)
cli_ms=$(awk '{print $1 * 1000}' "$work/cli" | median)
cli_cpu=$(awk '{print ($2 + $3) * 1000}' "$work/cli" | median)
start_ms=$(awk '{print $1 * 1000}' "$work/start" | median)
start_cpu=$(awk '{print ($2 + $3) * 1000}' "$work/start" | median)
ratio() { echo "scale=2; $1 / $2" | bc; }
net_ms=$(echo "$cli_ms - $start_ms" | bc)
net_cpu=$(echo "$cli_cpu - $start_cpu" | bc)

echo "Read All against corvex-encoder-sim (no delay), filled settings, median of $RUNS, on $platform:"
echo "  window, from the Connection menu:        ${window_ms} ms wall, ${window_cpu} ms CPU"
echo "  corvex-cli read-all, whole process:       ${cli_ms} ms wall, ${cli_cpu} ms CPU"
echo "  corvex-cli less its start (--help alone): ${net_ms} ms wall, ${net_cpu} ms CPU"
echo "  window / corvex-cli: $(ratio "$window_ms" "$cli_ms") wall (whole process)," \
  "$(ratio "$window_ms" "$net_ms") wall (less its start); target <= 1.20"
printf "%s\n" "$switch_out" | awk '
  /^main_tab_switch_ms/ { printf "  main tab switch: mean %s ms, worst %s ms\n", $2, $3 }
  /^page_switch_ms/     { printf "  PS page switch:  mean %s ms, worst %s ms\n", $2, $3 }
  /^day_switch_ms/      { printf "  schedule day switch: mean %s ms, worst %s ms\n", $2, $3 }'
