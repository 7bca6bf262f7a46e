#!/usr/bin/env bash
# Builds everything and runs every test, headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" -DQV_WERROR=ON
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
