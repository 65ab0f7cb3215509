#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need,
# only when one of them is missing.
#   scripts/install-deps.sh          the build, the tests, the demo
#   scripts/install-deps.sh cross    the Windows cross build of the core and
#                                    wine to run its tests (./test.sh asks for
#                                    it separately, so a machine without them
#                                    still runs the rest)
# It also installs, from the npm registry, what the browser test injects into
# the station's page (tests/web: axe-core, its version pinned by the lock
# file), only when that version is not there yet: offline once installed.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth)
# The packaging check (tests/packaging): man pages, desktop entry, AppStream,
# MIME database, Debian package and its check (lintian).
packages+=(scdoc desktop-file-utils appstream man-db groff-base shared-mime-info dpkg-dev
  binutils lintian)
# The manual the window's Help menu opens: the Markdown documents turned into
# HTML at build time (docs/manual).
packages+=(cmark-gfm)
# The feed's HTTP input (libmicrohttpd, pkg-config finds it); the poll test's
# streaming server (Icecast 2) and socat for the feed's recipes.
packages+=(libmicrohttpd-dev pkg-config icecast2 socat)
# The station tests make their TLS certificates with the openssl command
# (tests/support/test_certificates.h).
packages+=(openssl)
# The station service's journal (SQLite through its C API) and the sqlite3
# command its tests open the database with.
packages+=(libsqlite3-dev sqlite3)
# The station service's health: sd_notify (libsystemd), the unit checked by
# systemd-analyze, and a real Prometheus that scrapes its /metrics.
packages+=(libsystemd-dev systemd prometheus)
# The suite runs in namespaces that watch the machine
# (tests/scripts/hermetic_run.sh): unshare, mount and ip.
packages+=(util-linux mount iproute2)
# The station's web page, tested in a real browser: headless Chromium driven
# through its WebDriver by Debian's Selenium for Python.
packages+=(chromium chromium-driver python3-selenium)
# Node and npm bring the page's accessibility rules (tests/web, npm ci).
packages+=(nodejs)
# The window's languages: lupdate and lrelease keep and build translations/,
# and Qt's own dialogs find their texts in qtbase_LANG.qm.
packages+=(qt6-l10n-tools qt6-translations-l10n)
if [ "${1:-}" = cross ]; then
  # googletest: its sources, built with the cross compiler.
  packages=(g++-mingw-w64-x86-64-posix wine64 googletest)
fi
# The page's accessibility rules, as tests/web/package-lock.json pins them.
web_checks() {
  local folder=tests/web wanted have
  wanted=$(sed -n '/"node_modules\/axe-core"/,/"version"/s/.*"version": "\(.*\)".*/\1/p' \
    "$folder/package-lock.json")
  have=$(sed -n 's/^  "version": "\(.*\)".*/\1/p' "$folder/node_modules/axe-core/package.json" \
    2>/dev/null || true)
  [ -n "$wanted" ] && [ "$have" = "$wanted" ] && return 0
  echo "Installing axe-core $wanted into $folder (npm ci)" >&2
  (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
  [ "${1:-}" = cross ] || web_checks
  exit 0
fi
echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
[ "${1:-}" = cross ] || web_checks
