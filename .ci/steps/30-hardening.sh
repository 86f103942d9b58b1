#!/usr/bin/env bash
# Hardening: the whole unit and end-to-end suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a bounded time, in
# parallel. Any sanitizer report, failed test or fuzzer finding fails CI.
#   FORMASSE_FUZZ_SECONDS  time per fuzz target (default 60)
#   FORMASSE_CI_JOBS       parallel build and test jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake make g++ libgtest-dev clang-14 libclang-rt-14-dev

jobs=${FORMASSE_CI_JOBS:-$(nproc)}
seconds=${FORMASSE_FUZZ_SECONDS:-60}

echo "-- sanitized suite"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "-- fuzzing, ${seconds}s a target"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

# The targets are the ones fuzz/CMakeLists.txt builds.
targets=()
for exe in build-fuzz/fuzz/*_fuzz; do
  t=${exe##*/}
  targets+=("${t%_fuzz}")
done
# Large enough for a whole element data file and a settings file of 11
# long lines; a formula needs far less.
declare -A max_len=([evaluate]=2048 [element_data]=65536 [settings]=32768 [run]=32768 [extended]=2200)
results=build-fuzz/ci
rm -rf "$results"
pids=()
for t in "${targets[@]}"; do
  dir="$PWD/$results/$t"
  mkdir -p "$dir/corpus"
  # The seeds stay as they are: new inputs go to the scratch corpus.
  build-fuzz/fuzz/"${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="${max_len[$t]:-4096}" -print_final_stats=1 -artifact_prefix="$dir/" \
    "$dir/corpus" "$PWD/fuzz/corpus/$t" > "$dir/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="$results/$t/log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$t: ${runs:-?} runs, no finding"
  else
    failed=1
    echo "$t: FINDING (inputs kept in $results/$t/)"
    tail -n 60 "$log"
  fi
done
exit "$failed"
