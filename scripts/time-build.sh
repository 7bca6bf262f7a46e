#!/usr/bin/env bash
# Times a clean build of each README command, as a newcomer meets them, in a fresh copy of
# the sources and a fresh build folder (build/ is never touched):
#   run    the build part of scripts/run.sh (the program starts no window here)
#   test   scripts/test.sh: its build plus the whole test run
#   both   run's build, then test.sh in the same folder: what test.sh adds after run.sh
# For each: wall time, CPU time (user+sys of every process the command waited for) and the
# load average before and after. Other builds on a shared machine stretch the wall time;
# the CPU time hardly moves, so compare that.
#
#   scripts/time-build.sh [-j N] [-r REVISION] [-k] [run|test|both ...]
#     -j N         parallel jobs (default: nproc)
#     -r REVISION  the commit to measure (default: HEAD; the working tree is not used)
#     -k           keep the copy and its build folder (printed), else removed at the end
# ccache is switched off for the timed commands: a warm shared cache would time the cache.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
rev=HEAD
keep=0
status=0
while getopts "j:r:k" opt; do
  case "$opt" in
    j) jobs="$OPTARG" ;;
    r) rev="$OPTARG" ;;
    k) keep=1 ;;
    *) sed -n '2,16p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
commands=("$@")
[ ${#commands[@]} -eq 0 ] && commands=(run test)
for c in "${commands[@]}"; do
  case "$c" in run | test | both) ;; *) echo "Unknown command '$c' (run, test or both)" >&2; exit 2 ;; esac
done

commit="$(git -C "$root" rev-parse --verify "$rev^{commit}")"
work="$(mktemp -d "${TMPDIR:-/tmp}/qv-time-build.XXXXXX")"
cleanup() { [ "$keep" = 1 ] && echo "Kept: $work" || rm -rf "$work"; }
trap cleanup EXIT

export CCACHE_DISABLE=1
export QT_QPA_PLATFORM=offscreen
TIMEFORMAT='%R %U %S'

load() { cut -d' ' -f1-3 /proc/loadavg; }

# A fresh copy of the sources at the revision for every measurement, so nothing carries over.
fresh_tree() {
  local dir="$work/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  git -C "$root" archive "$commit" | tar -x -C "$dir"
  echo "$dir"
}

# The steps of each command in the tree. Trees whose scripts take QV_JOBS and
# run.sh --build-only run them as they are; older trees (whose scripts always used nproc
# jobs) run the same cmake steps their scripts ran.
run_build() {
  local tree="$1"
  if grep -q 'QV_JOBS' "$tree/scripts/build.sh" 2>/dev/null; then
    QV_JOBS="$jobs" "$tree/scripts/run.sh" --build-only
  else
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$tree/build" -j "$jobs"
  fi
}
run_tests() {
  local tree="$1"
  if grep -q 'QV_JOBS' "$tree/scripts/build.sh" 2>/dev/null; then
    QV_JOBS="$jobs" "$tree/scripts/test.sh"
  else
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=ON >/dev/null
    cmake --build "$tree/build" -j "$jobs"
    (cd "$tree/build" && ctest --output-on-failure -j "$jobs")
  fi
}

# time_step <label> <log> <function> <tree>: one timed step, its figures on one line.
time_step() {
  local label="$1" log="$2" fn="$3" tree="$4" before after t rc=0
  before="$(load)"
  { t="$( { time "$fn" "$tree" >"$log" 2>&1; } 2>&1)"; } || rc=$?
  after="$(load)"
  read -r wall user sys <<<"$(tail -n 1 <<<"$t")"
  awk -v l="$label" -v j="$jobs" -v w="$wall" -v u="$user" -v s="$sys" -v b="$before" -v a="$after" \
    'BEGIN { printf "%-20s -j%-2s wall %7.1f s  cpu %7.1f s (user %7.1f, sys %6.1f)  load %s -> %s\n", l, j, w, u + s, u, s, b, a }'
  if [ "$rc" -ne 0 ]; then
    # The figures stand, but say so: a failed build stops early and looks fast.
    echo "$label: FAILED (exit $rc); the log is kept: $log" >&2
    tail -n 20 "$log" >&2
    keep=1
    status=1
  fi
}

echo "Revision $(git -C "$root" log -1 --format='%h %s' "$commit"), $(nproc) CPUs, -j$jobs"
for c in "${commands[@]}"; do
  tree="$(fresh_tree "$c")"
  case "$c" in
    run) time_step "run.sh build" "$work/$c.log" run_build "$tree" ;;
    test) time_step "test.sh build+tests" "$work/$c.log" run_tests "$tree" ;;
    both)
      time_step "run.sh build" "$work/$c-run.log" run_build "$tree"
      time_step "then test.sh" "$work/$c-test.log" run_tests "$tree"
      ;;
  esac
  [ "$keep" = 1 ] || rm -rf "$tree"
done
exit "$status"
