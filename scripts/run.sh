#!/usr/bin/env bash
# Builds Quorvane and starts it from its program folder. When no CC2 is installed under
# Wine, Quorvane finds the demo host (build/demo/CC2) the way it finds a real one: through
# the host's registry entry, here in a small Wine-style prefix made under build/demo.
#   scripts/run.sh [--build-only] [program arguments...]
#   QV_JOBS=N  parallel build jobs (default: the number of CPUs)
#   QUORVANE_QUIT_WHEN_SHOWN=1  the program ends by itself once its window is shown (status 0;
#              1 when it showed none), for a run with no one at the screen, as in CI
# Only what the programs need is built (Quorvane and the help viewer its Help items start;
# the tests are test.sh's, the benchmarks target qv_bench's), in the same build folder and
# configuration as test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$root/build/program/Quorvane"
# shellcheck source=scripts/programs-in.sh
. "$root/scripts/programs-in.sh"

# Inside the virtual X server (see the end): say where the window is and how to end it,
# then become the program, so that a signal to this process reaches it.
if [ "${1:-}" = "--inside-virtual-display" ]; then
  pidfile="$2"
  shift 2
  echo "Quorvane runs on the virtual X display $DISPLAY (Xvfb, 1280x1024), which no one sees."
  shot=""
  if command -v import >/dev/null; then
    shot="import -window root quorvane.png"
  elif command -v xwd >/dev/null; then
    shot="xwd -root -out quorvane.xwd"
  fi
  if [ -n "$shot" ]; then
    echo "  Screenshot:  DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY $shot"
  else
    echo "  Screenshot:  install imagemagick (import) or x11-apps (xwd), then with"
    echo "               DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY: import -window root quorvane.png"
  fi
  echo "  To end it:   Ctrl+C here, or kill -TERM $(cat "$pidfile.outer") (it closes as closing its window does;"
  echo "               nothing is asked there, so unsaved changes are not saved, and this terminal names them)."
  # With its start time: a signal forwarded after the program has ended does not reach a
  # process that got its id since.
  echo "$$ $(start_time "$$")" >"$pidfile"
  # No one can answer a question on this display: the program ends on a TERM without one.
  export QUORVANE_UNSEEN_DISPLAY=1
  exec "$program" "$@"
fi

build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
"$root/scripts/build.sh" Quorvane Lexovia rotavex qv_data qv_demo
[ "$build_only" = 1 ] && exit 0

# A host installed under Wine left one of the three registry entries Quorvane looks for.
host_installed() {
  grep -qi 'EvolutionComputing\\\\CampaignCartographer\]' "$1/user.reg" 2>/dev/null ||
    grep -qiE 'FastCAD\\\\DefaultIcon\]|App Paths\\\\FCW32\.EXE\]' "$1/system.reg" 2>/dev/null
}

if ! host_installed "${WINEPREFIX:-$HOME/.wine}"; then
  demo="$root/build/demo/CC2"
  prefix="$root/build/demo/wineprefix"
  "$root/scripts/demo-prefix.sh" "$prefix" "$demo"
  # A program folder that has not run yet starts with the demo's applications registered.
  "$root/scripts/demo-settings.sh" "$root/build/program/Quorvane.ini"
  export WINEPREFIX="$prefix"
  echo "No CC2 found under Wine: starting Quorvane on the demo host $demo."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # xvfb-run runs the program as its child and ends with a TERM without passing it on, so
  # the program would lose its display mid-run; and Ctrl+C would reach the X server, which
  # dies of it at once. So the server and the program run in a session of their own, and
  # this script stays in between: INT and TERM go to the program, which closes as its Exit
  # does; xvfb-run then stops the server when the program has ended.
  echo "No display: starting Quorvane on a virtual X server (xvfb-run)."
  pidfile="$(mktemp "${TMPDIR:-/tmp}/quorvane-run.XXXXXX")"
  echo "$$" >"$pidfile.outer"
  trap 'rm -f "$pidfile" "$pidfile.outer"' EXIT
  setsid xvfb-run -a -s "-screen 0 1280x1024x24" "${BASH_SOURCE[0]}" --inside-virtual-display "$pidfile" "$@" &
  runner=$!
  forward() {
    local pid="" since=""
    read -r pid since 2>/dev/null <"$pidfile" || true
    if [ -n "$pid" ]; then
      signal_same TERM "$pid" "$since"
    else
      kill -TERM "$runner" 2>/dev/null || true
    fi
  }
  trap forward INT TERM
  # A trapped signal ends the wait early (status above 128); wait on until the end.
  while :; do
    status=0
    wait "$runner" || status=$?
    if [ "$status" -le 128 ]; then
      break
    fi
    if ! kill -0 "$runner" 2>/dev/null; then
      status=0
      wait "$runner" || status=$?
      break
    fi
  done
  exit "$status"
fi
exec "$program" "$@"
