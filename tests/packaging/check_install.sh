#!/usr/bin/env bash
# Packaging check, run by ./test.sh:
#   1. configure with BUILD_TESTING=OFF in a scratch folder (no GoogleTest, no
#      QtTest) and build;
#   2. install into a scratch prefix and check the installed tree: the four
#      programs print "NAME VERSION" for --version with the version the build
#      gives the project, no RUNPATH, the desktop entry, the AppStream
#      metainfo, the MIME type, the man pages, the bash completions, the
#      systemd units, the docs, the HTML manual (its links checked);
#   3. build the Debian package and the source tarball, check their contents,
#      install the package into a scratch dpkg root, and run lintian on it
#      (no error, no warning).
# Build folder: PACKAGING_BUILD_DIR (default build-packaging). Exits non-zero
# on the first failure, saying what failed.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/install-deps.sh
build=${PACKAGING_BUILD_DIR:-build-packaging}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvex-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "packaging: FAILED: $*" >&2
  exit 1
}
# Runs "$@" and fails when it prints anything (errors, warnings or hints).
quiet() {
  local out
  out=$("$@" 2>&1) || fail "$* exited with $?: $out"
  [ -z "$out" ] || fail "$* printed: $out"
}

echo "packaging: configure and build with BUILD_TESTING=OFF ($build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
! grep -Eq '^(GTest_DIR|Qt6Test_DIR):PATH=/' "$build/CMakeCache.txt" ||
  fail "BUILD_TESTING=OFF still looks for GoogleTest or QtTest"
cmake --build "$build" -j"${JOBS:-2}" >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no project version in $build/CPackConfig.cmake"

prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
mime_type=application/x-velmora-corvex-settings
for f in bin/corvex bin/corvex-cli bin/corvex-encoder-sim bin/corvexd \
    share/applications/velmora-corvex.desktop \
    share/icons/hicolor/scalable/apps/velmora-corvex.svg \
    share/icons/hicolor/48x48/apps/velmora-corvex.png \
    share/icons/hicolor/scalable/mimetypes/${mime_type/\//-}.svg \
    share/icons/hicolor/48x48/mimetypes/${mime_type/\//-}.png \
    share/metainfo/com.velmora.corvex.metainfo.xml share/mime/packages/velmora-corvex.xml \
    share/man/man1/corvex.1.gz share/man/man1/corvex-cli.1.gz share/man/man1/corvex-encoder-sim.1.gz \
    share/man/man8/corvexd.8.gz \
    share/bash-completion/completions/corvex-cli share/bash-completion/completions/corvexd \
    share/doc/velmora-corvex/README.md share/doc/velmora-corvex/LICENSE \
    share/doc/velmora-corvex/copyright share/doc/velmora-corvex/changelog.Debian.gz \
    share/doc/velmora-corvex/docs/cli.md \
    share/doc/velmora-corvex/docs/feed.md share/doc/velmora-corvex/docs/network.md \
    share/doc/velmora-corvex/docs/station.md share/doc/velmora-corvex/examples/corvexd.conf \
    share/doc/velmora-corvex/manual/index.html share/doc/velmora-corvex/manual/window.html \
    share/doc/velmora-corvex/manual/manual.css \
    lib/systemd/system/corvex-feed@.service lib/systemd/system/corvexd@.service; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# The manual the window's Help menu opens: every link leads to a page and an
# anchor of the installed folder, nothing is loaded from elsewhere.
out=$("$build/tools/manual/corvex-manual-check" "$share/doc/velmora-corvex/manual" 2>&1) ||
  fail "installed manual: $out"

# The units name the programs without a prefix, which the package and an
# install elsewhere would not share.
units=$prefix/lib/systemd/system
grep -q '^ExecStart=corvex-cli feed ' "$units/corvex-feed@.service" ||
  fail "feed unit: ExecStart is not the bare corvex-cli"
grep -qx 'ExecStart=corvexd --config /etc/corvex/%i.conf --listen unix:/run/corvex/%i.sock --state-dir /var/lib/corvex/%i' \
  "$units/corvexd@.service" || fail "station unit: ExecStart"
# The journal's folder is systemd's to make, one per instance, private.
grep -qx 'StateDirectory=corvex/%i' "$units/corvexd@.service" ||
  fail "station unit: no state folder of its own for the journal"
# Stopping one instance must leave the runtime folder to the others' sockets.
grep -qx 'RuntimeDirectoryPreserve=yes' "$units/corvexd@.service" ||
  fail "station unit: the runtime folder is not preserved"
if command -v systemd-analyze >/dev/null; then
  # The programs are not installed where systemd looks for them (only in the
  # scratch prefix); the pages of Documentation= are, and MANPATH finds them.
  out=$(MANPATH=$share/man systemd-analyze verify "$units/corvex-feed@.service" \
    "$units/corvexd@.service" 2>&1 | grep -v -e 'Failed to prepare filename' \
    -e '^corvex-feed@i.service: Command corvex-cli is not executable' \
    -e '^corvexd@i.service: Command corvexd is not executable' || true)
  [ -z "$out" ] || fail "systemd units: $out"
fi

# --version needs no display: no DISPLAY, no WAYLAND_DISPLAY, no platform.
for program in corvex corvex-cli corvex-encoder-sim corvexd; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version) ||
    fail "$program --version exited with $?"
  [ "$got" = "$program $version" ] || fail "$program --version printed '$got'"
  ! readelf -d "$prefix/bin/$program" | grep -Eq 'R(UN)?PATH' || fail "$program has a RUNPATH"
done

desktop=$share/applications/velmora-corvex.desktop
quiet desktop-file-validate "$desktop"
grep -Eq '^Exec=corvex %f$' "$desktop" || fail "desktop entry: Exec does not pass %f"
grep -q "^MimeType=$mime_type;$" "$desktop" || fail "desktop entry: MimeType is not $mime_type"

metainfo=$share/metainfo/com.velmora.corvex.metainfo.xml
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"
! grep -Eq '^[EWIP]: ' <<<"$out" || fail "appstreamcli: $out"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo: no release $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "metainfo: licence"
[ "$(grep -c '<screenshot[ >]' "$metainfo")" = "$(grep -c '<caption>' "$metainfo")" ] ||
  fail "metainfo: a screenshot without a caption"

# The MIME database built from the installed package knows *.cvx and its icon.
quiet env XDG_DATA_DIRS="$share" update-mime-database "$share/mime"
grep -q "^50:$mime_type:\*\.cvx$" "$share/mime/globs2" || fail "MIME: *.cvx is not $mime_type"
grep -q "^$mime_type:${mime_type/\//-}$" "$share/mime/icons" || fail "MIME: no icon for $mime_type"

for section_page in 1/corvex 1/corvex-cli 1/corvex-encoder-sim 8/corvexd; do
  page=${section_page#*/}
  file=$share/man/man${section_page%/*}/$page.${section_page%/*}.gz
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >"$scratch/$page.txt") ||
    fail "man $page: $out"
  [ -z "$out" ] || fail "man $page: $out"
  # -k: the pages are UTF-8 ("Café"), read through preconv as man does.
  gzip -dc "$file" >"$scratch/$page.1"
  quiet groff -k -man -ww -z -Tutf8 "$scratch/$page.1"
  grep -q "^NAME" "$scratch/$page.txt" || fail "man $page: no NAME section"
  grep -q "Velmora Corvex $version" "$scratch/$page.txt" || fail "man $page: no version $version"
done

# The completions offer the commands, the tabs, the options and their values.
# The words are given as bash gives them without bash-completion's helpers.
complete_words() {
  local program=$1
  bash -c 'complete() { :; }; source "$0"; COMP_WORDS=("${@}"); COMP_CWORD=$(($# - 1))
           "_${1//-/_}"; printf "%s\n" "${COMPREPLY[@]}"' \
    "$share/bash-completion/completions/$program" "$@" | sort | tr '\n' ' '
}
[ "$(complete_words corvex-cli re)" = "read read-all " ] || fail "completion: commands"
[ "$(complete_words corvex-cli --port x read "")" = "basic psn radiotext schedule " ] ||
  fail "completion: tabs"
[ "$(complete_words corvex-cli check --baud "")" = "19200 2400 4800 9600 " ] ||
  fail "completion: baud rates"
[ "$(complete_words corvexd --co)" = "--config --connect-code --connect-code-file " ] ||
  fail "corvexd completion: options"
[ "$(complete_words corvexd --port /dev/null --baud "")" = "19200 2400 4800 9600 " ] ||
  fail "corvexd completion: baud rates"
[ "$(complete_words corvexd --charset "")" = "rds windows-1252 " ] ||
  fail "corvexd completion: character sets"
mkdir -p "$scratch/run/corvex"
[ "$(complete_words corvexd --listen "")" = "http://127.0.0.1: https:// tls:// unix: " ] ||
  fail "corvexd completion: unix:, tls:// and the web page's addresses"
[ "$(complete_words corvexd --tl)" = "--tls-cert --tls-key " ] || fail "corvexd completion: TLS"
[ "$(complete_words corvex-cli token "")" = "new " ] || fail "completion: token new"
[ "$(complete_words corvex-cli token new x --role "")" = "monitor operator " ] ||
  fail "completion: roles"
[ "$(complete_words corvex-cli check --port co)" = "corvex:// " ] ||
  fail "completion: corvex://"
[ "$(complete_words corvexd --listen "unix:$scratch/ru")" = "unix:$scratch/run/ " ] ||
  fail "corvexd completion: socket folder"
[ "$(complete_words corvexd --listen "unix:$scratch/run/")" = "unix:$scratch/run/corvex/ " ] ||
  fail "corvexd completion: socket path"
echo "packaging: installed tree checked (version $version)"

echo "packaging: Debian package and source tarball"
start=$(date +%s)
(cd "$build" && cpack -G DEB && cpack --config CPackSourceConfig.cmake) >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb=$build/velmora-corvex_${version}-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb"
[ "$(dpkg-deb -f "$deb" Package Version | tr '\n' ' ')" = "Package: velmora-corvex Version: $version-1 " ] ||
  fail "package name or version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6serialport6 libqt6widgets6 libc6 qt6-qpa-plugins; do
  grep -q "$library" <<<"$depends" || fail "package Depends lacks $library: $depends"
done
dpkg-deb -c "$deb" >"$scratch/contents.txt"
for f in usr/share/doc/velmora-corvex/copyright usr/bin/corvexd usr/share/man/man8/corvexd.8.gz \
    usr/lib/systemd/system/corvexd@.service usr/share/bash-completion/completions/corvexd \
    usr/share/doc/velmora-corvex/manual/index.html usr/share/doc/velmora-corvex/manual/window.html; do
  grep -q " \./$f\$" "$scratch/contents.txt" || fail "package: no $f"
done
# Debian's own checker of packages: no error and no warning (the one
# override, data/lintian/velmora-corvex, says why). Informational tags and
# the pedantic ones are not asked for.
out=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) ||
  fail "lintian: $out"
! grep -Eq '^[EW]: ' <<<"$out" || fail "lintian: $out"
[ "$(gzip -dc "$build/data/changelog.Debian.gz" | sed -n '1s/ .*//p;1q')" = velmora-corvex ] ||
  fail "changelog.Debian.gz"
# A scratch dpkg root: the package's own files, its dependencies from the host.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --force-not-root --force-depends --root="$root" --log=/dev/null -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg -i into a scratch root"
for program in corvex-cli corvexd; do
  [ "$("$root/usr/bin/$program" --version)" = "$program $version" ] || fail "$program of the package"
done
# The manual where the package's corvex looks for it, beside /usr/bin.
[ -f "$root/usr/share/doc/velmora-corvex/manual/index.html" ] || fail "package: no manual beside /usr/bin"
out=$("$build/tools/manual/corvex-manual-check" "$root/usr/share/doc/velmora-corvex/manual" 2>&1) ||
  fail "the package's manual: $out"
tarball=$build/velmora-corvex-$version.tar.gz
tar -tzf "$tarball" >"$scratch/source.txt" || fail "no source tarball $tarball"
grep -qx "velmora-corvex-$version/LICENSE" "$scratch/source.txt" || fail "source tarball: no LICENSE"
! grep -Eq "^velmora-corvex-$version/(build[^/]*|\.git)/" "$scratch/source.txt" ||
  fail "source tarball holds build folders or .git"
echo "packaging: $(basename "$deb") and $(basename "$tarball") in $(($(date +%s) - start)) s, checked"
