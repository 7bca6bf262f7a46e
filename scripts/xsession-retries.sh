#!/usr/bin/env bash
# The X scripts' session (xsession.sh, here through under-wm.sh) on a machine where the first
# starts do not come up: a virtual X server that cannot listen (another server starting at
# the same moment took its display) and a window manager that cannot open the display. Each
# runs as itself, through a stand-in on the PATH that fails the first time or times it is
# started. Checks:
#   - a server that failed, then a window manager that failed: each start is made again with
#     a fresh server, the command runs on a display with a window manager, and the server
#     and window manager of a failed try are gone before the command runs;
#   - a server that never comes up: the start fails (status 1, not a skip), naming each try;
#   - nothing any try started runs once the script has ended.
# Skips (status 77) where Xvfb, openbox or wmctrl is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb openbox wmctrl

# shellcheck source=scripts/programs-in.sh
. "$here/programs-in.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-xretries.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The stand-ins: each start is written down with its process id (which the real program keeps,
# as the stand-in replaces itself by it) and start time; the first $QV_FAIL_<NAME> starts fail as the real
# ones were seen to.
mkdir -p "$work/bin"
stand_in() {
  local name="$1" real="$2" message="$3"
  cat >"$work/bin/$name" <<EOF
#!/bin/sh
echo "\$\$ \$(awk '{ sub(/.*\) /, ""); print \$20 }' /proc/\$\$/stat)" >>"$work/$name.started"
n=\$(wc -l <"$work/$name.started")
if [ "\$n" -le "\${QV_FAIL_$name:-0}" ]; then
  echo "$message" >&2
  exit 1
fi
exec "$real" "\$@"
EOF
  chmod +x "$work/bin/$name"
}
stand_in Xvfb "$(command -v Xvfb)" \
  "_XSERVTransSocketUNIXCreateListener: ...SocketCreateListener() failed"
stand_in openbox "$(command -v openbox)" "Openbox-Message: Failed to open the display"

# How often a program was started.
starts() { cat "$work/$1.started" 2>/dev/null | wc -l; }
# The processes of the stand-ins' starts that still run (the same processes: their ids may
# have gone to others since).
still_running() {
  local p since
  while read -r p since; do
    if same_process "$p" "$since"; then echo "$p: $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"; fi
  done < <(cat "$work"/*.started 2>/dev/null)
}

# run_wm NAME XVFB_FAILS OPENBOX_FAILS: under-wm.sh with the stand-ins first on the PATH; the
# command writes what it finds into $work/NAME.seen. Its status in $status, its output in
# $work/NAME.out.
run_wm() {
  local name="$1"
  rm -f "$work"/*.started
  status=0
  PATH="$work/bin:$PATH" QV_FAIL_Xvfb="$2" QV_FAIL_openbox="$3" \
    timeout 150 bash "$here/under-wm.sh" bash -c '
      {
        echo "display=$DISPLAY"
        wmctrl -m >/dev/null 2>&1 && echo "window manager"
        . "$2/programs-in.sh"
        cat "$0"/*.started | while read -r p since; do
          if same_process "$p" "$since"; then echo "runs $(tr "\0" " " <"/proc/$p/cmdline")"; fi
        done
      } >"$0/$1.seen"' "$work" "$name" "$here" >"$work/$name.out" 2>&1 || status=$?
}

# --- a server, then a window manager, that did not come up -------------------------------
run_wm late 1 1
[ "$status" -eq 0 ] || fail "the session that came up at the third try ended with status $status: $(cat "$work/late.out")"
seen="$(cat "$work/late.seen" 2>/dev/null || true)"
grep -q '^display=:[0-9]' <<<"$seen" || fail "the command had no display: $seen"
grep -q '^window manager$' <<<"$seen" || fail "the command's display had no window manager: $seen"
[ "$(starts Xvfb)" -eq 3 ] || fail "Xvfb was started $(starts Xvfb) times, not 3"
[ "$(starts openbox)" -eq 2 ] || fail "openbox was started $(starts openbox) times, not 2"
# While the command ran: the third server and the second window manager alone.
[ "$(grep -c '^runs .*Xvfb' <<<"$seen")" -eq 1 ] || fail "not one X server ran beside the command: $seen"
[ "$(grep -c '^runs .*openbox' <<<"$seen")" -eq 1 ] || fail "not one window manager ran beside the command: $seen"
left="$(still_running)"
[ -z "$left" ] || fail "left running: $left"

# --- a server that never comes up -------------------------------------------------------------
run_wm never 3 0
[ "$status" -eq 1 ] || fail "a session that never came up ended with status $status, not 1: $(cat "$work/never.out")"
[ ! -e "$work/never.seen" ] || fail "the command ran without a session"
for try in 1 2 3; do
  grep -q "try $try of 3" "$work/never.out" || fail "try $try is not named: $(cat "$work/never.out")"
done
grep -q 'SocketCreateListener() failed' "$work/never.out" || fail "the server's own words are not given: $(cat "$work/never.out")"
left="$(still_running)"
[ -z "$left" ] || fail "left running: $left"

if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures check(s) failed"
  exit 1
fi
echo "PASS: a session that did not come up was started again, and one that never did failed the run"
