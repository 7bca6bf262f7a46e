# Sourced by the test scripts before they start anything:
#   need_tools TOOL...   ends the script as a skip (status 77) naming the first tool that is
#                        not installed; a test skips for this alone, never for a busy machine
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup-debian.sh installs it)"
      exit 77
    fi
  done
}
