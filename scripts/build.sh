#!/usr/bin/env bash
# Configures build/ and builds the given targets there (every target when none is given);
# the program folder is build/program.
#   QV_JOBS=N  parallel jobs (default: the number of CPUs)
# Both README commands build here with the same configuration, the one developers use
# (RelWithDebInfo, warnings as errors), so neither compiles again what the other built.
# Another configuration of build/ (say QV_PCH=OFF) stays until it is changed by hand.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-debian.sh"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
build="$root/build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # Ninja starts each step in a fraction of make's time; a folder keeps the generator it
  # was configured with.
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=ON >/dev/null
fi
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$build" -j "$jobs" "${targets[@]}"
