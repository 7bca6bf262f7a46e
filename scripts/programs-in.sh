# Sourced by the scripts that start the built programs from a folder of their own:
#   programs_in FOLDER   prints the processes whose executable lies in FOLDER (also once the
#                        file was deleted), one a line: its id and its start time
#   start_time PID       prints when the process started (the kernel's clock ticks since boot,
#                        field 22 of its stat file); fails when it does not run (a zombie no
#                        longer does)
#   same_process PID SINCE          whether the process that started at SINCE still runs
#   signal_same SIGNAL PID SINCE    sends it the signal only then
# A program one of them started in turn (Quorvane's first run starts the help viewer) is
# found this way, though the script never saw its id. Such a process is no child of the
# script: once it has ended, the system may give its id to another process, which started
# later, so what the script does to it later goes through its start time.
start_time() {
  local stat fields
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # The name may hold spaces and brackets: the fields are counted from the last ")".
  read -ra fields <<<"${stat##*) }"
  case "${fields[0]:-}" in
    Z | X | '') return 1 ;;
  esac
  [ -n "${fields[19]:-}" ] || return 1
  printf '%s\n' "${fields[19]}"
}
same_process() {
  local now
  now="$(start_time "$1")" && [ "$now" = "$2" ]
}
signal_same() {
  if same_process "$2" "$3"; then kill -"$1" "$2" 2>/dev/null || true; fi
}
programs_in() {
  local dir pattern p since
  dir="$(cd "$1" 2>/dev/null && pwd -P)" || return 0
  # The folder as a pattern of find's -lname: its own wildcard characters taken as they are.
  pattern="$(printf '%s' "$dir" | sed 's/[][*?\\]/\\&/g')/*"
  for p in $(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$pattern" -printf '%h\n' 2>/dev/null | sed 's|^/proc/||'); do
    # The start time read first, the executable looked at again after: the time is that of
    # the process in the folder.
    since="$(start_time "$p")" || continue
    case "$(readlink "/proc/$p/exe" 2>/dev/null)" in
      "$dir"/*) printf '%s %s\n' "$p" "$since" ;;
    esac
  done
}
