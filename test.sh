#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the core and command-line tests once more under AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-asan, no window);
#   2. a short fuzz run of every fuzz target (build-fuzz, clang);
#   3. the whole suite through CTest (build);
#   4. the packaging check (tests/packaging/check_install.sh: a build without
#      tests, install, desktop/AppStream/man checks, the Debian package) and
#      run.sh under signals (tests/scripts/run_sh_test.sh).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== build"
# Benchmarks are built (not run) so that they keep compiling.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build -j"$jobs"

if [ "${CORVEX_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== sanitizers (ASan + UBSan): core and command-line tests"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVEX_SANITIZE=ON \
    -DCORVEX_BUILD_GUI=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 300

  echo "== fuzz (short run)"
  fuzz/run.sh
fi

echo "== all tests"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== packaging and run.sh"
tests/packaging/check_install.sh
tests/scripts/run_sh_test.sh
