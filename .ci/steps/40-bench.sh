#!/usr/bin/env bash
# Builds the benchmarks, so that they keep compiling, and runs a short
# round of the measurements. The figures are printed, never judged against
# the targets of a full run: a shared CI machine is too noisy for that.
# Only a build that fails or a run that fails fails this step.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake g++ make libbenchmark-dev time
bash bench/run --quick
report_time "benchmarks step"
