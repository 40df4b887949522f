#!/usr/bin/env bash
# Installs what is missing, checks the code style, builds, and runs every test; then once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, with a short random-play soak. The tests
# start private X servers (Xvfb) for the window: among them a short script played in the
# window, so that the window's pacing runs under the sanitizers too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Before the build: every tracked C++ file as clang-format writes it (.clang-format), and no
# merge left its conflict markers in a tracked file.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
if git grep -nE '^(<<<<<<<|>>>>>>>)( |$)|^=======$' -- . ':!*.png'; then
  echo "test: conflict markers left by a merge (above)" >&2
  exit 1
fi
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
if [ "${SUSHI_SKIP_SANITIZE:-0}" != "1" ]; then
  bash scripts/build.sh build-asan -DSUSHI_SANITIZE=ON -DSUSHI_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/../tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
  bash scripts/soak.sh 200000
fi
