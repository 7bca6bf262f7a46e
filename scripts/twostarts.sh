#!/usr/bin/env bash
# One Quorvane per program folder, as a user meets it on a real X server under a window
# manager: the built program is started, its window minimised, and the program started
# again on the same folder. The second start must end at once, say in its terminal that the
# first runs and has come forward, and the first one's window must be shown and active
# again. Then the first is killed outright, and the next start must open its window: the
# lock a killed copy leaves behind blocks nothing.
#   twostarts.sh PROGRAM_FOLDER DEMO_HOST SHIPPED_DATA
# The arguments are those of smoke.sh; the folders are copied first. Exits 77 (a skip) where
# a tool it needs is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program_dir="$(cd "$1" && pwd)"
demo_host="$(cd "$2" && pwd)"
shipped="$(cd "$3" && pwd)"

fail() {
  echo "FAIL: $*"
  for f in "${work:-/nonexistent}"/*.out; do
    [ -s "$f" ] && { echo "--- $(basename "$f"):"; cat "$f"; }
  done
  exit 1
}

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb openbox wmctrl xprop
[ -x "$program_dir/Quorvane" ] || fail "no program at $program_dir/Quorvane"

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-twostarts.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"
start_x_session 1280x1024x24 || fail "$x_error"

# An installation past its first run on the demo host, starting on the CC2 set.
cp -a "$program_dir" "$work/program"
cp -a "$demo_host" "$work/CC2"
"$here/demo-prefix.sh" "$work/wineprefix" "$work/CC2"
export WINEPREFIX="$work/wineprefix" QT_QPA_PLATFORM=xcb
sed -e 's/^Virgin=1\r\?$/Virgin=0\r/' "$shipped/Quorvane.ini" >"$work/program/Quorvane.ini"
printf '[STARTUP]\r\nSetOpt=0\r\nPoolOpt=52\r\nPoolFile=Blank\r\n' >>"$work/program/Quorvane.ini"
rm -rf "$work/program/Log"

# The main window of a process, as the window manager lists it ("Quorvane 1.0.0").
window_of() { wmctrl -lp | awk -v pid="$1" '$3 == pid && / Quorvane [0-9]/ { print $1; exit }'; }
has_window() { [ -n "$(window_of "$1")" ]; }
active() { xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }'; }
same_window() { [ "$((16#${1#0x}))" -eq "$((16#${2#0x}))" ]; }
hidden() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
shown_and_active() { ! hidden "$1" && same_window "$(active)" "$1"; }

# --- the first start, its window minimised ---------------------------------------------------
"$work/program/Quorvane" >"$work/first.out" 2>&1 &
first=$!
pids+=("$first")
wait_for 60 has_window "$first" || fail "the first start showed no window within 60 s"
window="$(window_of "$first")"
wmctrl -i -r "$window" -b add,hidden
wait_for 30 hidden "$window" || fail "the window manager did not minimise the window"

# --- the second start on the same folder ----------------------------------------------------
status=0
timeout 30 "$work/program/Quorvane" >"$work/second.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
grep -qF "Quorvane already runs on the program folder $work/program (process $first): its window has been brought forward." "$work/second.out" ||
  fail "the second start did not say that the first runs and came forward"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
wait_for 30 shown_and_active "$window" || fail "the first one's window is not shown and active: $(xprop -id "$window" _NET_WM_STATE), active $(active)"
[ "$(wmctrl -lp | grep -c ' Quorvane [0-9]')" -eq 1 ] || fail "more than one Quorvane window: $(wmctrl -lp)"

# --- a copy killed outright, then the next start --------------------------------------------
kill -KILL "$first"
wait "$first" 2>/dev/null || true
"$work/program/Quorvane" >"$work/third.out" 2>&1 &
third=$!
pids+=("$third")
wait_for 60 has_window "$third" || fail "after a killed copy the next start showed no window within 60 s"
wmctrl -i -c "$(window_of "$third")"
status=0
wait "$third" || status=$?
[ "$status" -eq 0 ] || fail "the start after the killed copy ended with status $status"
echo "PASS: the second start ended and brought the first one's window forward; a killed copy blocked nothing"
