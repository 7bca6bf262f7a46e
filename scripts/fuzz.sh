#!/usr/bin/env bash
# Builds one libFuzzer target in build-fuzz/ (clang, AddressSanitizer, UBSan) and runs it on
# a corpus folder of its own, build-fuzz/corpus-<target>, which takes the inputs it finds;
# the rest of the arguments go to the target: libFuzzer's flags (starting with "-") and seed
# folders, which are only read. See fuzz/README for each target's seeds.
#   scripts/fuzz.sh fuzz_menufile -max_total_time=600 -max_len=16384 fuzz/seeds/menufile
#   QV_JOBS=N  parallel jobs for the build (default: the number of CPUs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh TARGET [libFuzzer flags] [seed folders]" >&2
  exit 2
fi
target="$1"
shift
"$root/scripts/setup-debian.sh"
"$root/scripts/setup-debian.sh" "$root/scripts/fuzz-packages.txt"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
    -DQV_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" -j "$jobs" --target "$target"
corpus="$build/corpus-$target"
mkdir -p "$corpus"
flags=()
seeds=()
for a in "$@"; do
  case "$a" in
    -*) flags+=("$a") ;;
    *) seeds+=("$a") ;;
  esac
done
# Seed folders are named from the repository folder; the first folder is the one written.
cd "$root"
exec "$build/fuzz/$target" "${flags[@]}" "$corpus" "${seeds[@]}"
