#!/usr/bin/env bash
# The X scripts' ending (xsession.sh) ends by their ids processes they did not start, found by
# their folder. Such a process may end while the ending waits for the others, and the system
# may give its id to another process: that one must be left alone. Here two programs of the
# folder run, each started by a process that has gone (so no child of the script): one ends a
# second after its TERM, the other takes no notice of it. A process outside the folder is
# started under the first one's id once that one has gone, in a process-id namespace of the
# script's own, where the next id can be chosen. Once the ending is done, the second program
# must have been killed and the other process must still run. Skips (status 77) where the
# system lets no user make such a namespace.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
namespace=(unshare --user --map-root-user --pid --fork --mount --mount-proc)

if [ "${1:-}" != --inside ]; then
  if ! "${namespace[@]}" sh -c 'echo 100 >/proc/sys/kernel/ns_last_pid' 2>/dev/null; then
    echo "SKIP: no process-id namespace with a settable next id here"
    exit 77
  fi
  # Everything the check starts ends with the namespace, when its first process (the check)
  # ends.
  exec "${namespace[@]}" bash "${BASH_SOURCE[0]}" --inside
fi

out="$(mktemp -d)"
work="$(mktemp -d)"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"
trap 'cleanup; rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cp "$(command -v bash)" "$work/program"
# The folder's programs, their parent gone at once: one ends a second after it was asked to,
# the other runs on.
(
  "$work/program" -c 'trap "asked=1" TERM
    until [ -n "${asked:-}" ]; do sleep 0.05; done
    sleep 1' &
  echo "$!" >"$out/found"
  "$work/program" -c 'trap "" TERM; sleep 60; exit 0' &
  echo "$!" >"$out/stubborn"
)
found="$(cat "$out/found")"
stubborn="$(cat "$out/stubborn")"
start_time "$found" >/dev/null || fail "the folder's first program did not start"
stubborn_since="$(start_time "$stubborn")" || fail "the folder's second program did not start"

# Once it has gone, its id goes to a process outside the folder: the next id is set to the one
# before, until the next process started gets it (the ending's own processes may come first).
reuse() {
  local u
  while :; do
    while [ -e "/proc/$found" ]; do sleep 0.01; done
    echo "$((found - 1))" >/proc/sys/kernel/ns_last_pid
    sleep 60 &
    u=$!
    if [ "$u" = "$found" ]; then
      echo "$u $(start_time "$u")" >"$out/other.new"
      mv "$out/other.new" "$out/other"
      wait
      return
    fi
    kill "$u"
    wait "$u" 2>/dev/null || true
  done
}
reuse &

cleanup
trap 'rm -rf "$out"' EXIT
# A kill ends a process a moment after it was sent.
stubborn_gone() { ! same_process "$stubborn" "$stubborn_since"; }
wait_for 5 stubborn_gone || fail "the folder's program that took no notice of TERM still runs"
[ -s "$out/other" ] || fail "no other process got the id $found while the ending waited"
read -r other since <"$out/other"
same_process "$other" "$since" || fail "the ending killed process $other, which got the id of the folder's program after it had ended"
echo "PASS: the folder's programs ended (one killed), and the process that got the id of one afterwards was left alone"
