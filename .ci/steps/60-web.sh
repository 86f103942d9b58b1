#!/usr/bin/env bash
# The web page: built with Debian's Emscripten, then tested in Debian's
# Chromium against the table of the end-to-end suite, which the native
# suite writes for it. The page's figures (size, opening, keystroke) are
# printed, never judged.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

# Japanese glyphs for the screenshots; npm comes with Debian's nodejs as a
# package of its own, but inside other builds of Node.js.
ensure_packages cmake g++ make libgtest-dev emscripten chromium nodejs fonts-ipafont-gothic poppler-utils
command -v npm > /dev/null || ensure_packages npm

# The page's npm packages first: the QR encoder it inlines, and the
# browser's driver for the tests.
(cd web && npm ci --no-audit --no-fund --loglevel=error)
ci_configure --preset web
cmake --build --preset web

ci_configure -S . -B build
cmake --build build --target formasse formasse_e2e_tests
cases=$(mktemp -d)
trap 'rm -rf "$cases"' EXIT
FORMASSE_CASES=$cases build/tests/formasse_e2e_tests --gtest_brief=1

# The screenshots stay in the build tree; doc/web-hydrate-*.png and
# doc/web-invalid-*.png are copies of them.
mkdir -p build-web/screenshots
FORMASSE_CASES=$cases FORMASSE_SCREENSHOTS=build-web/screenshots node web/test/page_test.mjs
# The worksheet: its weights and the data file it saves, read back by the
# command-line tool built above.
FORMASSE_TOOL=build/formasse FORMASSE_SCREENSHOTS=build-web/screenshots node web/test/worksheet_test.mjs
report_time "web step"
