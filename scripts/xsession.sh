# Sourced by the scripts that run programs on a virtual X server (smoke.sh, twostarts.sh,
# under-wm.sh, under-weston.sh, readonlyhost.sh, displayloss.sh, screenshot.sh; reused-ids.sh checks its
# ending): a virtual X server with a window manager, in the folder $work, ended with everything
# started in it when the script ends.
#   start_x_session GEOMETRY [bare]
#                              (e.g. 1280x1024x24): exports DISPLAY, and HOME, TMPDIR and
#                              XDG_RUNTIME_DIR under $work (what the programs keep there, such
#                              as the help viewer's socket, meets no program of the user's);
#                              on failure returns 1 with the reason in $x_error
#   start_display FOLDER GEOMETRY [bare]
#                              the server and the window manager alone, their output in
#                              FOLDER (with "bare", the server without a window manager):
#                              exports DISPLAY, the server's id in $xvfb; on failure
#                              returns 1 with the reason in $x_error
# A server or window manager that does not come up is ended and a fresh pair started, a few
# times, before the start fails: on a busy machine another server starting at the same moment
# was seen to take the display a server had picked, and a window manager to find no server.
# Processes a script starts itself go into pids too, so that they end with it, and so does
# every process whose executable lies in $work: a program that one of them started in turn
# (Quorvane's first run starts the help viewer), whose id the script never saw.

# shellcheck source=scripts/programs-in.sh
. "$(dirname "${BASH_SOURCE[0]}")/programs-in.sh"

pids=()
# terminate NAME [COMMAND...]: ends the processes of the associative array NAME (id -> start
# time): a TERM to each, five seconds to end, then a KILL to those still running. A command
# given runs once the TERMs are sent, before the ending waits: there the ending's own check
# (scripts/reused-ids.sh) gives the id of a process that has ended to another process.
terminate() {
  local -n procs="$1"
  shift
  local p left tries=50
  for p in "${!procs[@]}"; do
    signal_same TERM "$p" "${procs[$p]}"
  done
  if [ $# -gt 0 ]; then "$@"; fi
  # Each gets five seconds to end as a TERM ends it; one still running then is killed, so
  # that nothing the script started outlives it or keeps its output open.
  while [ "$tries" -gt 0 ]; do
    left=0
    for p in "${!procs[@]}"; do
      if same_process "$p" "${procs[$p]}"; then left=1; fi
    done
    [ "$left" -eq 1 ] || break
    tries=$((tries - 1))
    sleep 0.1
  done
  for p in "${!procs[@]}"; do
    signal_same KILL "$p" "${procs[$p]}"
  done
}
# Ends the script's processes and those of its folder; a command given runs as terminate's.
end_processes() {
  local p since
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
  terminate ends "$@"
  for p in "${pids[@]}"; do
    wait "$p" 2>/dev/null || true
  done
}
# Ends some of the script's own processes now, and forgets them.
end_now() {
  local p since kept=()
  local -A ends=()
  for p in "$@"; do
    if since="$(start_time "$p")"; then ends[$p]="$since"; fi
  done
  terminate ends
  for p in "$@"; do
    wait "$p" 2>/dev/null || true
  done
  for p in "${pids[@]}"; do
    [[ " $* " == *" $p "* ]] || kept+=("$p")
  done
  pids=("${kept[@]}")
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

# Whether the server has said which display it took, or has ended without.
server_settled() { grep -q '[0-9]' "$1" || ! same_process "$2" "$3"; }
# Whether the window manager runs on the display, or has ended.
wm_settled() { wmctrl -m || ! same_process "$1" "$2"; }

x_error=""
xvfb=""
start_display() {
  local dir="$1" geometry="$2" bare="${3:-}" try tries=3 server server_since wm wm_since
  x_error=""
  for ((try = 1; try <= tries; try++)); do
    # -displayfd picks a free display and says which, so parallel runs never collide.
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.out" 2>&1 &
    server=$!
    pids+=("$server")
    server_since="$(start_time "$server")" || server_since=gone
    if ! wait_for 30 server_settled "$dir/display" "$server" "$server_since" ||
      ! grep -q '[0-9]' "$dir/display"; then
      x_error+="${x_error:+; }Xvfb did not start (try $try of $tries): $(cat "$dir/xvfb.out")"
      end_now "$server"
      continue
    fi
    export DISPLAY=":$(tr -dc 0-9 <"$dir/display")"
    if [ "$bare" = bare ]; then
      xvfb="$server"
      return 0
    fi
    openbox --sm-disable >"$dir/openbox.out" 2>&1 &
    wm=$!
    pids+=("$wm")
    wm_since="$(start_time "$wm")" || wm_since=gone
    if ! wait_for 30 wm_settled "$wm" "$wm_since" || ! wmctrl -m >/dev/null 2>&1; then
      x_error+="${x_error:+; }the window manager did not start on $DISPLAY (try $try of $tries): $(cat "$dir/openbox.out")"
      end_now "$wm" "$server"
      continue
    fi
    xvfb="$server"
    # Said, so that a run's output shows how often a busy machine needed another try.
    [ -z "$x_error" ] || echo "the X session came up at try $try of $tries, after: $x_error" >&2
    return 0
  done
  return 1
}

start_x_session() {
  # The window manager too keeps its files there.
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
  mkdir -p "$HOME" "$TMPDIR"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_display "$work" "$@"
}
