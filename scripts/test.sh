#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz target a
# short while. Both test runs include the monkey, soak and kill checks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # No test takes two minutes in either build; a hang shows within five.
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

export SDL_AUDIODRIVER=dummy
run build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  run build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCHMARKS=OFF
# The fuzz targets, a while each (clang, a build folder of their own).
bash scripts/fuzz.sh "${ORVANE_FUZZ_SECONDS:-15}"
