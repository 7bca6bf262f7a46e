#!/usr/bin/env bash
# The X scripts' ending (xsession.sh) ends by their ids processes they did not start, found by
# their folder. Such a process may end while the ending waits for the others, and the system
# may give its id to another process: that one must be left alone. Here two programs of the
# folder run, each started by a process that has gone (so no child of the script): one ends at
# its TERM, the other takes no notice of it. Once the first has gone, a process outside the
# folder is started under its id, in a process-id namespace of the script's own, where the next
# id can be chosen. That is done inside the ending, once it has sent its TERMs and before it
# waits, so it depends on no process being scheduled in time. Once the ending is done, the
# second program must have been killed and the other process must still run. Skips (status
# 77) where the system lets no user make such a namespace.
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

work="$(mktemp -d)"
# shellcheck source=scripts/xsession.sh
. "$here/xsession.sh"
fail() {
  echo "FAIL: $*"
  exit 1
}

cp "$(command -v bash)" "$work/program"
# The folder's programs, their parent gone at once: one ends when it is asked to, the other
# runs on.
ids="$work/ids"
(
  "$work/program" -c 'trap "exit 0" TERM; while :; do sleep 0.05; done' &
  echo "$!" >"$ids"
  "$work/program" -c 'trap "" TERM; sleep 60; exit 0' &
  echo "$!" >>"$ids"
)
{ read -r found && read -r stubborn; } <"$ids"
start_time "$found" >/dev/null || fail "the folder's first program did not start"
stubborn_since="$(start_time "$stubborn")" || fail "the folder's second program did not start"
# A process started from here on has a later start time (the kernel counts it in hundredths of
# a second) than the folder's programs.
sleep 0.05

# Once the first program has gone, its id goes to a process outside the folder: the next id is
# set to the one before, and a process is started. Nothing else in the namespace starts a
# process meanwhile (the ending waits for this), so that one gets the id; should another have
# come first, it is tried again.
other=""
give_id_away() {
  local u tries=20
  while [ "$tries" -gt 0 ]; do
    while [ -e "/proc/$found" ]; do sleep 0.01; done
    echo "$((found - 1))" >/proc/sys/kernel/ns_last_pid
    sleep 60 &
    u=$!
    if [ "$u" = "$found" ]; then
      other="$u"
      return
    fi
    kill "$u"
    wait "$u" 2>/dev/null || true
    tries=$((tries - 1))
  done
}

end_processes give_id_away
[ -n "$other" ] || fail "no other process could be given the id $found"
# A kill ends a process a moment after it was sent.
stubborn_gone() { ! same_process "$stubborn" "$stubborn_since"; }
wait_for 30 stubborn_gone || fail "the folder's program that took no notice of TERM still runs"
# The other process is the check's own child: a TERM of the check's own ends it now, unless the
# ending killed it already, which its status says whenever that kill lands.
kill -TERM "$other" 2>/dev/null || true
status=0
wait "$other" || status=$?
[ "$status" -eq $((128 + 15)) ] ||
  fail "the ending ended process $other (status $status), which got the id of the folder's program after it had ended"
rm -rf "$work"
trap - EXIT
echo "PASS: the folder's programs ended (one killed), and the process that got the id of one afterwards was left alone"
