#!/usr/bin/env bash
# Builds corvex-cli, the simulator and the fleet benchmark, then runs it:
# corvex-cli fleet check of 20 simulated sites against one site, with the
# ratio of the two times (target at most 1.5).
# Arguments go to the benchmark (--sites N, --runs R).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target fleet_bench corvex-cli corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/fleet_bench" "$@"
