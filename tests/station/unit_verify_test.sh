#!/usr/bin/env bash
# systemd-analyze verify of the station unit corvexd@.service as the build
# makes it, for the instance "test". The unit names corvexd bare (systemd
# finds it in /usr/bin or /usr/local/bin), and systemd checks that the
# program of ExecStart exists and may be run: the check runs on a temporary
# copy whose ExecStart names the corvexd just built, nothing else changed.
# Documentation='s man page is installed only with the package (the
# packaging check verifies the installed units with it), so --man=no.
# systemd-analyze warns of a setting it cannot parse and still exits 0:
# any line it prints is a failure here. The unit must tell systemd when it
# is ready and keep a heartbeat (Type=notify, NotifyAccess=main, WatchdogSec).
#   unit_verify_test.sh BUILT_UNIT CORVEXD
set -euo pipefail
unit=$1
corvexd=$2
command -v systemd-analyze >/dev/null || {
  echo "systemd-analyze is missing (Debian package systemd: scripts/install-deps.sh)" >&2
  exit 1
}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvexd-unit.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "unit check: FAILED: $*" >&2
  exit 1
}
for line in 'Type=notify' 'NotifyAccess=main'; do
  grep -qx "$line" "$unit" || fail "no $line in $unit"
done
grep -Eqx 'WatchdogSec=[1-9][0-9]*s' "$unit" || fail "no WatchdogSec= in $unit"
grep -q '^ExecStart=corvexd ' "$unit" || fail "ExecStart does not name corvexd bare in $unit"
sed "s|^ExecStart=corvexd |ExecStart=$corvexd |" "$unit" >"$scratch/corvexd@.service"
out=$(systemd-analyze verify --man=no "$scratch/corvexd@test.service" 2>&1) ||
  fail "systemd-analyze verify exited with $?: $out"
[ -z "$out" ] || fail "systemd-analyze verify printed: $out"
echo "unit check: corvexd@test.service verified"
