#!/usr/bin/env bash
# The other targets: the unit, end-to-end and terminal suites built for
# aarch64, s390x (big-endian) and riscv64 and run under qemu-user, for
# 32-bit x86 (with g++, with link-time optimisation and with clang) run
# natively, and for x86-64 with clang++. Every target's program must give
# the same bytes as the x86-64 g++ build that .ci/run tested first. The
# targets build and run in parallel; the time of each is printed.
#   FORMASSE_CI_JOBS   parallel jobs in all (default: all cores)
#   FORMASSE_TARGETS   the presets to run (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh
start=$SECONDS

ensure_packages cmake make g++ libgtest-dev googletest clang-14 locales qemu-user \
  g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu g++-i686-linux-gnu
echo "-- packages: $((SECONDS - start)) s"

read -r -a targets <<<"${FORMASSE_TARGETS:-aarch64 s390x riscv64 i686 i686-lto i686-clang clang}"
jobs=${FORMASSE_CI_JOBS:-$(nproc)}
per=$((jobs / ${#targets[@]}))
[ "$per" -ge 1 ] || per=1

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
one_target() {
  local t=$1 begin=$SECONDS status=0
  {
    cmake --preset "$t" >/dev/null &&
      cmake --build --preset "$t" -j "$per" &&
      ctest --preset "$t" -j "$per"
  } >"$logs/$t.log" 2>&1 || status=$?
  echo "$((SECONDS - begin))" >"$logs/$t.time"
  return "$status"
}

pids=()
for t in "${targets[@]}"; do
  one_target "$t" &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    summary=$(grep -E '^[0-9]+% tests passed' "$logs/$t.log" || true)
    printf '%-11s %4s s  %s\n' "$t" "$(cat "$logs/$t.time")" "$summary"
  else
    failed=1
    printf '%-11s %4s s  FAILED\n' "$t" "$(cat "$logs/$t.time")"
    tail -n 80 "$logs/$t.log"
  fi
done
echo "-- targets step: $((SECONDS - start)) s"
exit "$failed"
