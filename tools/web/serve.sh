#!/usr/bin/env bash
# Serves the built site (tools/web/build.sh) on this machine only: http://127.0.0.1:$PORT/
# with the compressed copies and the types a host must send (tools/web/serve.py).
set -euo pipefail
cd "$(dirname "$0")/../.."
site="${WEB_BUILD_DIR:-build/web}/site"
port="${PORT:-8080}"
[ -f "$site/index.html" ] || { echo "serve.sh: no site in $site; run tools/web/build.sh" >&2; exit 1; }
exec python3 tools/web/serve.py "$site" --port "$port"
