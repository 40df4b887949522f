#!/usr/bin/env bash
# Random play under AddressSanitizer and UndefinedBehaviorSanitizer:
#
#   bash scripts/soak.sh [EVENTS]        (default 1000000 pointer events)
#
# builds build-asan/ when needed, writes seeded random driver scripts (tests/soak/) of about
# SOAK_EVENTS_PER_RUN pointer events each until EVENTS are planned, and plays them headless
# in parallel (SOAK_JOBS at a time, default one per core), each on a fresh data folder and
# within SOAK_TIMEOUT seconds. A run fails when it exits other than 0, when a sanitizer
# reports, or when it runs out of time (a hang). Prints runs, events, failures and the wall
# time; keeps each failing script and its output in build-asan/soak-failures/ with the
# command that replays it. Exit code 0 when no run failed. SOAK_SEED moves the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
events=${1:-1000000}
per_run=${SOAK_EVENTS_PER_RUN:-5000}
jobs=${SOAK_JOBS:-$(nproc)}
first_seed=${SOAK_SEED:-1}
time_limit=${SOAK_TIMEOUT:-600}
for n in "$events" "$per_run" "$jobs" "$first_seed" "$time_limit"; do
  [[ "$n" =~ ^[0-9]+$ && "$n" -gt 0 ]] || { echo "soak: not a positive whole number: '$n'" >&2; exit 2; }
done

build=$root/build-asan
bash scripts/build.sh "$build" -DSUSHI_SANITIZE=ON -DSUSHI_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/sushi-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=$build/soak-failures
mkdir -p "$failures"

runs=$(( (events + per_run - 1) / per_run ))
export SOAK_BUILD=$build SOAK_WORK=$work SOAK_FAILURES=$failures SOAK_TIMEOUT_S=$time_limit
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1

# One run: seed and planned events in; "ok|fail EVENTS SEED REASON" out.
play_one() {
  local seed=$1 count=$2
  local script=$SOAK_WORK/$seed.txt out=$SOAK_WORK/$seed.out data=$SOAK_WORK/$seed.data
  "$SOAK_BUILD/sushi_soak_gen" "$seed" "$count" > "$script"
  local args done_events
  args=$(sed -n 's/^# args: //p' "$script")
  done_events=$(sed -n 's/^# events: //p' "$script")
  mkdir -p "$data"
  local code=0
  # shellcheck disable=SC2086
  timeout -k 10 "$SOAK_TIMEOUT_S" "$SOAK_BUILD/sushi" --headless --script "$script" --data-dir "$data" $args \
    > "$out" 2>&1 || code=$?
  local reason=""
  if [ "$code" = 124 ] || [ "$code" = 137 ]; then reason="no end within ${SOAK_TIMEOUT_S} s"
  elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer' "$out"; then reason="sanitizer report"
  elif [ "$code" != 0 ]; then reason="exit code $code"
  fi
  if [ -n "$reason" ]; then
    cp "$script" "$SOAK_FAILURES/seed-$seed.txt"
    cp "$out" "$SOAK_FAILURES/seed-$seed.out"
    echo "fail $done_events $seed $reason"
  else
    echo "ok $done_events $seed"
  fi
  rm -rf "$data" "$script" "$out"
}
export -f play_one

start=$(date +%s)
# Seed and planned events of each run; the last takes what is left.
for ((i = 0; i < runs; i++)); do
  left=$((events - i * per_run))
  echo "$((first_seed + i)) $((left < per_run ? left : per_run))"
done | xargs -P "$jobs" -L 1 bash -c 'play_one "$1" "$2"' _ > "$work/results"
wall=$(( $(date +%s) - start ))

total=$(awk '{s += $2} END {print s + 0}' "$work/results")
failed=$(grep -c '^fail' "$work/results" || true)
echo "soak: $runs runs, $total pointer events, $failed failed, ${wall} s wall time ($jobs at a time)"
if [ "$failed" -gt 0 ]; then
  while read -r _ _ seed reason; do
    args=$(sed -n 's/^# args: //p' "$failures/seed-$seed.txt")
    echo "  seed $seed: $reason; replay: $build/sushi --headless --script $failures/seed-$seed.txt --data-dir \$(mktemp -d) $args"
  done < <(grep '^fail' "$work/results")
  exit 1
fi
