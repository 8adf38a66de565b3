#!/usr/bin/env bash
# The web build's tests: the engine tests compiled by emscripten and run under node, then
# the browser end-to-end test (web/e2e) in Debian's headless Chromium.
# Builds first when the build is missing; `make web-test` has built it already.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${WEB_BUILD_DIR:-build/web}"

if [ ! -f "$BUILD/tests/engine_tests.js" ] || [ ! -f "$BUILD/site/index.html" ]; then
  tools/web/build.sh
fi

# Both parts run even when the first fails, so one run tells everything; the exit status
# is non-zero when either failed.
status=0

echo "== engine tests under node"
(cd "$BUILD/tests" && node engine_tests.js) || status=1

echo "== browser end-to-end test"
site="$(pwd)/$BUILD/site"
cd web/e2e
# playwright-core only: it drives the chromium on PATH and downloads no browser.
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
HEATWAVE_SITE="$site" node --test e2e.test.mjs saves.test.mjs resume.test.mjs app.test.mjs rotate.test.mjs loading.test.mjs || status=1

exit "$status"
