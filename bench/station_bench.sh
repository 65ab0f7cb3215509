#!/usr/bin/env bash
# Builds corvexd, corvex-cli, the simulator and the station benchmark, then
# runs it at 19200 baud: a TA through the service during another client's
# Send All to its frame on the line (target at most 50 ms), Read All through
# the service against the line itself (at most 3 % slower; instructions too
# when valgrind is installed), and corvexd's CPU while a client idles
# (under 0.1 %).
# Arguments go to the benchmark (--ta-runs N, --read-all-runs R,
# --idle-seconds S, --no-callgrind).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target station_bench corvexd corvex-cli corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/station_bench" "$@"
