#!/usr/bin/env bash
# The display going away under the built programs, as when the run command's virtual X
# server stops or a remote desktop drops: each program runs on its own Xvfb under a window
# manager, with its window shown and again with a box shown over it, and the X server is
# killed under it; Quorvane also while its start-up is under way: with a box of the start-up
# shown before its window, while it loads the remembered set and pool, and with the box
# that names a damaged picture library shown during that load.
#   displayloss.sh PROGRAM_FOLDER DEMO_HOST SHIPPED_DATA
# The arguments are those of smoke.sh: the tests' program folder and demo host
# (build/tests/fixtures/program and .../CC2, which no run touches) and the data folder of
# the sources. Each case runs on copies of its own: one program folder per case, so no case
# meets another's running copy.
# Checks, for Quorvane and for Lexovia: the program ends by itself within a few seconds, not
# by a signal (no abort, no crash) and with no sanitizer report; it ends as a TERM ends it:
# its log closed with the END line, the lines of that end stamped with their date and time
# as every other line, its placement written (when its window was shown), and no work copy of
# a half-written file left behind. Exits 77 (a skip) where a tool it needs is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program_dir="$(cd "$1" && pwd)"
demo_host="$(cd "$2" && pwd)"
shipped="$(cd "$3" && pwd)"

failures=0
fail() {
  echo "FAIL: $case_name: $*"
  failures=$((failures + 1))
}

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb openbox wmctrl
for p in Quorvane Lexovia; do
  [ -x "$program_dir/$p" ] || { echo "FAIL: no program at $program_dir/$p"; exit 1; }
done
for f in fcwlang.dll fcw32.exe fcw32.mnu; do
  [ -f "$demo_host/$f" ] || { echo "FAIL: no $f in $demo_host"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-displayloss.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"

end_line="=END$(printf '=%.0s' $(seq 64))"
# The date and time a log line begins with: "[12/13/2026 8:25:03 AM] ".
stamp='^\[[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} [0-9]{1,2}:[0-9]{2}:[0-9]{2} [AP]M\] '

# One case's installation, as the build lays it out and not as a run of the run command left
# it: the tests' program folder, past its first run (or at it); the tests' demo host, and the
# prefix naming it; the program's temporary files (Lexovia's single-viewer socket among them)
# in a folder of the case's own.
install() {
  local dir="$1" first_run="$2"
  mkdir -p "$dir"
  cp -a "$program_dir" "$dir/program"
  cp -a "$demo_host" "$dir/CC2"
  "$here/demo-prefix.sh" "$dir/wineprefix" "$dir/CC2" >/dev/null
  if [ "$first_run" = 1 ]; then
    cp "$shipped/Quorvane.ini" "$dir/program/Quorvane.ini"
  else
    sed -e 's/^Virgin=1\r\?$/Virgin=0\r/' "$shipped/Quorvane.ini" >"$dir/program/Quorvane.ini"
    printf '[STARTUP]\r\nSetOpt=0\r\nPoolOpt=52\r\nPoolFile=Blank\r\n' >>"$dir/program/Quorvane.ini"
  fi
  cp "$shipped/Lexovia.ini" "$dir/program/Lexovia.ini"
  rm -rf "$dir/program/Log"
  mkdir -p "$dir/tmp" "$dir/home"
  mkdir -m 700 "$dir/runtime"
}

windows_of() { wmctrl -lp 2>/dev/null | awk -v pid="$1" '$3 == pid' | wc -l; }
has_windows() { [ "$(windows_of "$1")" -ge "$2" ]; }
titles_of() { wmctrl -lp 2>/dev/null | awk -v pid="$1" '$3 == pid { $1 = $2 = $3 = $4 = ""; print }' | tr -s ' \n' ' '; }
# The start-up's splash, which stays while the window's load runs.
loading() { wmctrl -lp 2>/dev/null | awk -v pid="$1" '$3 == pid && / Loading\.\.\.$/' | grep -q .; }
ended() { ! ps -o stat= -p "$1" | grep -qv '^Z'; }
last_line() { tr -d '\r' <"$1" | grep -v '^$' | tail -n 1; }

# One case: program, first run or not, windows to wait for (2: a box over the window; 0: a
# box of the start-up, before the window), the log's name, and for Quorvane what of its
# start-up is under way when the display goes ("loading": the load of the set and pool
# behind the splash; "damaged library": the box naming the picture library during it).
run_case() {
  case_name="$1"
  local program="$2" first_run="$3" windows="$4" log_name="$5" during="${6:-}"
  local dir="$work/$case_name"
  install "$dir" "$first_run"
  if [ "$program" = Quorvane ] && [ "$windows" = 0 ]; then
    # A setting the window's load cannot read: its error report waits before the window
    # is shown.
    sed -i -e 's/^\[CMDBLDR\]\r\?$/[CMDBLDR]\r\nCB_Overwrite=abc\r/' "$dir/program/Quorvane.ini"
    windows=1
  fi
  if [ "$during" = loading ]; then
    # A host menu file of some 36 MB (lines it keeps as they stand before the buttons),
    # shown as the set and as the pool: the load behind the splash takes seconds.
    {
      printf '#CC2 MENU FILE\r\n'
      awk 'BEGIN { for (i = 0; i < 600000; i++) printf "#A LINE OF THE MENU FILE THAT IS NO BUTTON OF A BAR ......\r\n" }'
      tail -n +2 "$dir/CC2/fcw32.mnu"
    } >"$dir/CC2/fcw32.big"
    mv "$dir/CC2/fcw32.big" "$dir/CC2/fcw32.mnu"
    sed -i -e 's/^PoolOpt=52\r$/PoolOpt=0\r/' -e '/^PoolFile=/d' "$dir/program/Quorvane.ini"
  fi
  if [ "$during" = "damaged library" ]; then
    # The picture library cut inside its pictures (they begin within its first eighth): the
    # set's first library picture brings up the box that names it, over the splash.
    truncate -s $(($(stat -c %s "$dir/CC2/fcwlang.dll") / 8)) "$dir/CC2/fcwlang.dll"
    windows=2
  fi
  if [ "$program" = Lexovia ] && [ "$windows" -ge 2 ]; then
    # A help database that is not there: the viewer says so in a box over its list.
    sed -i -e 's/^XmlDir=.*$/XmlDir=Gone\r/' "$dir/program/Lexovia.ini"
    windows=1
  fi
  # An X server with a window manager for the case alone; its process id in xvfb.
  if ! start_display "$dir" 1280x1024x24; then
    fail "no X session: $x_error"
    return
  fi
  (
    cd "$dir"
    export WINEPREFIX="$dir/wineprefix" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" TMPDIR="$dir/tmp"
    # The window has to stay until its display goes, also where the caller (CI) asks for
    # programs that end once they are shown.
    unset QUORVANE_QUIT_WHEN_SHOWN QV_BENCH_QUIT_WHEN_SHOWN
    exec env QT_QPA_PLATFORM=xcb "$dir/program/$program" >"$dir/program.out" 2>&1
  ) &
  local pid=$!
  pids+=("$pid")
  local held=0
  if [ "$during" = loading ]; then
    # At once: the load has begun and goes on for seconds. The program is held still from
    # here until its display has gone, so that the load is under way then whenever the machine
    # lets this script go on.
    if ! wait_for 60 loading "$pid"; then
      fail "the program did not show its splash within 60 s: $(wmctrl -lp)"
      return
    fi
    kill -STOP "$pid"
    held=1
  else
    if ! wait_for 60 has_windows "$pid" "$windows"; then
      fail "the program did not show $windows window(s) within 60 s: $(wmctrl -lp)"
      return
    fi
    sleep 1  # the window settles, as a user's would
  fi
  local titles
  titles="$(titles_of "$pid")"
  echo "$case_name: the display goes under: $titles"
  kill -TERM "$xvfb"
  if [ "$held" = 1 ]; then
    wait "$xvfb" 2>/dev/null || true
    kill -CONT "$pid"
  fi
  if [ -n "$during" ] && ! [[ "$titles" == *" Loading... "* ]]; then
    fail "the start-up was over when the display went: $titles"
  fi
  if ! wait_for 30 ended "$pid"; then
    fail "the program still runs 30 s after its display went away"
    kill -KILL "$pid" 2>/dev/null || true
    return
  fi
  local status=0
  wait "$pid" || status=$?
  echo "$case_name: ended with status $status"
  [ "$status" -lt 128 ] || fail "ended by signal $((status - 128)); its output: $(cat "$dir/program.out")"
  if grep -qiE 'AddressSanitizer|LeakSanitizer|runtime error:|malloc|double free|corrupted' "$dir/program.out"; then
    fail "a memory error was reported: $(cat "$dir/program.out")"
  fi
  local log
  log="$(find "$dir/program/Log" -name "$log_name*.Log" -print -quit 2>/dev/null)"
  if [ -z "$log" ]; then
    fail "no log"
  else
    [ "$(last_line "$log")" = "$end_line" ] || fail "the log does not end with its END line: $(tail -n 5 "$log")"
    grep -q "Cleanup Source:exit(1)" "$log" || fail "the log does not say how the program ended: $(tail -n 5 "$log")"
    # The end's lines carry their time, as the start-up's do.
    local unstamped
    unstamped="$(tr -d '\r' <"$log" | grep -E '(Cleanup Source:exit\(1\)|Close Application - [A-Za-z]+\.exe)$' | grep -vE "$stamp" || true)"
    [ -z "$unstamped" ] || fail "the end's lines lost their time: $unstamped"
  fi
  local leftovers
  leftovers="$(find "$dir/program" -name '*~qvwork-*')"
  [ -z "$leftovers" ] || fail "half-written files left: $leftovers"
}

placement_written() {
  local ini="$1" form="$2"
  grep -qa "^${form}Left=" "$ini" || fail "the placement of $form was not written: $(cat "$ini")"
}

run_case quorvane-window Quorvane 0 1 Quorvane
placement_written "$work/quorvane-window/program/Quorvane.ini" frmMain
grep -qa '^SetOpt=0' "$work/quorvane-window/program/Quorvane.ini" || fail "the set shown was not written"

# The first run greets the user with a box over the main window (and opens the help).
run_case quorvane-box Quorvane 1 2 Quorvane
# The first run shows the window maximised, whose placement is its state alone; the pool
# shown is written only by the close (the shipped settings have none).
grep -qa '^frmMainWindowState=' "$work/quorvane-box/program/Quorvane.ini" || fail "the placement was not written"
grep -qa '^PoolOpt=' "$work/quorvane-box/program/Quorvane.ini" || fail "the pool shown was not written"

# A box of the start-up, before the main window is shown: nothing of the window is saved.
run_case quorvane-startup-box Quorvane 0 0 Quorvane
! grep -qa '^frmMainLeft=' "$work/quorvane-startup-box/program/Quorvane.ini" ||
  fail "the placement of a window never shown was written"

# The start-up under way: loading the remembered set and pool behind its splash, and
# showing the box of a damaged picture library during that load.
run_case quorvane-loading Quorvane 0 1 Quorvane loading
run_case quorvane-damaged-library Quorvane 0 2 Quorvane "damaged library"
for c in quorvane-loading quorvane-damaged-library; do
  ! grep -qa '^frmMainLeft=' "$work/$c/program/Quorvane.ini" || fail "the placement of a window never shown was written ($c)"
done

run_case lexovia-window Lexovia 0 1 Lexovia
placement_written "$work/lexovia-window/program/Lexovia.ini" frmHelp

run_case lexovia-box Lexovia 0 2 Lexovia

if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures check(s) failed"
  exit 1
fi
echo "PASS: Quorvane and Lexovia, with and without a box shown and Quorvane during its start-up, ended as a TERM ends them when their display went away"
