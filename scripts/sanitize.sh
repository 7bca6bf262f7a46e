#!/usr/bin/env bash
# Builds the programs and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ and runs the whole suite there. Leaks that Qt and fontconfig keep
# on purpose until the process ends are listed in scripts/lsan-suppressions.txt; nothing
# of ours is. Extra arguments go to the CMake configuration.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-debian.sh"
jobs="${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"  # QV_JOBS limits it on a shared machine
build="$root/build-sanitize"
sanitizers="-fsanitize=address,undefined"
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# Every step runs, whatever the one before it found; the script fails at the end when any
# step failed, naming them.
failed=()
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -LE 'smoke|x11|wayland' || failed+=("the tests")
# The smoke tests and the tests labelled x11 run on a real X server, and those labelled
# wayland on a Wayland desktop, some on its X server, where libxkbcommon-x11 hands strndup a
# buffer with no NUL inside its length, which strndup allows; strict string checks read past
# it, so those tests run without them.
ASAN_OPTIONS="${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0}" \
  ctest --output-on-failure -L 'smoke|x11|wayland' || failed+=("the tests on an X server or a Wayland desktop")
if [ "${#failed[@]}" -gt 0 ]; then
  echo "sanitize.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "sanitize.sh: every step passed"
