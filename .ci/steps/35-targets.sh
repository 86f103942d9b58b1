#!/usr/bin/env bash
# The other targets: the unit, end-to-end and terminal suites built for
# aarch64, s390x (big-endian), riscv64, armel (soft-float ARMv5), armhf,
# mips64el and ppc64el and run under qemu-user, for
# 32-bit x86 (with g++, with link-time optimisation and with clang) run
# natively, and for x86-64 with clang++. Every target's program must give
# the same bytes as the x86-64 g++ build that .ci/run tested first. The
# targets build and run in parallel; the time of each is printed.
#   FORMASSE_CI_JOBS   parallel jobs in all (.ci/lib.sh)
#   FORMASSE_TARGETS   the presets to run (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake make g++ libgtest-dev googletest clang-14 locales qemu-user
# The cross compilers, in one call: they install together, but not with
# g++-multilib or gcc-multilib, which conflict with every one of them
# (apt: "held broken packages"); no step asks for those.
ensure_packages g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu \
  g++-i686-linux-gnu g++-arm-linux-gnueabi g++-arm-linux-gnueabihf \
  g++-mips64el-linux-gnuabi64 g++-powerpc64le-linux-gnu
report_time packages

read -r -a targets <<<"${FORMASSE_TARGETS:-aarch64 s390x riscv64 armel armhf mips64el ppc64el i686 i686-lto i686-clang clang}"
# The jobs shared out among the targets.
per=$((FORMASSE_CI_JOBS / ${#targets[@]}))
[ "$per" -ge 1 ] || per=1

# Each target's log stays for a look after a failure.
logs=$PWD/build-targets-logs
rm -rf "$logs"
one_target() {
  ci_configure --preset "$1" >/dev/null &&
    CMAKE_BUILD_PARALLEL_LEVEL=$per cmake --build --preset "$1" &&
    CTEST_PARALLEL_LEVEL=$per ctest --preset "$1"
}
tests_passed() {
  grep -E '^[0-9]+% tests passed' "$1" || true
}

status=0
run_in_parallel "$logs" one_target tests_passed "${targets[@]}" || status=$?
report_time "targets step"
exit "$status"
