#!/usr/bin/env bash
# Builds corvexd and the simulator, then measures the station's web page in
# headless Chromium (bench/web_bench.py): TA pressed in the page to its frame
# on the line at 19200 baud (median at most 100 ms), corvexd's CPU with 5
# pages open and their live updates connected (under 0.1 % of a core), and
# the page's weight (at most 100 KB).
# Arguments go to the benchmark (--ta-runs N, --pages P, --idle-seconds S).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j2 --target corvexd corvex-encoder-sim >/dev/null
exec /usr/bin/python3 bench/web_bench.py --build "$BUILD_DIR" "$@"
