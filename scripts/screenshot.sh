#!/usr/bin/env bash
# A screenshot of Quorvane's main window on the demo host, for the README:
#   scripts/screenshot.sh [OUTPUT.png]     (default: docs/quorvane-main.png)
# Builds the program folder and the demo host as the sources make them (the tests' copies,
# which no run of the run command changes), then runs the real program on a virtual X
# server (Xvfb) under a window manager (openbox), with copies of them: a first start (its
# greeting closed as a user closes it), then a second start, which shows what the first
# left (the CC2 set and the ALL pool, the demo's three applications in the strips), and
# that window is taken with ImageMagick's import. Needs the packages of
# scripts/debian-packages.txt and imagemagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/quorvane-main.png}")"

for tool in Xvfb openbox wmctrl import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot.sh needs $tool: scripts/setup-debian.sh installs Xvfb, openbox and wmctrl;" >&2
    echo "import comes with imagemagick (apt-get install imagemagick)." >&2
    exit 1
  fi
done
"$root/scripts/build.sh" qv_test_program qv_test_host

# A fixed folder, since the status bar shows the host's path.
work="${TMPDIR:-/tmp}/quorvane-demo"
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=scripts/xsession.sh
. "$root/scripts/xsession.sh"
start_x_session 1100x800x24 || { echo "$x_error" >&2; exit 1; }

# A fresh installation on the demo host, as the run command makes one: the built program with
# the shipped settings and the demo's applications, a copy of the demo host.
cp -a "$root/build/tests/fixtures/program" "$work/program"
"$root/scripts/demo-settings.sh" "$work/program/Quorvane.ini"
cp -a "$root/build/tests/fixtures/CC2" "$work/CC2"
"$root/scripts/demo-prefix.sh" "$work/wineprefix" "$work/CC2"
export WINEPREFIX="$work/wineprefix"

main_window() { wmctrl -lp | awk -v pid="$1" '$3 == pid && / Quorvane [0-9]/ { print $1; exit }'; }
ended() { ! ps -o stat= -p "$1" | grep -qv '^Z'; }

# Starts the program; prints its process id once its main window is up.
start() {
  QT_QPA_PLATFORM=xcb "$work/program/Quorvane" >>"$work/program.out" 2>&1 &
  local pid=$!
  pids+=("$pid")
  wait_for 60 sh -c "wmctrl -lp | awk -v pid=$pid '\$3 == pid && / Quorvane [0-9]/' | grep -q ." ||
    { echo "no Quorvane window appeared" >&2; exit 1; }
  echo "$pid"
}

# The first start greets the user (a box, then the help viewer or a box saying it is
# missing): every window but the main one is closed as it comes, until none has come for
# two seconds.
first="$(start)"
main="$(main_window "$first")"
quiet=0
while [ "$quiet" -lt 20 ]; do
  others="$(wmctrl -l | awk -v w="$main" '$1 != w { print $1 }')"
  if [ -n "$others" ]; then
    for w in $others; do wmctrl -i -c "$w"; done
    quiet=0
  else
    quiet=$((quiet + 1))
  fi
  sleep 0.1
done
wmctrl -i -c "$main"
wait_for 10 ended "$first" || { echo "the first start did not end" >&2; exit 1; }

second="$(start)"
main="$(main_window "$second")"
sleep 2  # the pool's pictures are drawn as the view settles
mkdir -p "$(dirname "$out")"
import -window "$main" -frame "$out"
wmctrl -i -c "$main"
wait_for 10 ended "$second" || true
echo "Saved $out"
