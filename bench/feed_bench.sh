#!/usr/bin/env bash
# Builds corvex-cli, the simulator and the feed benchmark, then runs it: a
# datagram, an HTTP request and a replaced file to the first byte of the RadioText write frame
# on the line, and the CPU of a feed that waits for input.
# Arguments go to the benchmark (--sends N, --idle-seconds S).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target feed_bench corvex-cli corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/feed_bench" "$@"
