#!/usr/bin/env bash
# The Debian package as a player gets it: unpacked the way dpkg lays it out, into a
# scratch root (dpkg -x: no root rights needed, nothing of this machine touched), then the
# installed program is played from there, headless. It must find its content, sprites and
# fonts under the scratch root's /usr/share/heatwave, also when started through PATH and
# when the whole prefix is moved elsewhere, and must not know where it was built.
#
#   tools/package/test.sh [PACKAGE.deb]     (make package-test builds the package first)
set -euo pipefail
cd "$(dirname "$0")/../.."
source_tree="$(pwd)"

deb="${1:-$(ls -t build/package/package/heatwave_*.deb 2>/dev/null | head -n 1)}"
[ -n "$deb" ] && [ -f "$deb" ] || { echo "package test: no package; run make package" >&2; exit 1; }

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "package test: FAIL: $*" >&2; failures=$((failures + 1)); }

dpkg -x "$deb" "$root"
echo "== $deb ($(wc -c <"$deb") bytes)"
dpkg-deb -f "$deb" Package Version Architecture Depends | sed 's/^/   /'

for path in usr/bin/heatwave \
            usr/share/heatwave/content/actions.json \
            usr/share/heatwave/assets/sprites/atlas.json \
            usr/share/heatwave/assets/fonts/NotoSansSC-Regular.otf \
            usr/share/heatwave/assets/fonts/OFL.txt \
            usr/share/applications/heatwave.desktop \
            usr/share/icons/hicolor/48x48/apps/heatwave.png \
            usr/share/icons/hicolor/256x256/apps/heatwave.png \
            usr/share/icons/hicolor/512x512/apps/heatwave.png \
            usr/share/doc/heatwave/copyright; do
  [ -e "$root/$path" ] || fail "the package has no /$path"
done
grep -q "SIL Open Font License" "$root/usr/share/doc/heatwave/copyright" || fail "copyright lacks the fonts' licence"
grep -q '^Exec=heatwave$' "$root/usr/share/applications/heatwave.desktop" || fail "the menu entry does not start heatwave"

# A path of the build machine in the program would let it run on the source tree's files
# and hide a broken installed lookup.
if grep -qF "$source_tree" "$root/usr/bin/heatwave"; then
  fail "the installed program has the source tree's path $source_tree compiled in"
fi

# Plays the installed program with a clean environment from a folder outside the source
# tree; $1 is the program, as it is started. The saves go to the scratch home. A new
# game opens with its introduction over the phone, which is skipped first.
play() {
  local program="$1" bin="$2"
  mkdir -p "$root/home" "$root/cwd"
  (cd "$root/cwd" && env -i HOME="$root/home" PATH="$bin:/usr/bin:/bin" "$program" --headless --seed 3 \
     2>"$root/stderr" <<'COMMANDS'
frames 2
state
tap Intro/SkipButton
tap Phone/Screen/Apps/WeatherButton
seconds 1
state
COMMANDS
  ) >"$root/stdout" || fail "$program exited with $?"
  local first second
  first="$(sed -n 2p "$root/stdout")"
  second="$(sed -n 6p "$root/stdout")"
  case "$first" in *'"scene":"GameScene"'*) ;; *) fail "$program: no game scene: ${first:0:200}" ;; esac
  case "$second" in *'"page":"'*) ;; *) fail "$program: a tap on the weather app opened no page" ;; esac
  # Without its data the game still starts (a built-in room, no text), and says so here.
  if grep -Eiq "cannot be read|not loaded|no sprite" "$root/stderr"; then
    fail "$program complained: $(head -c 400 "$root/stderr")"
  fi
}

echo "== the installed program, by its path"
play "$root/usr/bin/heatwave" "$root/usr/bin"
echo "== started through PATH, as the menu entry does"
play heatwave "$root/usr/bin"
echo "== the whole prefix moved elsewhere"
mkdir -p "$root/opt"
mv "$root/usr" "$root/opt/heatwave"
play "$root/opt/heatwave/bin/heatwave" "$root/opt/heatwave/bin"

if [ "$failures" -ne 0 ]; then
  echo "package test: $failures failure(s)" >&2
  exit 1
fi
echo "package test: ok"
