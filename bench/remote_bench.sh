#!/usr/bin/env bash
# Builds corvexd, corvex-cli, the simulator and the remote station benchmark,
# then runs it: corvex-cli fleet check over TLS to 20 stations (one corvexd
# on each simulator) against one (target at most 1.5 times), and a Read All
# at 19200 baud over TLS on loopback against the station's local socket
# (target at most 3 % slower). Needs the openssl command line.
# Arguments go to the benchmark (--sites N, --fleet-runs R, --read-all-runs R).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target remote_bench corvexd corvex-cli corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/remote_bench" "$@"
