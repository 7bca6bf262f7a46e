#!/usr/bin/env bash
# The built Quorvane started as a user starts it, on a real X server: the run command's demo
# prefix names the demo host, the program runs on Xvfb through Qt's X11 platform plugin
# under a real window manager, and the window manager closes its window.
#   smoke.sh PROGRAM_FOLDER DEMO_HOST SHIPPED_DATA
# PROGRAM_FOLDER is a built program folder (the tests' copy, build/tests/fixtures/program),
# DEMO_HOST a built demo host (the tests' copy, build/tests/fixtures/CC2), SHIPPED_DATA the
# data folder of the sources, whose settings file a fresh installation starts from. The
# folders are copied first: a run writes its settings and log into its program folder and
# may change its host, and the copies keep the folders given untouched.
# Checks: the main window appears with the demo host's CC2 set loaded; closing it through
# the window manager ends the program within a few seconds, with the log's END line; no
# file of the demo host changed. Exits 77 (a skip) where a tool it needs is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program_dir="$(cd "$1" && pwd)"
demo_host="$(cd "$2" && pwd)"
shipped="$(cd "$3" && pwd)"

fail() {
  echo "FAIL: $*"
  [ -n "${log:-}" ] && [ -f "$log" ] && { echo "--- the program's log:"; cat "$log"; }
  [ -s "${work:-/nonexistent}/program.out" ] && { echo "--- its output:"; cat "$work/program.out"; }
  exit 1
}

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb openbox wmctrl
[ -x "$program_dir/Quorvane" ] || fail "no program at $program_dir/Quorvane"

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-smoke.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"

# --- the X server and the window manager ---------------------------------------------------
start_x_session 1280x1024x24 || fail "$x_error"

# --- the installation: the program folder and the host, as the run command finds them -------
cp -a "$program_dir" "$work/program"
cp -a "$demo_host" "$work/CC2"
"$here/demo-prefix.sh" "$work/wineprefix" "$work/CC2"
export WINEPREFIX="$work/wineprefix"
# An installation on the demo host (its three applications registered, as the run command
# does) past its first run, as a user starts it every day: a first run keeps copies
# of the host's files inside the host and greets the user with a box and the help viewer.
# The CC2 set is the one to show, the pool area starts blank.
ini="$work/program/Quorvane.ini"
cp "$shipped/Quorvane.ini" "$ini"
"$here/demo-settings.sh" "$ini"
for app in CC2 CTY DUN; do
  grep -q "^IconPool$app=" "$ini" || fail "the demo's settings did not register its application $app"
done
sed -i -e 's/^Virgin=1\r\?$/Virgin=0\r/' "$ini"
grep -q '^Virgin=0' "$ini" || fail "the shipped settings have no [MAIN] Virgin=1 to settle"
printf '[STARTUP]\r\nSetOpt=0\r\nPoolOpt=52\r\nPoolFile=Blank\r\n' >>"$ini"
rm -rf "$work/program/Log"

# The host as it was: every folder and file by name, every file by its hash.
host_state() {
  (
    cd "$work/CC2"
    find . -printf '%y %p\n' | LC_ALL=C sort
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
  )
}
host_state >"$work/host.before"

# --- start, see the window, close it -------------------------------------------------------
QT_QPA_PLATFORM=xcb "$work/program/Quorvane" >"$work/program.out" 2>&1 &
quorvane=$!
pids+=("$quorvane")
log=""
find_log() {
  log="$(find "$work/program/Log" -name '*.Log' -print -quit 2>/dev/null)"
  [ -n "$log" ]
}
# The program's own top-level window, as the window manager lists it ("Quorvane 1.0.0").
window_of_program() { wmctrl -lp | awk -v pid="$quorvane" '$3 == pid && / Quorvane [0-9]/ { print $1; exit }'; }
has_window() { [ -n "$(window_of_program)" ]; }
wait_for 60 has_window || fail "no Quorvane window appeared within 60 s; windows: $(wmctrl -lp)"
window="$(window_of_program)"
# The main window is shown at the end of the start-up; any other window of the program now
# (a message box, the splash) would be one the user has to answer first.
others="$(wmctrl -lp | awk -v pid="$quorvane" -v w="$window" '$3 == pid && $1 != w')"
[ -z "$others" ] || fail "the start-up left other windows open: $others"
find_log || fail "no log in $work/program/Log"

wmctrl -i -c "$window"
closed_at=$(date +%s)
wait_for 30 sh -c "! ps -o stat= -p $quorvane | grep -qv '^Z'" || fail "the program still runs 30 s after its window was closed"
status=0
wait "$quorvane" || status=$?
echo "closed in $(($(date +%s) - closed_at)) s, exit status $status"
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# --- what the run left ---------------------------------------------------------------------
last="$(tr -d '\r' <"$log" | grep -v '^$' | tail -n 1)"
[ "$last" = "=END$(printf '=%.0s' $(seq 64))" ] || fail "the log does not end with its END line (last line: $last)"
grep -q 'Cleanup Source:frmMain.Form_QueryUnload' "$log" || fail "the log does not show the window's close"
# The set shown at the close is the one the next start shows: the demo host's CC2 set, read
# to its end (a failed read leaves no set current).
startup="$(awk '/^\[STARTUP\]/ { on = 1; next } /^\[/ { on = 0 } on' "$ini" | tr -d '\r')"
echo "$startup" | grep -qx 'SetOpt=0' || fail "the CC2 set was not the current set at the close: $startup"
host_win="Z:$(echo "$work/CC2/fcw32.mnu" | tr / '\\')"
echo "$startup" | grep -qixF "SetFile=$host_win" || fail "the set file is not the demo host's ($host_win): $startup"
host_state >"$work/host.after"
diff -u "$work/host.before" "$work/host.after" >"$work/host.diff" || fail "the demo host changed: $(cat "$work/host.diff")"
echo "PASS: the window appeared with the CC2 set, closed through the window manager, the log ended, the host is unchanged"
