#!/usr/bin/env bash
# What corvex-cli prints, exits with and writes for a set of commands against
# the encoder simulator: usage errors, settings files, single transactions,
# the fleet and the feed, with their failure cases (a port that does not open,
# an encoder that does not answer, a bad fleet file, a bad feed input). With
# CORVEXD, the same through the station service too: corvexd's usage errors,
# the commands, the feed and a fleet site through its socket, status in text
# and JSON, and corvexd's own log.
#
#   tests/scripts/cli_capture.sh CLI SIM OUT_DIR [CORVEXD]
#
# OUT_DIR gets one file per command (exit code, stdout, stderr), the files the
# commands wrote and the simulator's frame log. The scratch folder's name, the
# fleet's seconds, the trace's milliseconds and the feed's time stamps are replaced by fixed marks, so
# that two runs of the same program give the same tree: a refactoring that
# must not change a byte is checked with `diff -r` of a capture made before it
# and one made after.
set -euo pipefail
export LC_ALL=C
cli=$(realpath "$1")
sim=$(realpath "$2")
out=$3
corvexd=${4:+$(realpath "$4")}
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d "${TMPDIR:-/tmp}/corvex-capture.XXXXXX")
sims=()
cleanup() {
  for pid in "${sims[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# A home of the capture's own: corvex-cli falls back to the window's
# remembered port and reads CORVEX_TOKEN, and neither of the caller's may
# change what is captured; its serial locks stay in it too.
mkdir -p "$work/home/lock"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_CACHE_HOME=$work/home/.cache CORVEX_LOCK_DIR=$work/home/lock
unset CORVEX_TOKEN

normalise() {
  sed -e "s#$work#@WORK#g" \
    -e 's/([0-9]*\.[0-9][0-9] s)/(@SECONDS s)/g' \
    -e 's/"seconds":[0-9.]*/"seconds":@SECONDS/g' \
    -e 's/^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] /@STAMP /' \
    -e 's#/dev/pts/[0-9]*#/dev/pts/@N#g' \
    -e 's/on air now ([A-Z][a-z]* [0-9][0-9]:[0-9][0-9])/on air now (@NOW)/' \
    -e 's/^\(\[[^]]*\] \)\{0,1\}+ *[0-9]* ms /\1+ @MS ms /'
}

# What differs from run to run in the station service's words: process ids,
# times of day, durations.
normalise_station() {
  normalise | sed -e 's/\[[0-9][0-9]*\]/[@PID]/g' \
    -e 's/ [0-9]*\.[0-9][0-9] s$/ @SECONDS s/' \
    -e 's/[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]T[0-9:]\{8\}/@AT/g' \
    -e 's/"seconds":@SECONDS *[0-9.e-]*/"seconds":@SECONDS/g' \
    -e 's/  [0-9]*\.[0-9][0-9] s$/  @SECONDS s/' \
    -e 's/), [0-9]*\.[0-9] s$/), @SECONDS s/' \
    -e 's/corvexd [0-9][0-9.]*/corvexd @VERSION/g'
}

# start_sim NAME ARGS...: a simulator behind the link $work/NAME, its frame
# log in $work/NAME.log.
start_sim() {
  local name=$1
  shift
  "$sim" --link "$work/$name" --log --quiet "$@" >"$work/$name.dev" 2>"$work/$name.log" </dev/null &
  sims+=($!)
  for _ in $(seq 200); do
    [ -L "$work/$name" ] && [ -s "$work/$name.dev" ] && return 0
    sleep 0.05
  done
  echo "cli_capture: the simulator $name did not start" >&2
  exit 1
}

n=0
# How a command's output is made the same from run to run.
normaliser=normalise
# run NAME ARGS...: one command, standard input from $stdin (default none).
stdin=/dev/null
run() {
  local name
  name=$(printf '%02d-%s' "$n" "$1")
  n=$((n + 1))
  shift
  local code=0
  "$cli" "$@" <"$stdin" >"$work/stdout" 2>"$work/stderr" || code=$?
  {
    echo "command: $*" | normalise
    echo "exit: $code"
    echo "--- stdout"
    "$normaliser" <"$work/stdout"
    echo "--- stderr"
    "$normaliser" <"$work/stderr"
  } >"$out/$name.txt"
}

# run_feed NAME ARGS...: the feed with messages on standard input from
# $stdin; SIGTERM once the first "retry in" is logged (a feed whose sends
# fail would retry for ever).
run_feed() {
  local name
  name=$(printf '%02d-%s' "$n" "$1")
  n=$((n + 1))
  shift
  "$cli" feed "$@" <"$stdin" >"$work/stdout" 2>"$work/stderr" &
  local pid=$! code=0
  for _ in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || break
    if grep -q "retry in" "$work/stderr"; then
      kill -TERM "$pid"
      break
    fi
    sleep 0.05
  done
  wait "$pid" || code=$?
  {
    echo "command: feed $*" | normalise
    echo "exit: $code"
    echo "--- stdout"
    "$normaliser" <"$work/stdout"
    echo "--- stderr"
    "$normaliser" <"$work/stderr"
  } >"$out/$name.txt"
}

start_sim enc
start_sim mute --connect-code ZZZZZ
start_sim flaky --fault nak@4
good=(--port "$work/enc")
mute=(--port "$work/mute")
gone=(--port "$work/no-such-port")

# Usage and files.
run help --help
run version --version
run no-command
run unknown frobnicate
run bad-baud check --baud 1234
run bad-page read psn x.cvx --page 11
run bad-charset read-all x.cvx --charset latin9
run bad-entry radiotext set 51 text
run bad-code check --connect-code ABC
run new new site.cvx
run verify verify site.cvx
run show show site.cvx
run show-json show --json site.cvx
run lint lint site.cvx
run verify-missing verify missing.cvx
printf 'not a settings file\r\n' >junk.cvx
run verify-junk verify junk.cvx
run verify-folder verify "$work"

# Transactions.
run check check "${good[@]}"
run check-trace check --trace "${good[@]}"
run check-gone check "${gone[@]}"
run check-mute check "${mute[@]}"
run send-all send-all site.cvx "${good[@]}" --progress
run read-all read-all read.cvx "${good[@]}"
run read-all-gone read-all gone.cvx "${gone[@]}"
run read-all-mute read-all mute.cvx "${mute[@]}" --progress
run read-psn read psn page.cvx --page 3 "${good[@]}"
run send-schedule send schedule site.cvx --day friday "${good[@]}"
run send-flaky send basic site.cvx --port "$work/flaky"
run diff diff site.cvx "${good[@]}"
run diff-json diff --json site.cvx "${good[@]}"
run ta ta on "${good[@]}"
run clock clock on "${good[@]}"
run rt-set radiotext set 3 "hello there" "${good[@]}"
run rt-set-mute radiotext set 3 "hello" "${mute[@]}"
run activate activate-page 2 "${good[@]}"
run send-changes send-all --changes site.cvx "${good[@]}"
run send-changes-again send-all --changes site.cvx "${good[@]}"
run ta-mute ta off "${mute[@]}"

# Fleet.
cp site.cvx north.cvx
cp read.cvx east.cvx
run new-other new other.cvx
cat >fleet.ini <<EOF
# two sites on the simulator, one without a port, one that does not answer
[north]
port = $work/enc
settings = north.cvx

[east]
port = $work/enc
baud = 9600
settings = east.cvx

[gone]
port = $work/no-such-port
settings = north.cvx

[mute]
port = $work/mute
connect-code = %%%%%
settings = north.cvx

[spare]
port = $work/enc
EOF
printf '[north]\nport = Com1\nconnect_code = AB12C\n' >bad-key.ini
printf '[north]\nport = Com1\n[north]\nport = Com2\n' >twice.ini
printf '# nothing\n' >empty.ini
for verb in check diff send-all read-all; do
  run "fleet-$verb" fleet fleet.ini "$verb" --jobs 1
done
run fleet-json fleet fleet.ini check --jobs 1 --json
run fleet-trace fleet fleet.ini check --jobs 1 --trace
run fleet-bad-key fleet bad-key.ini check
run fleet-twice fleet twice.ini check
run fleet-empty fleet empty.ini check
run fleet-missing fleet missing.ini check
run fleet-folder fleet "$work" check
run fleet-bad-verb fleet fleet.ini frob
run fleet-bad-jobs fleet fleet.ini check --jobs 0
printf '[east]\nport = %s\nsettings = north.cvx\n' "$work/enc" >differs.ini
run send-all-other send-all read.cvx "${good[@]}"
run fleet-differs fleet differs.ini diff
run fleet-differs-json fleet differs.ini diff --json

# Feed.
run feed-bad-udp feed --udp nowhere:x "${good[@]}"
run feed-bad-tcp feed --tcp 99999 "${good[@]}"
run feed-bad-ignore feed --stdin --ignore '(' "${good[@]}"
printf 'Artist - Title\n' >message.txt
stdin=message.txt
run_feed feed-ok --stdin --entry 4 "${good[@]}"
run_feed feed-ps --stdin --ps-page 2 "${good[@]}"
run_feed feed-gone --stdin "${gone[@]}"
run_feed feed-mute --stdin "${mute[@]}"
stdin=/dev/null

# The station service.
station_names=()
if [ -n "$corvexd" ]; then
  # run_service NAME ARGS...: corvexd run to its end (usage errors).
  run_service() {
    local name
    name=$(printf '%02d-%s' "$n" "$1")
    n=$((n + 1))
    shift
    local code=0
    "$corvexd" "$@" </dev/null >"$work/stdout" 2>"$work/stderr" || code=$?
    {
      echo "command: corvexd $*" | normalise
      echo "exit: $code"
      echo "--- stdout"
      normalise_station <"$work/stdout"
      echo "--- stderr"
      normalise_station <"$work/stderr"
    } >"$out/$name.txt"
  }
  run_service service-help --help
  run_service service-no-port --listen "unix:$work/x.sock"
  run_service service-tcp-listen --port "$work/senc" --listen tcp://127.0.0.1:1
  run_service service-bad-stall --port "$work/senc" --listen "unix:$work/x.sock" --stall-ms x

  start_sim senc
  "$corvexd" --port "$work/senc" --listen "unix:$work/station.sock" \
    2>"$work/corvexd.log" </dev/null &
  service=$!
  for _ in $(seq 200); do
    grep -q " open at " "$work/corvexd.log" 2>/dev/null && break
    sleep 0.05
  done
  station=(--port "unix:$work/station.sock")
  normaliser=normalise_station
  run station-status-idle status "${station[@]}"
  run station-check check "${station[@]}"
  run station-send-all send-all site.cvx "${station[@]}"
  run station-ta-on ta on "${station[@]}"
  run station-send-basic-held send basic site.cvx "${station[@]}"
  run station-ta-off ta off "${station[@]}"
  run station-read-psn read psn page2.cvx --page 2 "${station[@]}"
  run station-read-all read-all station-read.cvx "${station[@]}"
  run station-changes send-all --changes site.cvx "${station[@]}"
  run station-rt-set radiotext set 5 "through the service" "${station[@]}"
  run station-activate activate-page 4 "${station[@]}"
  run station-clock clock on "${station[@]}"
  run station-charset-differs read-all x.cvx --charset rds "${station[@]}"
  run station-diff diff site.cvx "${station[@]}"
  stdin=message.txt
  run_feed station-feed --stdin --entry 7 "${station[@]}"
  stdin=/dev/null
  printf '[studio]\nport = unix:%s\nsettings = north.cvx\n' "$work/station.sock" >station.ini
  run station-fleet fleet station.ini check
  run station-status status "${station[@]}"
  run station-status-json status --json "${station[@]}"
  kill -TERM "$service"
  wait "$service" 2>/dev/null || true
  run station-gone check "${station[@]}"
  normaliser=normalise
  normalise_station <"$work/corvexd.log" >"$out/corvexd.log"
  station_names=(senc)
fi

for pid in "${sims[@]}"; do kill -TERM "$pid"; done
wait "${sims[@]}" 2>/dev/null || true
sims=()
for name in enc mute flaky "${station_names[@]}"; do
  normalise <"$work/$name.log" >"$out/sim-$name.log"
done
mkdir "$out/files"
for file in *.cvx *.state; do
  [ -f "$file" ] && normalise <"$file" >"$out/files/$file"
done
echo "cli_capture: $n commands captured in $out"
