#!/usr/bin/env bash
# The install tree (under umask 077 as under 022, the same modes), the
# manual page and the portable tarball, each tried the way a user gets
# them; then the terminal tests again, with the locales they look for. (The
# Debian package has a step of its own, 45-debian.sh.)
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh
ensure_packages cmake g++ make libgtest-dev mandoc file locales man-db

# The build tree of .ci/run, made here when the step runs alone.
ci_configure -S . -B build >/dev/null
cmake --build build >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# formasse CuSO4.5H2O 3 with the shipped data, the bytes the tests expect.
build/tests/formasse_test_files copper_sulfate >"$tmp/expected"
weighs() {  # run from / so that only the program's own directory holds data
  (cd / && "$1" CuSO4.5H2O 3) >"$tmp/got"
  cmp "$tmp/expected" "$tmp/got"
}

# Every directory 0755, every file 0644, the program 0755, the link a link:
# the list of a tree, as "MODE PATH" lines.
modes() {
  (cd "$1" && find . -mindepth 1 -printf '%M %p\n' | LC_ALL=C sort)
}
expected_modes='drwxr-xr-x ./bin
drwxr-xr-x ./lib
drwxr-xr-x ./lib/formasse
drwxr-xr-x ./share
drwxr-xr-x ./share/doc
drwxr-xr-x ./share/doc/formasse
drwxr-xr-x ./share/man
drwxr-xr-x ./share/man/man1
lrwxrwxrwx ./bin/formasse
-rw-r--r-- ./lib/formasse/ATOMDATA.CSV
-rw-r--r-- ./share/doc/formasse/NEWS.gz
-rw-r--r-- ./share/doc/formasse/copyright
-rw-r--r-- ./share/man/man1/formasse.1.gz
-rwxr-xr-x ./lib/formasse/formasse'
expected_modes=$(LC_ALL=C sort <<<"$expected_modes")

echo "install into a temporary prefix, under umask 022 and 077"
for mask in 022 077; do
  rm -rf "$tmp/p"
  (umask "$mask" && cmake --install build --prefix "$tmp/p" >/dev/null)
  [ "$(modes "$tmp/p")" = "$expected_modes" ] ||
    { echo "umask $mask installed:"; modes "$tmp/p"; exit 1; } >&2
  [ "$(stat -c %a "$tmp/p")" = 755 ] || { echo "umask $mask: the prefix is $(stat -c %a "$tmp/p")" >&2; exit 1; }
done
[ "$(readlink "$tmp/p/bin/formasse")" = ../lib/formasse/formasse ]
weighs "$tmp/p/bin/formasse"
# A directory that was there before keeps its mode.
rm -rf "$tmp/q" && mkdir -m 0700 "$tmp/q" && mkdir -m 0750 "$tmp/q/bin"
(umask 077 && cmake --install build --prefix "$tmp/q" >/dev/null)
[ "$(stat -c %a "$tmp/q" "$tmp/q/bin" "$tmp/q/lib/formasse" | tr '\n' ' ')" = "700 750 755 " ]
# man finds the page of a prefix whose bin is on PATH, as the README says.
[ "$(PATH="$tmp/p/bin:$PATH" man -w formasse)" = "$tmp/p/share/man/man1/formasse.1.gz" ]

echo "manual page"
# Fails on any message from style upwards. Below style are the
# conventions of the BSDs' own base systems (there .Os is left empty; this
# page names formasse 1.0 in it), which are not this page's. mandoc's
# notes that its database of installed pages is missing or outdated
# concern the machine, not this page, and are left out.
lint_status=0
mandoc -T lint -W style doc/formasse.1 2>"$tmp/lint" || lint_status=$?
grep -v 'mandoc\.db' "$tmp/lint" >&2 || true
[ "$lint_status" -eq 0 ]
# As man shows it (groff): the header and the footer name no BSD.
MANWIDTH=80 man -l "$tmp/p/share/man/man1/formasse.1.gz" 2>/dev/null | sed -n '1p;$p' >"$tmp/page-ends"
if grep BSD "$tmp/page-ends" >&2; then echo "the manual page is headed as a BSD page" >&2; exit 1; fi
grep -q '^formasse 1\.0 ' "$tmp/page-ends"

echo "the portable tarball"
cpack -G TGZ --config build/CPackConfig.cmake -B "$tmp/tgz" >/dev/null
mkdir "$tmp/unpacked"
tar -xzf "$tmp"/tgz/formasse-*-linux-*.tar.gz -C "$tmp/unpacked"
portable=$(echo "$tmp"/unpacked/formasse-*-linux-*)
[ "$(modes "$portable")" = "$expected_modes" ] || { echo "the tarball holds:"; modes "$portable"; exit 1; } >&2
# Linked statically: it needs nothing of the system it is unpacked on.
file -L "$portable/lib/formasse/formasse" | grep -q 'statically linked'
weighs "$portable/bin/formasse"

echo "terminal tests with Japanese and German locales"
ensure_locale ja_JP UTF-8 ja_JP.UTF-8
ensure_locale ja_JP EUC-JP ja_JP.eucJP
ensure_locale de_DE UTF-8 de_DE.UTF-8
ctest --test-dir build -R '^Terminal\.' --output-on-failure >"$tmp/ctest.log" || { cat "$tmp/ctest.log"; exit 1; }
tail -n 3 "$tmp/ctest.log"
report_time "install step"
