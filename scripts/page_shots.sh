#!/usr/bin/env bash
# Screenshots of every whole-turn driver script, in English and in Chinese:
#   scripts/page_shots.sh [--every] [--only NAME] OUTDIR [SCREEN ...]
# (default screens 540x960 540x1200 960x960). Each script is played with a `shot` before the
# first gesture after every wait (every page as the player finds it); with --every before
# every gesture (each tap of a run, each finger move). --only NAME shoots only the scripts
# whose name contains NAME (level04, restaurant). The files are
# OUTDIR/<script>_<language>_<screen>_<line>.png. Needs build/sushi.
set -euo pipefail
cd "$(dirname "$0")/.."
every=0
only=
while [ $# -gt 0 ]; do
  case $1 in
    --every) every=1; shift ;;
    --only) only=${2:?--only needs a name}; shift 2 ;;
    *) break ;;
  esac
done
out=${1:?usage: scripts/page_shots.sh [--every] [--only NAME] OUTDIR [SCREEN ...]}
shift
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(540x960 540x1200 960x960)
mkdir -p "$out"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for script in tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  [[ -z $only || $name == *"$only"* ]] || continue
  for lang in en zh-CN; do
    for screen in "${screens[@]}"; do
      prefix="$out/${name}_${lang}_${screen}"
      awk -v p="$prefix" -v every="$every" '
        /^(tap|drag|swipe|press|release|moves|move) / { if (waited || every) print "shot " p "_" sprintf("%04d", NR) ".png"; waited = 0 }
        /^(until|seconds|frames) / { waited = 1 }
        { print }' "$script" > "$tmp/$name.txt"
      build/sushi --headless --script "$tmp/$name.txt" --screen "$screen" --language "$lang" \
        $( [[ $name == ads_* ]] && echo --manufacturer Android ) --data-dir "$tmp/data_$name" > "$tmp/$name.log" 2>&1 || echo "$name ($lang, $screen): script failed, see its trace" >&2
      rm -rf "$tmp/data_$name"
    done
  done
done
echo "shots in $out"
