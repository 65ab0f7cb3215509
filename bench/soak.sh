#!/usr/bin/env bash
# Soak test (not part of CI): builds the soak driver and the encoder
# simulator, then runs 500 alternating Send All / Read All cycles with random
# faults at a fixed seed, and prints the cycles, the faults injected, the
# resident memory and open descriptors of the driver after a warm-up and at
# the end. Exit status 0 when every check held and memory grew by at most 5 %.
#
#   bench/soak.sh                       # 500 cycles, corvex-cli's pump
#   bench/soak.sh --pump event          # the window's event-loop pump
#   bench/soak.sh --cycles 100 --seed 7 --fault-rate 0.5
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$BUILD_DIR" -j2 --target soak_driver corvex-encoder-sim >/dev/null
exec "$BUILD_DIR/tests/reliability/soak_driver" "$@"
