#!/usr/bin/env bash
# Builds Quorvane and starts it from its program folder. When no CC2 is installed under
# Wine, Quorvane finds the demo host (build/demo/CC2) the way it finds a real one: through
# the host's registry entry, here in a small Wine-style prefix made under build/demo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
program="$root/build/program/Quorvane"

# A host installed under Wine left one of the three registry entries Quorvane looks for.
host_installed() {
  grep -qi 'EvolutionComputing\\\\CampaignCartographer\]' "$1/user.reg" 2>/dev/null ||
    grep -qiE 'FastCAD\\\\DefaultIcon\]|App Paths\\\\FCW32\.EXE\]' "$1/system.reg" 2>/dev/null
}

if ! host_installed "${WINEPREFIX:-$HOME/.wine}"; then
  demo="$root/build/demo/CC2"
  prefix="$root/build/demo/wineprefix"
  "$root/scripts/demo-prefix.sh" "$prefix" "$demo"
  export WINEPREFIX="$prefix"
  echo "No CC2 found under Wine: starting Quorvane on the demo host $demo."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting Quorvane on a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
