#!/usr/bin/env bash
# Gives a fresh installation on the demo host the demo's own settings (demo/settings.ini:
# the demo host's three applications):
#   demo-settings.sh SETTINGS_FILE
# Only a settings file whose first run is still to come ([MAIN] Virgin=1) is changed, so a
# user's later choices (an application removed through Add Application) stay. A key the file
# holds already keeps its value; a missing one goes at the end of its section, as the
# program itself adds a key. Line ends stay CR-LF.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ini="$1"
demo="$root/demo/settings.ini"

[ -f "$ini" ] || exit 0
grep -qiE '^[[:space:]]*Virgin[[:space:]]*=[[:space:]]*1[[:space:]]*$' <(tr -d '\r' <"$ini") || exit 0

out="$(mktemp "$ini.XXXXXX")"
trap 'rm -f "$out"' EXIT
# Reads the demo's settings first, then the settings file; prints the file with every
# missing key added.
awk '
  function norm(s) { gsub(/\r/, "", s); gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
  function keyof(line,   k) { k = line; sub(/=.*/, "", k); return toupper(norm(k)) }
  function flush(   i) {
    for (i = 1; i <= nwant[section]; i++)
      if (!((section SUBSEP keyof(want[section, i])) in have)) print want[section, i] "\r"
    done[section] = 1
  }
  FNR == NR {
    line = norm($0)
    if (line ~ /^\[.*\]$/) { cur = toupper(line); if (!(cur in nwant)) { order[++nsections] = cur; header[cur] = line; nwant[cur] = 0 }; next }
    if (line ~ /=/ && cur != "") want[cur, ++nwant[cur]] = line
    next
  }
  FNR == 1 { section = "" }
  {
    line = norm($0)
    if (line ~ /^\[.*\]$/) {
      if (section in nwant && !(section in done)) flush()
      section = toupper(line)
    } else if (line ~ /=/) {
      have[section, keyof(line)] = 1
    }
    # Blank lines at the end of a section wait, so that added keys join the section.
    if (line == "") { blanks++; next }
    while (blanks > 0) { print "\r"; blanks-- }
    print norm_end($0)
  }
  function norm_end(s) { sub(/\r$/, "", s); return s "\r" }
  END {
    if (section in nwant && !(section in done)) flush()
    for (i = 1; i <= nsections; i++) {
      s = order[i]
      if (s in done) continue
      print header[s] "\r"
      section = s
      flush()
    }
    while (blanks > 0) { print "\r"; blanks-- }
  }
' "$demo" "$ini" >"$out"
cat "$out" >"$ini"
