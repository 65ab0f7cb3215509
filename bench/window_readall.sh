#!/usr/bin/env bash
# Read All through the window against the encoder simulator (no reply delay),
# compared with the same Read All from `corvex-cli read-all`. Target: the
# window takes no more than 20 % longer. Also prints how long switching the
# main tabs and the PS page tabs takes in the window.
#
# The window side is the benchmarks' window driver (bench/window_driver.cpp):
# the real MainWindow with the program's serial port, clock and event-loop
# pump, Read All started from its Connection menu entry. The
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
cmake --build "$build" -j2 --target window_driver corvex-cli corvex-encoder-sim >/dev/null
driver=$build/bench/window_driver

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
  "$driver" readall "$device" "$@" 2>"$work/driver.err" || {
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
