#!/usr/bin/env bash
# Read All through the whole window with the line monitor open against the
# same with it closed, at line rate: corvex-encoder-sim answers at 19200
# baud (--throttle) with a fully filled configuration. Target: the open
# monitor costs at most 10 % more CPU.
#
# The window side is the benchmarks' window driver (bench/window_driver.cpp,
# its `monitor` mode): the real MainWindow with the program's serial port,
# clock and event-loop pump; Read All from its Connection menu entry, pairs
# of runs with the panel closed and open, each measured until the panel has
# taken and painted its last rows. CPU is the process's user and system
# time, which other load on the machine inflates less than the wall time.
#
# Uses the display there is; without one it runs under xvfb-run (or, lacking
# that, Qt's offscreen platform). Build dir: BUILD_DIR (default build).
# RUNS (default 7) pairs, medians compared.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-7}
BAUD=19200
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
cmake --build "$build" -j2 --target window_driver corvex-encoder-sim >/dev/null
driver=$build/bench/window_driver

work=$(mktemp -d)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$build/tools/encoder-sim/corvex-encoder-sim" --quiet --throttle --baud "$BAUD" \
  >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.05; done
device=$(head -n1 "$work/sim.out")
[ -n "$device" ] || { echo "bench/monitor_bench.sh: the simulator did not start" >&2; exit 1; }

fail() {
  echo "bench/monitor_bench.sh: the window driver failed:" >&2
  cat "$work/driver.err" >&2
  exit 1
}
# The encoder gets the filled settings once (Send All from the window).
"$driver" readall "$device" 0 1 0 >/dev/null 2>"$work/driver.err" || fail
"$driver" monitor "$device" "$BAUD" "$RUNS" 2>"$work/driver.err" >"$work/pairs" || fail

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
closed_ms=$(awk '{print $2}' "$work/pairs" | median)
closed_cpu=$(awk '{print $3}' "$work/pairs" | median)
open_ms=$(awk '{print $4}' "$work/pairs" | median)
open_cpu=$(awk '{print $5}' "$work/pairs" | median)
lines=$(awk '{print $6}' "$work/pairs" | tail -n1)
# The median of each pair's own ratio as well: both runs of a pair meet much
# the same load from the rest of the machine.
pair_pct=$(awk '{print 100 * ($5 - $3) / $3}' "$work/pairs" | median)

echo "Read All through the window against corvex-encoder-sim at $BAUD baud (line rate),"
echo "filled settings, median of $RUNS pairs, on $platform:"
echo "  line monitor closed: ${closed_ms} ms wall, ${closed_cpu} ms CPU"
echo "  line monitor open:   ${open_ms} ms wall, ${open_cpu} ms CPU, ${lines} lines"
printf "  open / closed CPU: %+.1f %% (medians), %+.1f %% (median of the pairs); target <= +10 %%\n" \
  "$(echo "100 * ($open_cpu - $closed_cpu) / $closed_cpu" | bc -l)" "$pair_pct"
