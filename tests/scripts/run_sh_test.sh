#!/usr/bin/env bash
# ./run.sh under signals: SIGTERM (as a service manager or `kill` sends it) and
# SIGINT (Ctrl-C, to the terminal's process group) end the window and the simulator, and the
# simulator saves its state. Without a display, run.sh stops before it builds.
# Uses Qt's offscreen platform, so no X server is needed; BUILD_DIR as run.sh.
# The window runs in a home of this test's (as every test program does, see
# tests/support/hermetic_home.cpp): it neither reads the user's settings nor
# leaves its own there, and the caller's station token does not reach it.
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvex-run-sh.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share \
  XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state XDG_CONFIG_DIRS=$HOME/etc-xdg
export CORVEX_LOCK_DIR=$HOME/lock
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_DIRS" \
  "$CORVEX_LOCK_DIR"
unset CORVEX_TOKEN
fail() {
  echo "run.sh test: FAILED: $*" >&2
  exit 1
}

start=$(date +%s%N)
out=$(env -u DISPLAY -u WAYLAND_DISPLAY BUILD_DIR="$scratch/no-build" ./run.sh 2>&1) &&
  fail "run.sh without a display exited with 0"
[ ! -e "$scratch/no-build" ] || fail "run.sh without a display configured a build"
grep -q "there is no display" <<<"$out" || fail "run.sh without a display said: $out"
echo "run.sh test: no display refused in $((($(date +%s%N) - start) / 1000000)) ms"

for signal in TERM INT; do
  cache=$scratch/cache-$signal
  # As from a terminal: the script leads its own process group, and SIGINT is
  # not ignored (as it would be for a job started with & here).
  DISPLAY=:none QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME=$cache \
    setsid env --default-signal=INT ./run.sh >"$scratch/out-$signal" 2>&1 &
  script_pid=$!
  for _ in $(seq 1200); do
    grep -q "^Encoder simulator on" "$scratch/out-$signal" && [ "$(pgrep -c -P "$script_pid")" -ge 2 ] &&
      break
    kill -0 "$script_pid" 2>/dev/null || fail "run.sh ended early: $(cat "$scratch/out-$signal")"
    sleep 0.1
  done
  children=$(pgrep -P "$script_pid" | tr '\n' ' ')
  ps -o comm= -p "$(pgrep -d, -P "$script_pid")" | grep -q corvex-encoder ||
    fail "no simulator among $children"
  sleep 0.5  # the window is up
  if [ "$signal" = INT ]; then
    kill -INT -- -"$script_pid"  # Ctrl-C: the whole foreground group
  else
    kill -TERM "$script_pid"  # kill(1): the script alone
  fi
  for _ in $(seq 100); do
    kill -0 "$script_pid" 2>/dev/null || break
    sleep 0.1
  done
  ! kill -0 "$script_pid" 2>/dev/null || fail "run.sh still runs 10 s after SIG$signal"
  for pid in $children; do
    ! kill -0 "$pid" 2>/dev/null || fail "process $pid ($(ps -o comm= -p "$pid")) outlived SIG$signal"
  done
  [ -s "$cache/velmora-corvex/encoder.state" ] || fail "SIG$signal: the simulator saved no state"
  echo "run.sh test: SIG$signal ends the window and the simulator, state saved"
done
