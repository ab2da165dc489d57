#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build folder build-fuzz) and runs
# each for SECONDS (15 by default) on a working copy of its seed corpus.
# Findings are written to build-fuzz/findings/. For a long run:
#   bash scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
jobs=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON \
  -DORVANE_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(ini data_files load script)
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/findings
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  work=build-fuzz/corpus-$t
  mkdir -p "$work"
  echo "fuzz_$t: $seconds s"
  if ! build-fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -len_control=0 -timeout=20 -rss_limit_mb=4096 \
       -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$t- "$work" fuzz/corpus/$t \
       2> build-fuzz/fuzz_$t.log; then
    status=1
    tail -40 build-fuzz/fuzz_$t.log >&2
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" build-fuzz/fuzz_$t.log || true
done
exit $status
