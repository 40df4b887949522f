#!/usr/bin/env bash
# Configures and builds into build/ (or $1 with extra CMake arguments after it).
# SUSHI_JOBS sets the number of parallel compile jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "${SUSHI_JOBS:-$(nproc)}"
