#!/usr/bin/env bash
# Runs a command as a program of a Wayland desktop: weston, shown on a virtual X server
# (its X11 backend), whose pointer the compositor follows, so that a test moves the pointer
# through that server's test extension as under-wm.sh's tests do; the command with Qt's
# Wayland platform plugin, WAYLAND_DISPLAY naming the compositor, DISPLAY the X server.
#   under-weston.sh COMMAND [ARGUMENTS...]
# The compositor has one output, 1150 x 980, at the X server's top left, and its desktop
# shell with no panel: a window as large as the output is shown at its top left, a smaller one
# where the shell likes. Qt's windows have no title bar of their own there (the desktop has
# none to draw either). The compositor's debug protocol is on: a test reads from it which of
# its windows lies over which (testsupport/weston.h), which no Wayland program can ask.
# Exits with the command's status, 1 where the desktop did not come up,
# or 77 (a skip) where a tool it needs is not installed.
#   under-weston.sh --xwayland COMMAND [ARGUMENTS...]
# runs the command instead as an X program of that desktop: on the compositor's X server
# (Xwayland), DISPLAY naming it, with Qt's X11 platform plugin and no WAYLAND_DISPLAY, as an
# X program started from an X terminal there sees it; QV_TEST_XWAYLAND=1 tells the test so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
xwayland=
if [ "${1:-}" = --xwayland ]; then
  xwayland=1
  shift
  need_tools Xwayland
fi
need_tools Xvfb weston qtpaths6
if [ ! -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqwayland-generic.so" ]; then
  echo "SKIP: Qt's Wayland platform plugin is not installed (qt6-wayland; scripts/setup-debian.sh installs it)"
  exit 77
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-weston.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"
# The compositor is the only window manager: the server alone.
if ! start_x_session 1280x1024x24 bare; then
  echo "FAIL: $x_error"
  exit 1
fi

cat >"$work/weston.ini" <<'INI'
[core]
shell=desktop-shell.so
idle-time=0
[shell]
panel-position=none
[output]
name=X1
mode=1150x980
INI
xwayland_option=()
if [ -n "$xwayland" ]; then
  xwayland_option=(--xwayland)
fi
socket=wayland-qv
# The pixman renderer: a virtual X server has no GL that the GL renderer can draw with.
weston --debug --backend=x11-backend.so --use-pixman --config="$work/weston.ini" --socket="$socket" \
  "${xwayland_option[@]}" >"$work/weston.out" 2>&1 &
weston_pid="$!"
pids+=("$weston_pid")
weston_since="$(start_time "$weston_pid")" || weston_since=gone
weston_up() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || ! same_process "$weston_pid" "$weston_since"; }
if ! wait_for 60 weston_up || ! same_process "$weston_pid" "$weston_since"; then
  echo "FAIL: weston did not start on $DISPLAY: $(cat "$work/weston.out")"
  exit 1
fi
export WAYLAND_DISPLAY="$socket" QT_WAYLAND_DISABLE_WINDOWDECORATION=1

status=0
if [ -n "$xwayland" ]; then
  # The compositor starts its X server when the first X program connects; it says where it
  # listens as soon as it is up.
  x_display() { sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$work/weston.out" | head -n 1; }
  listening() { [ -n "$(x_display)" ]; }
  if ! wait_for 30 listening; then
    echo "FAIL: weston did not start its X server: $(cat "$work/weston.out")"
    exit 1
  fi
  env -u WAYLAND_DISPLAY DISPLAY="$(x_display)" QT_QPA_PLATFORM=xcb QV_TEST_XWAYLAND=1 "$@" || status=$?
else
  QT_QPA_PLATFORM=wayland "$@" || status=$?
fi
exit "$status"
