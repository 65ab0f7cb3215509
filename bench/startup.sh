#!/usr/bin/env bash
# Start-up of the `corvex` window: the time from starting the program to its
# window first painted (target under 0.5 s), and its resident memory a second
# after that (target under 80 MB). Median of RUNS runs after one warm-up run.
# The program measured is the benchmarks' window driver (bench/window_driver.cpp),
# which builds the window from corvex_ui as `corvex` does.
#
# Uses the display there is; without one it runs under xvfb-run (or, lacking
# that, Qt's offscreen platform). Build first (./test.sh or ./run.sh), or set
# BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-10}
bin="$BUILD_DIR/bench/window_driver"
if [ ! -x "$bin" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" -j2 --target window_driver >/dev/null
fi

# Without a display, run the whole script again under a virtual one.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
      CORVEX_BENCH_PLATFORM="Xvfb" BUILD_DIR="$BUILD_DIR" RUNS="$RUNS" "$0" "$@"
  fi
  export QT_QPA_PLATFORM=offscreen CORVEX_BENCH_PLATFORM=offscreen
fi
platform=${CORVEX_BENCH_PLATFORM:-"display ${DISPLAY:-}${WAYLAND_DISPLAY:-}"}

# One run: "<milliseconds from start to shown> <resident kB>".
measure() {
  local start out shown rss
  start=$(date +%s%N)
  out=$("$bin" shown 1000 2>/dev/null)
  shown=$(printf "%s\n" "$out" | awk '/^shown_ns/ {print $2}')
  rss=$(printf "%s\n" "$out" | awk '/^rss_kb/ {print $2}')
  if [ -z "$shown" ] || [ -z "$rss" ]; then
    echo "bench/startup.sh: the window driver did not report its start-up" >&2
    exit 1
  fi
  echo "$(((shown - start) / 1000000)) $rss"
}

measure >/dev/null  # warm-up: font and icon caches
results=$(for _ in $(seq "$RUNS"); do measure; done)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
start_ms=$(printf "%s\n" "$results" | awk '{print $1}' | median)
rss_kb=$(printf "%s\n" "$results" | awk '{print $2}' | median)
echo "corvex start-up on $platform, median of $RUNS runs:"
echo "  start to window shown: ${start_ms} ms (target < 500 ms)"
echo "  resident memory 1 s after start: $(awk -v kb="$rss_kb" 'BEGIN { printf "%.1f", kb / 1024 }') MB (target < 80 MB)"
