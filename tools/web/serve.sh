#!/usr/bin/env bash
# Serves the built site (tools/web/build.sh) on this machine only: http://127.0.0.1:$PORT/
set -euo pipefail
cd "$(dirname "$0")/../.."
site="${WEB_BUILD_DIR:-build/web}/site"
port="${PORT:-8080}"
[ -f "$site/index.html" ] || { echo "serve.sh: no site in $site; run tools/web/build.sh" >&2; exit 1; }
echo "Heatwave on http://127.0.0.1:$port/  (Ctrl+C stops)"
# python3's server knows .wasm as application/wasm, which streaming compilation needs.
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
