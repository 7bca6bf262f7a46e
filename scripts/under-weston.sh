#!/usr/bin/env bash
# Runs a command as a program of a Wayland desktop: weston, shown on a virtual X server
# (its X11 backend), whose pointer the compositor follows, so that a test moves the pointer
# through that server's test extension as under-wm.sh's tests do; the command with Qt's
# Wayland platform plugin, WAYLAND_DISPLAY naming the compositor, DISPLAY the X server.
#   under-weston.sh COMMAND [ARGUMENTS...]
# The compositor (its kiosk shell, which shows each window filling an output) has two outputs
# side by side: the first, 1150 x 980 at the top left, for the command's window; the second,
# 400 x 300 beside it, for the other programs a test starts (named in its app-ids below), at
# the place QV_WAYLAND_OTHER_OUTPUT gives ("x,y"), in the coordinates of both the compositor
# and the X server. Exits with the command's status, 1 where the desktop did not come up, or
# 77 (a skip) where a tool it needs is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb weston xdotool qtpaths6
if [ ! -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqwayland-generic.so" ]; then
  echo "SKIP: Qt's Wayland platform plugin is not installed (qt6-wayland; scripts/setup-debian.sh installs it)"
  exit 77
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-weston.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"
# The compositor is the only window manager: the server alone.
if ! start_x_session 1600x1024x24 bare; then
  echo "FAIL: $x_error"
  exit 1
fi

cat >"$work/weston.ini" <<'INI'
[core]
shell=kiosk-shell.so
idle-time=0
[output]
name=X1
mode=1150x980
[output]
name=X2
mode=400x300
app-ids=qv_dragsource,qv_dragsource_qt5,gtkdragsource.py
INI
socket=wayland-qv
# The pixman renderer: a virtual X server has no GL that the GL renderer can draw with.
weston --backend=x11-backend.so --use-pixman --output-count=2 --config="$work/weston.ini" \
  --socket="$socket" >"$work/weston.out" 2>&1 &
weston_pid="$!"
pids+=("$weston_pid")
weston_since="$(start_time "$weston_pid")" || weston_since=gone
# The second output's window, which the X11 backend opens at the server's top left, is moved
# to where the compositor lays that output out, beside the first.
other_output() { xdotool search --name 'Weston Compositor - X2'; }
weston_up() { [ -S "$XDG_RUNTIME_DIR/$socket" ] && other_output || ! same_process "$weston_pid" "$weston_since"; }
if ! wait_for 60 weston_up || ! same_process "$weston_pid" "$weston_since"; then
  echo "FAIL: weston did not start on $DISPLAY: $(cat "$work/weston.out")"
  exit 1
fi
xdotool windowmove "$(other_output | head -n 1)" 1150 0
export WAYLAND_DISPLAY="$socket" QV_WAYLAND_OTHER_OUTPUT=1150,0

status=0
QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
