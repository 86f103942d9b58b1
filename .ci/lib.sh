# shellcheck shell=bash
# Shared by .ci/run and its steps; each of them also runs alone, from any
# directory, as root.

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
    apt-get update -qq
    [ -n "${FORMASSE_CI_STATE:-}" ] && touch "$mark"
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
