#!/usr/bin/env bash
# Installs what is missing, builds, starts the bundled encoder simulator on a
# pseudo-terminal and the Velmora Corvex window connected to it. The demo
# encoder keeps its settings between runs in
# ~/.cache/velmora-corvex/encoder.state. Arguments are passed on to `corvex`
# (for example --baud 19200).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex corvex-encoder-sim

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: there is no display (DISPLAY and WAYLAND_DISPLAY are both empty)," >&2
  echo "so the Velmora Corvex window cannot be shown. Run it from a desktop session," >&2
  echo "or under a virtual display: xvfb-run -a ./run.sh" >&2
  exit 1
fi

state_dir="${XDG_CACHE_HOME:-$HOME/.cache}/velmora-corvex"
mkdir -p "$state_dir"
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-corvex.XXXXXX")
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then
    # SIGTERM: the simulator saves its state file and removes its link.
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

link="$work/corvex-sim"
"$BUILD_DIR/tools/encoder-sim/corvex-encoder-sim" --quiet --link "$link" \
  --state "$state_dir/encoder.state" >"$work/sim.out" &
sim_pid=$!
# The simulator's first line of output is the device it serves.
for _ in $(seq 200); do
  [ -s "$work/sim.out" ] && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "run.sh: the encoder simulator did not start" >&2
    exit 1
  fi
  sleep 0.025
done
if [ ! -s "$work/sim.out" ]; then
  echo "run.sh: the encoder simulator did not report its device" >&2
  exit 1
fi
echo "Encoder simulator on $(head -n 1 "$work/sim.out") (link $link)," \
  "state in $state_dir/encoder.state"

status=0
"$BUILD_DIR/src/app/corvex" --port "$link" "$@" || status=$?
exit "$status"
