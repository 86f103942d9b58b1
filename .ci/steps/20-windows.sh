#!/usr/bin/env bash
# Windows: formasse.exe cross-built with MinGW-w64, and its unit tests and
# the end-to-end suite (the Linux test program, running the .exe through
# Wine) under a Japanese locale (code page 932) and the C locale (1252);
# then the download, formasse-1.0-win64.zip, unpacked and its program run.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake make g++ libgtest-dev googletest g++-mingw-w64-x86-64 wine64 locales unzip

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
cmake --build build --target formasse_e2e_tests formasse_test_files

# C.UTF-8 is the C locale with UTF-8 file names: code page 1252, and José
# reaches the program as 4A 6F 73 E9. (Under plain C, Wine cannot decode a
# file name that is not ASCII at all.)
for lang in ja_JP.UTF-8 C.UTF-8; do
  echo "-- Windows tests under LANG=$lang"
  LANG=$lang ctest --preset windows
  LANG=$lang FORMASSE_EXE="$PWD/build-windows/formasse.exe" FORMASSE_RUNNER="$wine" \
    build/tests/formasse_e2e_tests
done
echo "-- the download: formasse-1.0-win64.zip"
cpack -G ZIP --config build-windows/CPackConfig.cmake -B build-windows/package >/dev/null
unpacked=$(mktemp -d)
trap 'cleanup; rm -rf "$unpacked"' EXIT
unzip -q build-windows/package/formasse-1.0-win64.zip -d "$unpacked"
folder=$unpacked/formasse-1.0-win64
for f in formasse.exe ATOMDATA.CSV LICENSE.txt README.txt; do
  [ -f "$folder/$f" ] || { echo "not in the zip: $f" >&2; exit 1; }
done
[ "$(find "$folder" -mindepth 1 | wc -l)" -eq 4 ] || { echo "more in the zip than its four files" >&2; exit 1; }
# The README as Notepad reads it best: UTF-8 with a byte order mark, every
# line ended by CR LF.
[ "$(head -c 3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ]
[ "$(grep -c $'\r$' "$folder/README.txt")" -eq "$(wc -l <"$folder/README.txt")" ] ||
  { echo "README.txt: a line without CR LF" >&2; exit 1; }
iconv -f UTF-8 -t UTF-8 "$folder/README.txt" >/dev/null
# The licence, with CR LF line ends as well, is the text of LICENSE.
[ "$(grep -c $'\r$' "$folder/LICENSE.txt")" -eq "$(wc -l <"$folder/LICENSE.txt")" ] ||
  { echo "LICENSE.txt: a line without CR LF" >&2; exit 1; }
tr -d '\r' <"$folder/LICENSE.txt" | cmp - LICENSE
# The zip's program carries its version resource, as Windows (Wine) reads it.
FORMASSE_EXE="Z:${folder//\//\\}\\formasse.exe" "$wine" build-windows/tests/formasse_version_resource_tests.exe --gtest_brief=1
# The program of the zip, run in its folder, weighs with the data beside it.
build/tests/formasse_test_files copper_sulfate >"$unpacked/expected"
(cd "$folder" && LANG=ja_JP.UTF-8 "$wine" formasse.exe CuSO4.5H2O 3) >"$unpacked/got"
cmp "$unpacked/expected" "$unpacked/got"
echo "unpacked, formasse.exe CuSO4.5H2O 3 as expected"
report_time "Windows step"
