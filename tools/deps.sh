#!/usr/bin/env bash
# Makes sure the Debian packages a make goal needs are installed.
#   tools/deps.sh build|test|bench|web|assets|fuzz
# As root it installs what is missing (apt-get update once, then apt-get install -y);
# otherwise it prints the one apt-get line needed and fails.
set -euo pipefail

# The game alone (make run, make release): the release preset leaves the tests and the
# benchmarks out when their libraries are missing.
build=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libstb-dev
       libglfw3-dev libgles-dev libegl-dev libopenal-dev libgl1-mesa-dri)
bench=("${build[@]}" libbenchmark-dev)
# The dev preset builds the tests and the benchmarks; the window tests run under Xvfb.
test=("${build[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth)
# The web build compiles GoogleTest from Debian's sources for the engine tests under node.
web=(emscripten node-acorn nodejs chromium python3 brotli googletest)
# libFuzzer and the sanitizers' runtimes are in libclang-rt-14-dev, which clang only
# recommends; llvm brings llvm-symbolizer, without which a finding's stack has no names.
fuzz=(cmake ninja-build clang libclang-rt-14-dev llvm pkg-config libsqlite3-dev nlohmann-json3-dev libstb-dev)
assets=(python3 python3-fonttools python3-pil fonts-noto-cjk fonts-noto-color-emoji zopfli)

case "${1:-build}" in
  build) want=("${build[@]}") ;;
  test) want=("${test[@]}") ;;
  bench) want=("${bench[@]}") ;;
  web) want=("${build[@]}" "${web[@]}") ;;
  assets) want=("${assets[@]}") ;;
  fuzz) want=("${fuzz[@]}") ;;
  *) echo "usage: $0 build|test|bench|web|assets|fuzz" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm often comes from npm itself rather than from Debian; Debian's would conflict with it.
if [ "${1:-build}" = web ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
