#!/usr/bin/env bash
# tools/sim/unbalanced-content.sh OUT — writes to OUT a copy of content/ thrown out of
# balance on purpose, so that `make balance CONTENT=OUT` shows the check failing and
# naming the target: the kitchen shift pays three times as much (¥270 for four hours),
# which brings the air conditioner into a sensible player's second week.
#
# OUT must not exist yet, or be a folder this script wrote before (it is replaced).
set -euo pipefail
out=${1:?usage: tools/sim/unbalanced-content.sh OUT}
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -e "$out" ] && [ ! -f "$out/.unbalanced" ]; then
  echo "unbalanced-content: $out exists and was not written by this script; choose another folder" >&2
  exit 2
fi
rm -rf -- "$out"
mkdir -p -- "$out"
cp -R -- "$root/content/." "$out/"
touch -- "$out/.unbalanced"
python3 - "$out/actions.json" <<'PY'
import json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    actions = json.load(f)
for a in actions["actions"]:
    if a["id"] == "KitchenShift":
        a["change"]["Money"] *= 3
        a["_why"] = "Unbalanced on purpose (tools/sim/unbalanced-content.sh): three times the pay."
with open(path, "w", encoding="utf-8") as f:
    json.dump(actions, f, ensure_ascii=False, indent=2)
PY
echo "unbalanced content in $out: KitchenShift pays ¥$(python3 -c "import json,sys; print(-[a for a in json.load(open(sys.argv[1]))['actions'] if a['id']=='KitchenShift'][0]['change']['Money'])" "$out/actions.json")"
