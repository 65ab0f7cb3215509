#!/usr/bin/env bash
# Installs what is missing, builds corvex, corvex-cli and corvex-encoder-sim,
# starts the bundled encoder simulator on a pseudo-terminal and the Velmora
# Corvex window connected to it. The demo encoder keeps its settings between
# runs in ~/.cache/velmora-corvex/encoder.state. Arguments are passed on to
# `corvex` (for example --baud 19200, or a settings file to open).
# Ctrl-C, SIGTERM or SIGHUP to this script close the window and stop the
# simulator, which saves its state as it ends.
set -euo pipefail
caller_dir=$PWD  # a settings file named on the command line is relative to it
cd "$(dirname "$0")"

# Before anything is installed or built: without a display the window could
# not be shown anyway.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: there is no display (DISPLAY and WAYLAND_DISPLAY are both empty)," >&2
  echo "so the Velmora Corvex window cannot be shown. Run it from a desktop session," >&2
  echo "or under a virtual display: xvfb-run -a ./run.sh" >&2
  exit 1
fi

./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR=$PWD/$BUILD_DIR ;; esac
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex corvex-cli corvex-encoder-sim

state_dir="${XDG_CACHE_HOME:-$HOME/.cache}/velmora-corvex"
mkdir -p "$state_dir"
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-corvex.XXXXXX")
sim_pid=""
app_pid=""
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  # The window first, so that it does not see its encoder vanish; then the
  # simulator, which on SIGTERM saves its state file and removes its link.
  stop "$app_pid"
  stop "$sim_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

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

# In the background, so that a signal to this script is handled at once (bash
# runs traps only between commands, and `wait` is one it can interrupt).
(cd "$caller_dir" && exec "$BUILD_DIR/src/app/corvex" --port "$link" "$@") &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
