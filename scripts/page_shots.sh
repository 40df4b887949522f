#!/usr/bin/env bash
# Screenshots of every waiting page of every whole-turn driver script, in English and in
# Chinese: scripts/page_shots.sh OUTDIR [SCREEN ...] (default screens 540x960 540x1200 960x960).
# Each script is played with a `shot` before the first gesture after every wait; the files
# are OUTDIR/<script>_<language>_<screen>_<line>.png. Needs build/sushi.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/page_shots.sh OUTDIR [SCREEN ...]}
shift
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(540x960 540x1200 960x960)
mkdir -p "$out"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for script in tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  for lang in en zh-CN; do
    for screen in "${screens[@]}"; do
      prefix="$out/${name}_${lang}_${screen}"
      awk -v p="$prefix" '
        /^(tap|drag|swipe|press|moves|move) / { if (waited) print "shot " p "_" NR ".png"; waited = 0 }
        /^(until|seconds|frames) / { waited = 1 }
        { print }' "$script" > "$tmp/$name.txt"
      build/sushi --headless --script "$tmp/$name.txt" --screen "$screen" --language "$lang" \
        $( [[ $name == ads_* ]] && echo --manufacturer Android ) --data-dir "$tmp/data_$name" > "$tmp/$name.log" 2>&1 || echo "$name ($lang, $screen): script failed, see its trace" >&2
      rm -rf "$tmp/data_$name"
    done
  done
done
echo "shots in $out"
