#!/usr/bin/env bash
# Builds corvexd, corvex-cli, the simulator and the flood benchmark, then
# runs it: `ta on`/`ta off` with the operator's token across the network
# and on the local socket, while silent TCP connections from 32 loopback
# addresses and hello-less TLS connections from 8 more are held and reopened
# as the service drops them (target: every run under 1 s). Needs the openssl
# command line. Arguments go to the benchmark (--runs R).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target flood_bench corvexd corvex-cli corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/bench/flood_bench" "$@"
