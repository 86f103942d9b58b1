#!/usr/bin/env bash
# Hardening: the whole unit and end-to-end suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a bounded time, in
# parallel. Any sanitizer report, failed test or fuzzer finding fails CI.
#   FORMASSE_FUZZ_SECONDS  the fuzzing time (default 60)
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

echo "-- fuzzing, ${seconds}s, all targets at once"
# The campaign's short round: the same builds, corpora and checks as an
# hour-long campaign. The jobs are shared out evenly, without the probe
# that an hour can afford. Any finding fails the step; its input is kept
# in build-fuzz/campaign/TARGET/findings/.
# A job a target: the other processors' suites run beside this step.
ci_configure --preset fuzz >/dev/null
status=0
FORMASSE_CAMPAIGN_PROBE=0 fuzz/campaign "$seconds" "$(ls fuzz/*_fuzz.cpp | wc -l)" || status=$?
report_time "hardening step"
exit "$status"
