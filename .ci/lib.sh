# shellcheck shell=bash
# Shared by .ci/run and its steps; each of them also runs alone, from any
# directory, as root.

# Other processes may be installing packages on the same machine: apt-get
# waits up to 15 minutes for dpkg's lock instead of failing on it. Every
# apt-get of CI goes through here.
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

# apt-get update takes the lock of the package lists, for which apt has no
# timeout: it is tried again while another process holds it, for up to 15
# minutes as well.
apt_get_update() {
  local tries=90
  until apt_get update -qq; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    echo "apt-get update failed; trying again in 10 s (the package lists may be locked)" >&2
    sleep 10
  done
}

# Installs the Debian packages that are missing; updates the package lists
# once per CI run, and only when something has to be installed.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local mark="${FORMASSE_CI_STATE:-/nonexistent}/apt-updated"
  if [ ! -e "$mark" ]; then
    apt_get_update
    [ -n "${FORMASSE_CI_STATE:-}" ] && touch "$mark"
  fi
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# Makes the locale name (such as ja_JP.UTF-8) from its language and
# character map (ja_JP, UTF-8) unless the system has it already; needs the
# locales package.
ensure_locale() {
  local input=$1 charmap=$2 name=$3
  # locale -a spells ja_JP.UTF-8 as ja_JP.utf8 and ja_JP.eucJP as ja_JP.eucjp.
  locale -a 2>/dev/null | grep -qix -- "${name//-/}" && return 0
  localedef -i "$input" -f "$charmap" "$name"
}

# How many jobs CI runs at once, in builds and tests alike: FORMASSE_CI_JOBS,
# one per core unless set. cmake --build and ctest read it from the
# environment, so no command of CI names a number of its own.
FORMASSE_CI_JOBS=${FORMASSE_CI_JOBS:-$(nproc)}
CMAKE_BUILD_PARALLEL_LEVEL=$FORMASSE_CI_JOBS
CTEST_PARALLEL_LEVEL=$FORMASSE_CI_JOBS
export FORMASSE_CI_JOBS CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL

# Every configure of CI: the arguments of cmake, with every warning an
# error (FORMASSE_WERROR), so that none creeps into the code unseen.
ci_configure() {
  cmake "$@" -DFORMASSE_WERROR=ON
}

# The time a step has taken so far, from the start of its script.
report_time() {
  echo "-- $1: ${SECONDS} s"
}

# Runs "$job NAME" for each NAME at once, each with its output in
# LOGS/NAME.log, then reports them in order: the seconds each took and the
# line "$summary LOGS/NAME.log" prints, or FAILED and the end of its log.
# Fails when any of them failed. A job is called where a failure does not
# stop it by itself (set -e does not apply): it chains its commands with &&.
#   run_in_parallel LOGS job summary NAME...
run_in_parallel() {
  local logs=$1 job=$2 summary=$3
  shift 3
  local names=("$@") pids=() name i failed=0
  mkdir -p "$logs"
  for name in "${names[@]}"; do
    (
      begin=$SECONDS status=0
      "$job" "$name" >"$logs/$name.log" 2>&1 || status=$?
      echo "$((SECONDS - begin))" >"$logs/$name.time"
      exit "$status"
    ) &
    pids+=($!)
  done
  for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
      printf '%-12s %4s s  %s\n' "$name" "$(cat "$logs/$name.time")" "$("$summary" "$logs/$name.log")"
    else
      failed=1
      printf '%-12s %4s s  FAILED (%s)\n' "$name" "$(cat "$logs/$name.time")" "$logs/$name.log"
      tail -n 80 "$logs/$name.log"
    fi
  done
  return "$failed"
}
