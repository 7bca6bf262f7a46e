# Sourced by the scripts that run programs on a virtual X server (smoke.sh, twostarts.sh,
# under-wm.sh, screenshot.sh; reused-ids.sh checks its ending): a virtual X server with a window
# manager, in the folder $work, ended with everything started in it when the script ends.
#   start_x_session GEOMETRY   (e.g. 1280x1024x24): exports DISPLAY, and HOME, TMPDIR and
#                              XDG_RUNTIME_DIR under $work (what the programs keep there, such
#                              as the help viewer's socket, meets no program of the user's);
#                              on failure returns 1 with the reason in $x_error
# Processes a script starts itself go into pids too, so that they end with it, and so does
# every process whose executable lies in $work: a program that one of them started in turn
# (Quorvane's first run starts the help viewer), whose id the script never saw.

# shellcheck source=scripts/programs-in.sh
. "$(dirname "${BASH_SOURCE[0]}")/programs-in.sh"

pids=()
# Ends them: a TERM to each, five seconds to end, then a KILL to those still running. A command
# given runs once the TERMs are sent, before the ending waits: there the ending's own check
# (scripts/reused-ids.sh) gives the id of a process that has ended to another process.
end_processes() {
  local p since left tries=50
  # Each process with its start time as it is now: one found by its folder is no child of the
  # script, and should it end while the others are waited for, its id may go to another
  # process, which is then left alone.
  local -A ends=()
  for p in "${pids[@]}"; do
    if since="$(start_time "$p")"; then ends[$p]="$since"; fi
  done
  while read -r p since; do
    ends[$p]="$since"
  done < <(programs_in "$work")
  for p in "${!ends[@]}"; do
    signal_same TERM "$p" "${ends[$p]}"
  done
  if [ $# -gt 0 ]; then "$@"; fi
  # Each gets five seconds to end as a TERM ends it; one still running then is killed, so
  # that nothing the script started outlives it or keeps its output open.
  while [ "$tries" -gt 0 ]; do
    left=0
    for p in "${!ends[@]}"; do
      if same_process "$p" "${ends[$p]}"; then left=1; fi
    done
    [ "$left" -eq 1 ] || break
    tries=$((tries - 1))
    sleep 0.1
  done
  for p in "${!ends[@]}"; do
    signal_same KILL "$p" "${ends[$p]}"
  done
  for p in "${pids[@]}"; do
    wait "$p" 2>/dev/null || true
  done
}
cleanup() {
  end_processes
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a command every tenth of a second until it succeeds or the seconds run out. The X
# server and the window manager get half a minute: a machine busy with a parallel build and
# other X sessions was seen to need more than ten seconds.
wait_for() {
  local tries=$(($1 * 10))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

x_error=""
start_x_session() {
  # -displayfd picks a free display and says which, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
  pids+=("$!")
  if ! wait_for 30 grep -q '[0-9]' "$work/display"; then
    x_error="Xvfb did not start: $(cat "$work/xvfb.out")"
    return 1
  fi
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
  mkdir -p "$HOME" "$TMPDIR"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  openbox --sm-disable >"$work/openbox.out" 2>&1 &
  pids+=("$!")
  if ! wait_for 30 wmctrl -m; then
    x_error="the window manager did not start on $DISPLAY: $(cat "$work/openbox.out")"
    return 1
  fi
}
