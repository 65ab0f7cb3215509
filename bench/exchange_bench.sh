#!/usr/bin/env bash
# Builds the simulator and the exchange benchmark, then runs it: link check +
# connect exchanges, CPU while an answer is pending, Send All / Read All of a
# fully filled configuration, and the same at 19200 baud at line rate.
# Arguments go to the benchmark (--exchanges N, --sim PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target exchange_bench corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/exchange_bench" "$@"
