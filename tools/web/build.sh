#!/usr/bin/env bash
# Builds the web version: build/web (emscripten, Release) and the site in build/web/site
# (index.html, heatwave.js, heatwave.wasm, heatwave.data), plus engine_tests.js for node.
#
#   tools/web/build.sh            optimised for size with link-time optimisation
#   WEB_OPT=-O2 tools/web/build.sh
#   WEB_LTO=0 tools/web/build.sh
#
# -Os with -flto gave the smallest download of the levels we measured (see the numbers
# printed at the end); the game's frame is far from the browser's limits, so speed is not
# what we trade away.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Debian's emscripten finds acorn and its other node modules only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
BUILD="${WEB_BUILD_DIR:-build/web}"
OPT="${WEB_OPT:--Os}"
LTO="${WEB_LTO:-1}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

for tool in emcmake em++ cmake ninja node; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing (make web installs it)" >&2; exit 1; }
done

flags=""
[ "$LTO" = "1" ] && flags="-flto"

# On a fresh clone there is no build folder yet, and the configure log sits beside it.
mkdir -p "$BUILD"

emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELEASE="$OPT -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$OPT -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$OPT" >"$BUILD.configure.log" 2>&1 \
  || { cat "$BUILD.configure.log" >&2; exit 1; }
cmake --build "$BUILD" -j "$JOBS" --target heatwave engine_tests

site="$BUILD/site"
rm -rf "$site"
mkdir -p "$site"
cp web/index.html "$site/index.html"
for part in js wasm data; do
  cp "$BUILD/app/heatwave.$part" "$site/heatwave.$part"
done

# What a visitor downloads, compressed as a web server would send it, against the budget
# of 1.55 MB: first what the packed data is made of (the atlas pages, the fonts, the
# content), then the site's files themselves.
BUDGET=1550000
gz() { gzip -9 -c "$1" | wc -c; }
echo "packed data (heatwave.data), gzipped:"
for f in assets/sprites/atlas* assets/fonts/*.otf; do
  printf '  %-36s %9d\n' "$f" "$(gz "$f")"
done
printf '  %-36s %9d\n' "content/*.json" "$(cat content/*.json | gzip -9 | wc -c)"
echo "site, gzipped:"
total=0
while IFS= read -r f; do
  raw=$(wc -c <"$f")
  packed=$(gz "$f")
  total=$((total + packed))
  printf '  %-16s %9d bytes, %9d gzipped\n' "${f#"$site"/}" "$raw" "$packed"
done < <(find "$site" -type f | sort)
printf '  %-16s %9s        %9d gzipped of %d (%d%%)\n' "total" "" "$total" "$BUDGET" $((total * 100 / BUDGET))
echo "site: $site"
if [ "$total" -gt "$BUDGET" ]; then
  echo "build.sh: the download is $total bytes gzipped, over its budget of $BUDGET" >&2
  echo "          (tools/assets/make_atlas.py budgets the pictures, which are most of it)" >&2
  exit 1
fi
python3 tools/web/pack_site.py "$site"
