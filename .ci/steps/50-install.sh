#!/usr/bin/env bash
# The install tree, the manual page and the Debian package, each tried the
# way a user gets them, the package checked by lintian; then the terminal
# tests again, with the locales they look for.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh
ensure_packages cmake g++ make libgtest-dev mandoc dpkg-dev file locales lintian man-db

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

echo "install into a temporary prefix"
cmake --install build --prefix "$tmp/p" >/dev/null
[ "$(readlink "$tmp/p/bin/formasse")" = ../lib/formasse/formasse ]
[ -f "$tmp/p/lib/formasse/ATOMDATA.CSV" ] && [ -f "$tmp/p/share/man/man1/formasse.1.gz" ]
[ -f "$tmp/p/share/doc/formasse/copyright" ] && [ -f "$tmp/p/share/doc/formasse/changelog.gz" ]
weighs "$tmp/p/bin/formasse"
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

echo "Debian package"
cpack -G DEB --config build/CPackConfig.cmake -B "$tmp/deb" >/dev/null
deb=$(echo "$tmp"/deb/formasse_*.deb)
# Errors and warnings fail; what the package means to do is in its own
# overrides (usr/share/lintian/overrides/formasse). Its note that it runs
# as root is left out: CI does.
lint=$(lintian --fail-on error,warning "$deb" 2>&1) || { echo "$lint"; exit 1; }
grep -v 'running with root privileges' <<<"$lint" || true
# Through apt-get, which waits for the package lock as every install here does.
apt_get install -y -qq "$deb" >/dev/null
weighs /usr/bin/formasse
apt_get remove -y -qq formasse >/dev/null
for f in /usr/bin/formasse /usr/lib/formasse /usr/share/man/man1/formasse.1.gz /usr/share/doc/formasse; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "left behind: $f" >&2; exit 1; fi
done

echo "terminal tests with Japanese and German locales"
ensure_locale ja_JP UTF-8 ja_JP.UTF-8
ensure_locale ja_JP EUC-JP ja_JP.eucJP
ensure_locale de_DE UTF-8 de_DE.UTF-8
ctest --test-dir build -R '^Terminal\.' --output-on-failure >"$tmp/ctest.log" || { cat "$tmp/ctest.log"; exit 1; }
tail -n 3 "$tmp/ctest.log"
