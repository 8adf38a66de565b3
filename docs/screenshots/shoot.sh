#!/bin/sh
# Takes the screenshots in this folder with the release build:
#   docs/screenshots/shoot.sh   (from the repository's root, after make release)
# Each is <shape>-<subject>.png; the driver scripts in scripts/ play up to the moment.
set -e
cd "$(dirname "$0")"
game=../../build/release/app/heatwave
shot() {  # shape subject script args...
    name=$1 subject=$2 script=$3
    shift 3
    # A store of its own for each: a script that sleeps in bed writes the autosave, which
    # the next one would otherwise load instead of starting a new game.
    data=$(mktemp -d)
    HEATWAVE_DATA_DIR=$data xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --screenshot "$name-$subject.png" --script "scripts/$script" "$@" >/dev/null
    rm -rf "$data"
}
for subject in main map card feed faint ending sleep; do
    case $subject in faint|ending|sleep) l=$subject.txt p=$subject.txt ;; *) l=$subject-l.txt p=$subject-p.txt ;; esac
    shot 1920x1080 "$subject" "$l" --size 1920x1080
    shot 1440x900 "$subject" "$l" --size 1440x900
    shot 1024x768 "$subject" "$l" --size 1024x768
    shot 1080x2340 "$subject" "$p" --device phone
    shot 390x844at3 "$subject" "$p" --device phone --size 390x844 --pixel-ratio 3
done
# The month in review on the ending screen, after a worked week and four faints; and the
# air conditioner's ending after a month's work, on the phone.
for size in 1920x1080 1440x900 1024x768; do shot "$size" ending-review ending-review-l.txt --size "$size"; done
shot 1080x2340 ending-review ending-review-p.txt --device phone
shot 1536x2048 ending-review ending-review-p.txt --device phone --size 1536x2048
shot 1080x2340 ending-review-safe-area ending-review-p.txt --device phone --safe-area 132,0,102,0
shot 1080x2340 ending-air-conditioner ending-air-conditioner-p.txt --device phone
# The README's two pictures.
shot landscape readme readme-l.txt --size 1920x1080 && mv landscape-readme.png landscape.png
shot portrait readme readme-p.txt --device phone && mv portrait-readme.png portrait.png
# The history page in the second week: the same worked week, stopped after the first faint.
for lp in l p; do
    head -n 1264 "scripts/ending-review-$lp.txt" > "scripts/.history-$lp.txt"
    printf 'frames 120 0.1\ntap Phone/Screen/Apps/HistoryButton\nframes 30\n' >> "scripts/.history-$lp.txt"
done
shot landscape history .history-l.txt --size 1920x1080
shot portrait history .history-p.txt --device phone
rm -f scripts/.history-l.txt scripts/.history-p.txt
