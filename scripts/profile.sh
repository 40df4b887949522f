#!/usr/bin/env bash
# Prints the frame-time table of the eleven levels' whole-turn driver scripts: per level the
# median, 95th percentile and maximum of a frame (step and render, in ms), drawn only where
# changed and drawn whole (--full-redraw), played one after the other in the same run.
# With RUNS above 1, each level is played that many times each way (alternating) and every
# figure is the median of its runs: steadier on a busy machine.
# Usage: scripts/profile.sh [WxH] [build dir] [RUNS]   (default 1080x1920, build, 1)
set -euo pipefail
cd "$(dirname "$0")/.."
screen=${1:-1080x1920}
bin=${2:-build}/sushi
runs=${3:-1}
scripts=(level01_turn level02_turn level03_turn level04_turn level05_turn level06_turn level07_turn level08_turn
         level09_turn level10_turn level11_turn)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# "median p95 max frames" of the frame line of one profiled run.
figures() {
    rm -rf "$tmp/data" && mkdir -p "$tmp/data"
    "$bin" --headless --screen "$screen" --data-dir "$tmp/data" --script "tests/scripts/$1.txt" --profile $2 \
        >"$tmp/out" 2>/dev/null || { echo "FAILED - - -"; return; }
    awk '/^profile frames=/ { split($2, f, "="); n = f[2] }
         /^profile frame / { for (i = 3; i <= 5; ++i) { split($i, v, "="); o[i] = v[2] } }
         END { printf "%s %s %s %s", o[3], o[4], o[5], n }' "$tmp/out"
}

# The median, column by column, of the lines of "median p95 max frames" on stdin.
medians() {
    awk '{ for (i = 1; i <= 4; ++i) v[i, NR] = $i } END {
             for (i = 1; i <= 4; ++i) {
                 for (a = 1; a <= NR; ++a) c[a] = v[i, a]
                 for (a = 1; a <= NR; ++a) for (b = a + 1; b <= NR; ++b) if (c[b] + 0 < c[a] + 0) { t = c[a]; c[a] = c[b]; c[b] = t }
                 printf "%s%s", c[int((NR + 1) / 2)], i < 4 ? " " : "\n"
             } }'
}

printf "screen %s, frame = step + render, ms, median of %s run(s)\n" "$screen" "$runs"
printf "%-6s %7s | %8s %8s %8s | %8s %8s %8s | %7s\n" level frames median p95 max "full med" "full p95" "full max" speedup
for i in "${!scripts[@]}"; do
    : >"$tmp/ours"
    : >"$tmp/whole"
    for ((r = 0; r < runs; ++r)); do
        echo "$(figures "${scripts[$i]}" "")" >>"$tmp/ours"
        echo "$(figures "${scripts[$i]}" --full-redraw)" >>"$tmp/whole"
    done
    read -r med p95 max n <<<"$(medians <"$tmp/ours")"
    read -r fmed fp95 fmax _ <<<"$(medians <"$tmp/whole")"
    speed=$(awk -v a="$fmed" -v b="$med" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }')
    printf "%-6s %7s | %8s %8s %8s | %8s %8s %8s | %7s\n" "$(printf %02d $((i + 1)))" "$n" "$med" "$p95" "$max" \
        "$fmed" "$fp95" "$fmax" "$speed"
done
