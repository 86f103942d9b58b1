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
