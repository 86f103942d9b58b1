#!/usr/bin/env bash
# Hardening: the whole unit and end-to-end suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a bounded time, in
# parallel. Any sanitizer report, failed test or fuzzer finding fails CI.
#   FORMASSE_FUZZ_SECONDS  time per fuzz target (default 60)
#   FORMASSE_CI_JOBS       parallel build and test jobs (.ci/lib.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake make g++ libgtest-dev clang-14 libclang-rt-14-dev

seconds=${FORMASSE_FUZZ_SECONDS:-60}

echo "-- sanitized suite"
ci_configure --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

echo "-- fuzzing, ${seconds}s a target"
ci_configure --preset fuzz >/dev/null
cmake --build --preset fuzz

# The targets are the ones fuzz/CMakeLists.txt builds.
targets=()
for exe in build-fuzz/fuzz/*_fuzz; do
  t=${exe##*/}
  targets+=("${t%_fuzz}")
done
# Large enough for a whole element data file and a settings file of 11
# long lines; a formula needs far less, and a list reaches its reader's
# limit through its own long line.
declare -A max_len=([evaluate]=2048 [element_data]=65536 [settings]=32768 [run]=32768 [extended]=2200
                   [account]=2048 [list_input]=4096)
results=$PWD/build-fuzz/ci
rm -rf "$results"
# The seeds stay as they are: new inputs go to the scratch corpus.
fuzz_target() {
  local dir=$results/$1
  mkdir -p "$dir/corpus" &&
    build-fuzz/fuzz/"${1}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="${max_len[$1]:-4096}" -print_final_stats=1 -artifact_prefix="$dir/" \
      "$dir/corpus" "$PWD/fuzz/corpus/$1"
}
# A failure is a finding: its inputs are kept in build-fuzz/ci/TARGET/.
fuzz_runs() {
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1")
  echo "${runs:-?} runs, no finding"
}

status=0
run_in_parallel "$results" fuzz_target fuzz_runs "${targets[@]}" || status=$?
report_time "hardening step"
exit "$status"
