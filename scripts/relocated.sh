#!/usr/bin/env bash
# The program folder is the program: a copy of it, anywhere, starts without the build folder.
#   relocated.sh PROGRAM_FOLDER DEMO_HOST SHIPPED_DATA BUILD_FOLDER READELF
# PROGRAM_FOLDER is a built program folder (the tests' copy), DEMO_HOST a built demo host,
# SHIPPED_DATA the data folder of the sources, BUILD_FOLDER the build folder they came from,
# READELF the readelf of the tool chain.
# Checks:
#   - no executable or shared object of the folder searches for libraries inside the build
#     folder (RUNPATH or RPATH): every entry is relative to the file's own folder ($ORIGIN)
#     or lies outside the build;
#   - Quorvane and Lexovia, started from a copy of the folder in a temporary folder (Qt's
#     offscreen platform, each ending itself once its window is shown), load Rotavex from
#     the copy and end well. Where the system lets a user make a mount namespace (unshare),
#     the build folder is hidden from them while they run, as if it had been removed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program_dir="$(cd "$1" && pwd)"
demo_host="$(cd "$2" && pwd)"
shipped="$(cd "$3" && pwd)"
build="$(cd "$4" && pwd -P)"
readelf="$5"

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-relocated.XXXXXX")"
# Nothing started from the copy outlives the script: a process whose executable lies in the
# copy is killed by its id when the script ends, however it ends (unless it has ended
# meanwhile, and its id gone to another process).
# shellcheck source=scripts/programs-in.sh
. "$here/programs-in.sh"
cleanup() {
  local p since
  while read -r p since; do
    signal_same KILL "$p" "$since"
  done < <(programs_in "$work")
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# --- what the files ask of the loader -------------------------------------------------------
elves=0
for f in "$program_dir"/*; do
  [ -f "$f" ] && [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = "177ELF" ] || continue
  elves=$((elves + 1))
  paths="$("$readelf" -d "$f" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p' | tr ':' '\n')"
  while IFS= read -r p; do
    [ -n "$p" ] || continue
    case "$p" in
      '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) continue ;;
    esac
    resolved="$(realpath -m "$p")"
    case "$resolved/" in
      "$build/"*) fail "$(basename "$f") looks for libraries in the build folder: $p" ;;
    esac
  done <<<"$paths"
done
[ "$elves" -ge 3 ] || fail "expected Quorvane, Lexovia and librotavex.so in $program_dir, found $elves executable files"

# --- the copy -------------------------------------------------------------------------------
cp -a "$program_dir" "$work/program"
cp -a "$demo_host" "$work/CC2"
"$here/demo-prefix.sh" "$work/wineprefix" "$work/CC2"
# An installation past its first run (which would greet the user and start the help viewer),
# the CC2 set to show, the pool area blank.
sed -e 's/^Virgin=1\r\?$/Virgin=0\r/' "$shipped/Quorvane.ini" >"$work/program/Quorvane.ini"
grep -q '^Virgin=0' "$work/program/Quorvane.ini" || fail "the shipped settings have no [MAIN] Virgin=1 to settle"
printf '[STARTUP]\r\nSetOpt=0\r\nPoolOpt=52\r\nPoolFile=Blank\r\n' >>"$work/program/Quorvane.ini"
rm -rf "$work/program/Log"
case "$work/" in
  "$build/"*) fail "the temporary folder $work lies inside the build folder; set TMPDIR elsewhere" ;;
esac

# The programs' temporary files (Lexovia's single-viewer socket among them) in the copy's
# own folder: a viewer started here never meets, nor closes, a viewer of the user or of
# another test.
export WINEPREFIX="$work/wineprefix" QT_QPA_PLATFORM=offscreen HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset LD_LIBRARY_PATH

# Runs a command with the build folder hidden behind an empty one, where that can be done.
hide=0
if unshare --user --map-root-user --mount -- sh -c 'mount -t tmpfs none "$0" && [ -z "$(ls -A "$0")" ]' "$build" 2>/dev/null; then
  hide=1
fi
without_build() {
  if [ "$hide" = 1 ]; then
    unshare --user --map-root-user --mount -- sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$build" "$@"
  else
    "$@"
  fi
}
if [ "$hide" = 1 ]; then
  echo "The build folder $build is hidden from the programs while they run."
else
  echo "No mount namespace here: the build folder stays in place; the loader's own trace says where Rotavex came from."
fi

# start NAME ARGS...: starts the copy's program, its loader's trace in $work/NAME.ld.*; fails
# unless it ends with status 0 having loaded Rotavex from the copy.
start() {
  local name="$1"
  shift
  local status=0
  # A program that has not ended within two minutes will not: it is killed.
  without_build timeout -s KILL 120 env LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$name.ld" "$work/program/$name" "$@" \
    >"$work/$name.out" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- its output:"
    cat "$work/$name.out"
    fail "$name, started from the copy, ended with status $status"
  fi
  grep -qF "calling init: $work/program/librotavex.so" "$work/$name".ld.* ||
    fail "$name did not load Rotavex from the copy: $(grep -h 'librotavex' "$work/$name".ld.* | head -n 5)"
}

QUORVANE_QUIT_WHEN_SHOWN=1 start Quorvane
shown="$(grep '^shown ' "$work/Quorvane.out" || true)"
case "$shown" in
  *" set=0 "*) ;;
  *) fail "Quorvane did not show the demo host's CC2 set: $(cat "$work/Quorvane.out")" ;;
esac
echo "Quorvane from the copy: $shown"

# Lexovia with the help line of Quorvane's F1, ending once its topic list is shown.
QV_BENCH_QUIT_WHEN_SHOWN=1 start Lexovia 'XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~@REL~@'
echo "Lexovia from the copy: ended well"
echo "PASS: the programs start from a copy of the program folder, Rotavex loaded from the copy"
