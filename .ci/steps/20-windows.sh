#!/usr/bin/env bash
# Windows: formasse.exe cross-built with MinGW-w64, and its unit tests and
# the end-to-end suite (the Linux test program, running the .exe through
# Wine) under a Japanese locale (code page 932) and the C locale (1252).
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake make g++ libgtest-dev googletest g++-mingw-w64-x86-64 wine64 locales

# Wine takes its ANSI code page from the locale; without ja_JP.UTF-8 it
# would fall back to 1252.
ensure_locale ja_JP UTF-8 ja_JP.UTF-8

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# One wineserver for the whole step, with Wine's own services started now:
# started by the first test instead, they would inherit that test's output
# pipes and hold them open until they end.
"$wineserver" -p
LANG=ja_JP.UTF-8 "$wine" wineboot -i </dev/null >/dev/null 2>&1

ci_configure --preset windows >/dev/null
cmake --build --preset windows
# The end-to-end program is the Linux build's.
ci_configure -S . -B build >/dev/null
cmake --build build --target formasse_e2e_tests

# C.UTF-8 is the C locale with UTF-8 file names: code page 1252, and José
# reaches the program as 4A 6F 73 E9. (Under plain C, Wine cannot decode a
# file name that is not ASCII at all.)
for lang in ja_JP.UTF-8 C.UTF-8; do
  echo "-- Windows tests under LANG=$lang"
  LANG=$lang ctest --preset windows
  LANG=$lang FORMASSE_EXE="$PWD/build-windows/formasse.exe" FORMASSE_RUNNER="$wine" \
    build/tests/formasse_e2e_tests
done
report_time "Windows step"
