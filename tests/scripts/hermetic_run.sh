#!/usr/bin/env bash
# Runs a command (the test suite) where it can touch nothing of the station
# PC it runs on, and fails when it touched anything all the same:
#   - a network namespace with only the loopback: no route out;
#   - a mount namespace in which /run/lock is an empty folder of its own,
#     /dev/ttyS0..3 are pseudo-terminals that corvex-machine-watch reads
#     (no byte may reach them) and /etc/resolv.conf names a listener of the
#     watch on the loopback (no name query may reach it);
#   - CORVEX_TOKEN set to garbage and HOME a folder whose
#     ~/.config/Velmora/Corvex.conf holds settings no test expects (Com1,
#     unreachable network and station ports, missing token and CA files).
#
#   tests/scripts/hermetic_run.sh WATCH_PROGRAM COMMAND [ARGS...]
#   tests/scripts/hermetic_run.sh --possible    (exit 0 when it can run here)
#
# Needs root (the namespaces, the mounts, the watch's port 53). Exits with
# the command's code, or 1 when the command passed but touched the machine.
set -euo pipefail

if [ "${1:-}" = --possible ]; then
  [ "$(id -u)" = 0 ] && unshare --net --mount --fork true 2>/dev/null
  exit
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 WATCH_PROGRAM COMMAND [ARGS...]" >&2
  exit 2
fi
if [ "${CORVEX_HERMETIC_INSIDE:-}" != 1 ]; then
  exec unshare --net --mount --fork env CORVEX_HERMETIC_INSIDE=1 "$0" "$@"
fi
unset CORVEX_HERMETIC_INSIDE
watch_program=$(readlink -f "$1")
shift

# Nothing mounted here reaches the machine's own mount table.
mount --make-rprivate /
ip link set lo up

scratch=$(mktemp -d /tmp/corvex-hermetic-XXXXXX)
mount -t tmpfs corvex-hermetic "$scratch"

# The lock folder, empty (/var/lock is a link to it on Debian).
mount -t tmpfs -o mode=1777 corvex-lock /run/lock
if [ -d /var/lock ] && [ ! -L /var/lock ]; then mount --bind /run/lock /var/lock; fi

# /dev as a folder of its own with the machine's devices mounted in it one
# by one (their paths stay what they are), so that /dev/ttyS0..3 can be
# pseudo-terminals whether or not the machine has those ports.
mkdir "$scratch/dev"
mount --rbind /dev "$scratch/dev"
mount -t tmpfs -o mode=755 corvex-dev /dev
for entry in "$scratch"/dev/* "$scratch"/dev/.[!.]*; do
  [ -e "$entry" ] || [ -L "$entry" ] || continue
  name=${entry##*/}
  case $name in ttyS[0-3]) continue ;; esac
  if [ "$name" = ptmx ]; then
    # The system finds a new terminal's folder beside the ptmx it was
    # opened by, which a device mounted on its own has not.
    ln -s "$entry" /dev/ptmx
  elif [ -L "$entry" ]; then
    ln -s "$(readlink "$entry")" "/dev/$name"
  elif [ -d "$entry" ]; then
    mkdir "/dev/$name"
    mount --rbind "$entry" "/dev/$name"
  else
    touch "/dev/$name"
    mount --bind "$entry" "/dev/$name"
  fi
done

# The resolver asks the watch, and the watch counts.
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"$scratch/resolv.conf"
mount --bind "$scratch/resolv.conf" /etc/resolv.conf

"$watch_program" "$scratch/ready" >"$scratch/watch.out" 2>&1 &
watch_pid=$!
for _ in $(seq 100); do
  [ -e "$scratch/ready" ] && break
  kill -0 "$watch_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "$scratch/ready" ]; then
  echo "hermetic run: the watch did not start:" >&2
  cat "$scratch/watch.out" >&2
  exit 2
fi
index=0
while read -r terminal; do
  touch "/dev/ttyS$index"
  mount --bind "$terminal" "/dev/ttyS$index"
  index=$((index + 1))
done <"$scratch/ready"

# The caller's home, as a station PC's operator would have it.
home="$scratch/home"
mkdir -p "$home/.config/Velmora"
cat >"$home/.config/Velmora/Corvex.conf" <<'CONF'
[link]
port=Com1
baud=1200
charset=ascii
network_port=tcp://192.0.2.1:4001
station_port=corvex://192.0.2.1:7411
station_token_file=/nonexistent/corvex/token
station_ca_file=/nonexistent/corvex/ca.pem
CONF
export HOME="$home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_CONFIG_DIRS
export CORVEX_TOKEN='garbage-token-of-the-caller'

set +e
"$@"
status=$?
kill -TERM "$watch_pid"
wait "$watch_pid"
watch_status=$?
set -e

echo "== what reached the machine"
cat "$scratch/watch.out"
left=$(find /run/lock -mindepth 1 -print)
if [ -n "$left" ]; then
  echo "lock folder: written into:"
  echo "$left"
else
  echo "lock folder: nothing written"
fi
if [ "$status" != 0 ]; then exit "$status"; fi
if [ "$watch_status" != 0 ] || [ -n "$left" ]; then
  echo "hermetic run: the tests touched the machine" >&2
  exit 1
fi
