#!/usr/bin/env bash
# Builds the simulator and the Send Changes benchmark, then runs it: Send All,
# Send Changes after one edited PS segment, and Send Changes with nothing
# known, at 19200 baud at line rate. Arguments go to the benchmark
# (--repeat R, --sim PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target changes_bench corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/changes_bench" "$@"
