#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (core only, ASan + UBSan) and runs
# each for FUZZ_SECONDS seconds (default 5) with a fixed seed, starting from the
# committed corpus. Any crash, leak, sanitizer report or broken invariant
# fails the run. Longer runs: FUZZ_SECONDS=600 fuzz/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-5}
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVEX_FUZZ=ON -DCORVEX_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" >/dev/null
for target in read_replies_fuzz settings_file_fuzz feed_message_fuzz port_address_fuzz \
    fleet_file_fuzz station_protocol_fuzz station_tokens_fuzz; do
  corpus_src=fuzz/corpus/${target%_fuzz}
  work=$(mktemp -d)
  cp -r "$corpus_src"/. "$work"/
  log=$(mktemp)
  if ! "$BUILD/fuzz/$target" -seed=1 -max_total_time="$SECONDS_EACH" -max_len=8192 \
      -timeout=10 -rss_limit_mb=2048 "$work" >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz: $target FAILED" >&2
    exit 1
  fi
  runs=$(grep -Eo 'Done [0-9]+ runs' "$log" | grep -Eo '[0-9]+' || echo "?")
  echo "fuzz: $target: $runs executions in ${SECONDS_EACH}s, no crash"
  rm -rf "$work" "$log"
done
