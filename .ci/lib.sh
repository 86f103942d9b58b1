# Shared by .ci/run and its steps.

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
