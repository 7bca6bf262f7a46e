#!/usr/bin/env bash
# Builds the programs and the tests (the benchmarks are built apart: scripts/build.sh
# qv_bench) and runs every test, headless.
#   QV_JOBS=N  parallel jobs for the build and the tests (default: the number of CPUs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
