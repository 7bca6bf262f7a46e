# Sourced by the scripts that start the built programs from a folder of their own:
#   programs_in FOLDER   prints the ids of the processes whose executable lies in FOLDER
#                        (also once the file was deleted), one a line.
# A program one of them started in turn (Quorvane's first run starts the help viewer) is
# found this way, though the script never saw its id.
programs_in() {
  local dir pattern
  dir="$(cd "$1" 2>/dev/null && pwd -P)" || return 0
  # The folder as a pattern of find's -lname: its own wildcard characters taken as they are.
  pattern="$(printf '%s' "$dir" | sed 's/[][*?\\]/\\&/g')/*"
  find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$pattern" -printf '%h\n' 2>/dev/null | sed 's|^/proc/||'
}
