#!/usr/bin/env bash
# Makes a small Wine-style prefix in which the demo host looks installed:
#   demo-prefix.sh PREFIX HOST_FOLDER
# C: and Z: as Wine maps them, and the host's registry key with the two values Quorvane
# reads: AppPath (the host folder) and ToolDir (where the host docks its icon bars).
set -euo pipefail
prefix="$1"
host="$2"
mkdir -p "$prefix/dosdevices" "$prefix/drive_c"
ln -sfn ../drive_c "$prefix/dosdevices/c:"
ln -sfn / "$prefix/dosdevices/z:"

# Z: is the root folder; a .reg file doubles every backslash and escapes quotes.
app_path="Z:${host//\//\\}"
app_path="${app_path//\\/\\\\}"
app_path="${app_path//\"/\\\"}"

# ToolDir is a row of 32-bit words; the docking of bars 0-7 is the low byte of words 4, 5,
# 7, 6, 9, 10, 11 and 12 (bars 2 and 3 crossed). The host's codes: 0 left, 1 top, 2 right,
# 3 bottom, 4 not docked. As a CC2 screen is often set up: drawing and editing bars down the
# left, view and layer bars along the top, two bars on the right, bar 6 floating and bar 7
# along the bottom.
tooldir=(
  00 00 00 00  00 00 00 00  00 00 00 00 # words 1-3
  00 00 00 00                           # word 4: bar 0 left
  00 00 00 00                           # word 5: bar 1 left
  01 00 00 00                           # word 6: bar 3 top
  01 00 00 00                           # word 7: bar 2 top
  00 00 00 00                           # word 8: not a bar
  02 00 00 00                           # word 9: bar 4 right
  02 00 00 00                           # word 10: bar 5 right
  04 00 00 00                           # word 11: bar 6 not docked
  03 00 00 00                           # word 12: bar 7 bottom
)
hex="$(IFS=,; echo "${tooldir[*]}")"

{
  printf 'WINE REGISTRY Version 2\n'
  printf ';; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n'
  printf '#arch=win32\n\n'
  printf '[Software\\\\EvolutionComputing\\\\CampaignCartographer] %s\n' "$(date +%s)"
  printf '"AppPath"="%s"\n' "$app_path"
  printf '"ToolDir"=hex:%s\n' "$hex"
} > "$prefix/user.reg"
