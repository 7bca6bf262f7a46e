#!/usr/bin/env bash
# Runs a command on a virtual X server under a real window manager (Xvfb, openbox), with
# Qt's X11 platform plugin: for the tests of what only a window manager decides, such as
# which window holds the keyboard focus after another one is shown.
#   [QV_WM_SCREEN=1024x768x24] under-wm.sh COMMAND [ARGUMENTS...]
# The screen is 1280 x 1024 unless QV_WM_SCREEN names another size.
# Exits with the command's status, 1 where no X session could be started, or 77 (a skip) where
# a tool it needs is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=scripts/needs.sh
. "$here/needs.sh"
need_tools Xvfb openbox wmctrl

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wm.XXXXXX")"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"
if ! start_x_session "${QV_WM_SCREEN:-1280x1024x24}"; then
  echo "FAIL: $x_error"
  exit 1
fi

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
