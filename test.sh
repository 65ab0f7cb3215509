#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the core and command-line tests once more under AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-asan, no window);
#   2. a short fuzz run of every fuzz target (build-fuzz, clang);
#   3. the whole suite through CTest (build), in namespaces that watch the
#      machine where they can be made (tests/scripts/hermetic_run.sh);
#   4. the packaging check (tests/packaging/check_install.sh: a build without
#      tests, install, desktop/AppStream/man checks, the Debian package) and
#      run.sh under signals (tests/scripts/run_sh_test.sh);
#   5. a Release build of everything with clang (build-clang, build only);
#   6. the core and its tests cross-built for Windows with mingw-w64 and run
#      under wine (build-mingw; skipped with a note where that cannot run).
# Every build of ours turns warnings into errors (CORVEX_WERROR).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Each stage's heading says when it began, counted from the start, so that
# a run's log tells how long each stage took.
stage() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

stage "build"
# Benchmarks are built (not run) so that they keep compiling.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON \
  -DCORVEX_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

if [ "${CORVEX_SKIP_SANITIZERS:-0}" != 1 ]; then
  stage "sanitizers (ASan + UBSan): core and command-line tests"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVEX_SANITIZE=ON \
    -DCORVEX_BUILD_GUI=OFF -DCORVEX_WERROR=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 300

  stage "fuzz (short run)"
  fuzz/run.sh
fi

stage "all tests"
# Where namespaces can be made (root), the suite runs where it can touch
# nothing of this machine, and fails if it touched it all the same: no
# network but the loopback, an empty lock folder, watched serial ports and
# name server, a filled user configuration and a garbage CORVEX_TOKEN.
if tests/scripts/hermetic_run.sh --possible; then
  tests/scripts/hermetic_run.sh build/tests/corvex-machine-watch \
    ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300
else
  echo "(no namespaces here: the suite runs without the machine watched)"
  ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300
fi

stage "packaging and run.sh"
tests/packaging/check_install.sh
tests/scripts/run_sh_test.sh

# -- Other compilers and Windows ------------------------------------------
if [ "${CORVEX_SKIP_OTHER_BUILDS:-0}" != 1 ]; then
  stage "clang Release build (build only)"
  start=$SECONDS
  cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVEX_WERROR=ON >/dev/null
  cmake --build build-clang -j"$jobs" >/dev/null
  echo "clang Release: built without warnings in $((SECONDS - start)) s"

  stage "Windows cross build of the core (mingw-w64), tests under wine"
  start=$SECONDS
  ./scripts/install-deps.sh cross || echo "Windows: the cross packages could not be installed"
  wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
  if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [ ! -d /usr/src/googletest ]; then
    echo "Windows: skipped, no mingw-w64 (posix) compiler or GoogleTest sources on this machine"
  else
    cmake -S . -B build-mingw -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCORVEX_CORE_ONLY=ON \
      -DCORVEX_WERROR=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" >/dev/null
    cmake --build build-mingw -j"$jobs" --target core_tests >/dev/null
    echo "Windows: corvex_core and core_tests built in $((SECONDS - start)) s"
    # Headless, quiet, in a prefix of its own; no Mono or Gecko installer.
    export WINEPREFIX=$PWD/build-mingw/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    if [ -x "$wine" ] && timeout 300 "$wine" cmd.exe /c exit >/dev/null 2>&1; then
      ctest --test-dir build-mingw --output-on-failure --timeout 600
      echo "Windows: core tests passed under wine, $((SECONDS - start)) s in all"
    else
      echo "Windows: wine cannot start on this machine: the core tests were built but not run"
    fi
  fi
fi
stage "done"
