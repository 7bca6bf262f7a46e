#!/usr/bin/env bash
# The built Quorvane's first start on a host folder it may not write into, as a user meets
# one: the host folder (or only its icons folder) mounted read-only in a mount namespace of
# the program's own, the program on a virtual X server under a window manager, each box
# answered with Return as a user answers it.
#   readonlyhost.sh PROGRAM_FOLDER DEMO_HOST SHIPPED_DATA
# The arguments are those of smoke.sh: the tests' program folder and demo host
# (build/tests/fixtures/program and .../CC2, which no run touches) and the data folder of
# the sources. Each case runs on copies of its own.
# Checks, for each case: before the main window, one box (the one about the host) and no
# error report; after it, the first-run greeting; the log holds each failure's report and
# the box's words, and no "Continue program?"; nothing in the read-only part of the host
# changed, while a writable part got what the first run writes; the first run is done
# ([MAIN] Virgin=0); a second start on the same read-only host shows no box at all and
# ends by itself once its window is shown. Exits 77 (a skip) where a tool it needs is not
# installed or no read-only mount can be made (root, or a user namespace, is needed).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program_dir="$(cd "$1" && pwd)"
demo_host="$(cd "$2" && pwd)"
shipped="$(cd "$3" && pwd)"

skip() {
  echo "SKIP: $*"
  exit 77
}
failures=0
fail() {
  echo "FAIL: $case_name: $*"
  failures=$((failures + 1))
}

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb openbox wmctrl xdotool xprop unshare mount
[ -x "$program_dir/Quorvane" ] || { echo "FAIL: no program at $program_dir/Quorvane"; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-readonlyhost.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"

# A mount namespace of the program's own, in which a folder is read-only; the rest of the
# system sees no change. Root makes one directly, another user inside a user namespace.
if [ "$(id -u)" = 0 ]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --user --map-root-user --mount --propagation private)
fi
# "${read_only[@]}" FOLDER COMMAND...: runs the command with FOLDER mounted read-only over
# itself (the command takes the place of the namespace's shell, so it keeps its process id).
read_only=("${namespace[@]}" -- sh -c 'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" "$0" && exec "$@"')
mkdir -p "$work/probe"
"${read_only[@]}" "$work/probe" sh -c '! touch "$0/file" 2>/dev/null' "$work/probe" 2>/dev/null ||
  skip "no read-only mount can be made here (unshare or mount refused)"
[ -z "$(ls -A "$work/probe")" ] || skip "the read-only mount let a file be written"

start_x_session 1280x1024x24 || { echo "FAIL: $x_error"; exit 1; }

# The host as it was: every folder and file by name, every file by its hash.
state_of() {
  (
    cd "$1"
    find . -printf '%y %p\n' | LC_ALL=C sort
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum
  )
}

# The program's windows: id and title, one a line.
windows_of() { wmctrl -lp 2>/dev/null | awk -v pid="$1" '$3 == pid { id = $1; $1 = $2 = $3 = $4 = ""; sub(/^ +/, ""); print id " " $0 }'; }
# A window's first type ("_NET_WM_WINDOW_TYPE_DIALOG"): Qt gives a box the dialog type, with
# the normal one after it for window managers that know no dialogs, and the main window the
# normal type. Empty while the type cannot be read: a window the window manager lists may be
# gone by the time it is asked (the second start ends as soon as its window is shown).
type_of() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^_NET_WM_WINDOW_TYPE(ATOM) = \([A-Z_]*\).*/\1/p'; }
ended() { ! ps -o stat= -p "$1" | grep -qv '^Z'; }

# start DIR READ_ONLY_FOLDER QUIT_WHEN_SHOWN: one start of the case's program with the folder
# read-only. Every box is answered with Return and listed in $boxes as "before|TITLE" or
# "after|TITLE" (before or after the main window was shown). Without QUIT_WHEN_SHOWN the
# main window is closed once the greeting has been answered. The exit status is in $status.
start() {
  local dir="$1" folder="$2" quit="$3"
  boxes=()
  status=0
  (
    cd "$dir"
    export WINEPREFIX="$dir/wineprefix" TMPDIR="$dir/tmp"
    unset QUORVANE_QUIT_WHEN_SHOWN QV_BENCH_QUIT_WHEN_SHOWN
    [ "$quit" = 1 ] && export QUORVANE_QUIT_WHEN_SHOWN=1
    exec "${read_only[@]}" "$folder" env QT_QPA_PLATFORM=xcb "$dir/program/Quorvane"
  ) >>"$dir/program.out" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local -A answered=()
  local main="" greeted=0 tries=1200 id title
  while [ "$tries" -gt 0 ] && ! ended "$pid"; do
    tries=$((tries - 1))
    while read -r id title; do
      [ -n "$id" ] || continue
      [ "$title" != "Loading..." ] || continue
      [ -z "${answered[$id]:-}" ] || continue
      # A window is a box only when it says so; one whose type cannot be read yet is looked
      # at again in the next round.
      case "$(type_of "$id")" in
        _NET_WM_WINDOW_TYPE_DIALOG) ;;
        _NET_WM_WINDOW_TYPE_NORMAL)
          main="$id"
          continue
          ;;
        *) continue ;;
      esac
      answered[$id]=1
      boxes+=("$([ -n "$main" ] && echo after || echo before)|$title")
      [ -n "$main" ] && greeted=1
      sleep 0.3  # the box settles, as a user reads it
      xdotool windowactivate --sync "$id" key Return 2>/dev/null || xdotool key --window "$id" Return 2>/dev/null || true
    done < <(windows_of "$pid")
    if [ "$quit" != 1 ] && [ "$greeted" = 1 ] && [ -n "$main" ] && ! windows_of "$pid" | grep -qv "^$main "; then
      wmctrl -i -c "$main"
      greeted=2
    fi
    sleep 0.1
  done
  if ! ended "$pid"; then
    fail "the program still runs after two minutes; its windows: $(windows_of "$pid" | tr '\n' ';')"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  # The help viewer the greeting started goes with the start that started it.
  local p since
  while read -r p since; do
    signal_same TERM "$p" "$since"
  done < <(programs_in "$dir/program")
}

# run_case NAME FOLDER FILE...: the first start and a second one with FOLDER (below the host
# copy; empty for the whole host) read-only; each FILE (below the host copy) is one the first
# run still writes.
run_case() {
  case_name="$1"
  local sub="$2"
  shift 2
  local dir="$work/$case_name"
  mkdir -p "$dir/tmp"
  cp -a "$program_dir" "$dir/program"
  cp -a "$demo_host" "$dir/CC2"
  "$here/demo-prefix.sh" "$dir/wineprefix" "$dir/CC2" >/dev/null
  # A fresh installation on the demo host, as the run command makes one.
  cp "$shipped/Quorvane.ini" "$dir/program/Quorvane.ini"
  "$here/demo-settings.sh" "$dir/program/Quorvane.ini"
  rm -rf "$dir/program/Log"
  local folder="$dir/CC2${sub:+/$sub}"
  state_of "$folder" >"$dir/host.before"

  start "$dir" "$folder" 0
  echo "$case_name: first start: boxes: ${boxes[*]:-none}; status $status"
  [ "$status" -eq 0 ] || fail "the first start ended with status $status: $(cat "$dir/program.out")"
  local before=() after=() b
  for b in "${boxes[@]}"; do
    case "$b" in
      before\|*) before+=("${b#*|}") ;;
      after\|*) after+=("${b#*|}") ;;
    esac
  done
  [ "${#before[@]}" -eq 1 ] || fail "the start-up showed ${#before[@]} boxes before the window, not one: ${before[*]:-}"
  [ "${#after[@]}" -eq 1 ] || fail "the window showed ${#after[@]} boxes, not the greeting alone: ${after[*]:-}"
  case "${boxes[*]:-}" in
    *"Error Code"*) fail "an error report was shown: ${boxes[*]}" ;;
  esac
  local log
  log="$(find "$dir/program/Log" -name 'Quorvane*.Log' -print -quit 2>/dev/null)"
  if [ -z "$log" ]; then
    fail "no log"
    return
  fi
  local text failed_before="$failures"
  text="$(tr -d '\r' <"$log")"
  ! grep -q 'Continue program?' <<<"$text" || fail "the log holds an error report's question"
  grep -q '==Error Code \[70\]' <<<"$text" || fail "the log holds no report of the refused writes"
  grep -q "CC2's own files are unchanged." <<<"$text" || fail "the log does not hold the box's words"
  [ "$failures" -eq "$failed_before" ] || { echo "--- the log:"; echo "$text"; }
  state_of "$folder" >"$dir/host.after"
  diff -u "$dir/host.before" "$dir/host.after" >"$dir/host.diff" || fail "the read-only part changed: $(cat "$dir/host.diff")"
  for b in "$@"; do
    [ -s "$dir/CC2/$b" ] || fail "the writable part did not get $b"
  done
  grep -aq '^Virgin=0' "$dir/program/Quorvane.ini" || fail "the first run was not marked done"

  # The next start is an ordinary one: no box, and it ends once its window is shown.
  local size
  size="$(stat -c %s "$log")"
  start "$dir" "$folder" 1
  echo "$case_name: second start: boxes: ${boxes[*]:-none}; status $status"
  [ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$dir/program.out")"
  [ "${#boxes[@]}" -eq 0 ] || fail "the second start showed boxes: ${boxes[*]}"
  ! tail -c +"$((size + 1))" "$log" | grep -aq 'Error Code' || fail "the second start logged errors: $(tail -c +"$((size + 1))" "$log")"
  state_of "$folder" >"$dir/host.after"
  diff -u "$dir/host.before" "$dir/host.after" >"$dir/host.diff" || fail "the read-only part changed: $(cat "$dir/host.diff")"
}

run_case host ""
run_case icons Icons "QVN Backup/mnu/fcw32.mnu" "QVN Backup/Icons/Tower.bmp"

if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures check(s) failed"
  exit 1
fi
echo "PASS: a first start on a read-only host shows one box about it and no error report, writes nothing there, and is done"
