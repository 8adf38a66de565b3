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
    xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --screenshot "$name-$subject.png" --script "scripts/$script" "$@" >/dev/null
}
for subject in main map card feed faint ending sleep; do
    case $subject in faint|ending|sleep) l=$subject.txt p=$subject.txt ;; *) l=$subject-l.txt p=$subject-p.txt ;; esac
    shot 1920x1080 "$subject" "$l" --size 1920x1080
    shot 1440x900 "$subject" "$l" --size 1440x900
    shot 1024x768 "$subject" "$l" --size 1024x768
    shot 1080x2340 "$subject" "$p" --device phone
    shot 390x844at3 "$subject" "$p" --device phone --size 390x844 --pixel-ratio 3
done
# The README's two pictures.
shot landscape readme readme-l.txt --size 1920x1080 && mv landscape-readme.png landscape.png
shot portrait readme readme-p.txt --device phone && mv portrait-readme.png portrait.png
