#!/usr/bin/env bash
# Runs the built fuzzers of build/fuzz, FUZZ_SECONDS each, up to FUZZ_JOBS at once (one per
# core by default): each still has a core of its own for its whole time, so a run finds
# what a run one after another would, in a third of the time on three cores.
#
#   tools/fuzz/run.sh NAME...      (make fuzz builds them and passes the flags below)
#
# FUZZ_FLAGS go to every fuzzer, FUZZ_SAVE_FLAGS to fuzz_save only. Each fuzzer's output is
# kept in build/fuzz/NAME.log, its end shown when it ends (all of it when it failed); the run fails when any fuzzer failed
# (a finding: its input is in build/fuzz/NAME-*).
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
read -r -a flags <<<"${FUZZ_FLAGS:-}"
read -r -a save_flags <<<"${FUZZ_SAVE_FLAGS:-}"

run_one() {
  local f="$1" name="${1#fuzz_}" extra=()
  [ "$f" = fuzz_save ] && extra=("${save_flags[@]}")
  mkdir -p "build/fuzz/corpus-$name"
  "build/fuzz/fuzz/$f" -max_total_time="$seconds" "${flags[@]}" "${extra[@]}" \
    -artifact_prefix="build/fuzz/$f-" "build/fuzz/corpus-$name" "fuzz/corpus/$name" >"build/fuzz/$f.log" 2>&1
}

declare -A pid_of=()
failed=()
finish() {
  local f="$1"
  if wait "${pid_of[$f]}"; then
    echo "== $f for $seconds s: ok"
    tail -n 30 "build/fuzz/$f.log"
  else
    echo "== $f for $seconds s: FAILED"
    cat "build/fuzz/$f.log"
    failed+=("$f")
  fi
  unset "pid_of[$f]"
}

order=()
for f in "$@"; do
  # A free core first: wait for the oldest still running.
  while [ "${#pid_of[@]}" -ge "$jobs" ]; do
    finish "${order[0]}"
    order=("${order[@]:1}")
  done
  run_one "$f" &
  pid_of[$f]=$!
  order+=("$f")
done
for f in "${order[@]}"; do finish "$f"; done

if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (the whole output is in build/fuzz/NAME.log)" >&2
  exit 1
fi
