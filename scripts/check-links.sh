#!/bin/sh
# Checks what a program pulls in from the project's libraries.
#   check-links.sh NAME=<what is checked> NM=<nm>
#       PROGRAM=<executable>             the built program; or, for a program not built
#       SET="<archive> ..."              yet, the archives it would link: their unresolved
#                                        symbols stand for what it would pull in
#       CLOSURE="<target> ..."           the targets CMake links into it, all the way down
#       REQUIRED="<target>=<archive> ..." libraries it must link and use
#       FORBIDDEN="<target>=<archive> ..." libraries it must neither link nor need a symbol of
#       NO_NAMESPACE="<ns> ..."          namespaces it must not define (another program's)
set -eu
export LC_ALL=C
NAME= NM=nm PROGRAM= SET= CLOSURE= REQUIRED= FORBIDDEN= NO_NAMESPACE=
for arg in "$@"; do
  case "$arg" in
    NAME=*|NM=*|PROGRAM=*|SET=*|CLOSURE=*|REQUIRED=*|FORBIDDEN=*|NO_NAMESPACE=*) eval "${arg%%=*}=\${arg#*=}" ;;
    *) echo "check-links: unknown argument $arg" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$NAME: $*" >&2; exit 1; }

# The strong global symbols files define, one a line, sorted. Weak ones are inline and
# template copies that any library may hold.
strong() { "$NM" -g -P --defined-only "$@" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ { print $1 }' | sort -u; }
undefined() { "$NM" -g -P --undefined-only "$@" 2>/dev/null | awk '$2 == "U" { print $1 }' | sort -u; }

if [ -n "$PROGRAM" ]; then
  [ -f "$PROGRAM" ] || fail "no program file $PROGRAM"
  strong "$PROGRAM" > "$work/defined"
  : > "$work/needed"
  inspected=$PROGRAM
elif [ -n "$SET" ]; then
  # shellcheck disable=SC2086
  strong $SET > "$work/defined"
  # shellcheck disable=SC2086
  undefined $SET | comm -23 - "$work/defined" > "$work/needed"
  inspected=$SET
else
  fail "neither PROGRAM nor SET given"
fi
sort -u "$work/defined" "$work/needed" > "$work/touched"

inclosure() { case " $CLOSURE " in *" $1 "*) return 0 ;; esac; return 1; }

for entry in $FORBIDDEN; do
  target=${entry%%=*} archive=${entry#*=}
  [ -f "$archive" ] || fail "no library file $archive"
  inclosure "$target" && fail "links $target"
  strong "$archive" > "$work/theirs"
  hit=$(comm -12 "$work/touched" "$work/theirs" | head -n 1)
  [ -z "$hit" ] || fail "pulls in $hit of $target"
done

for entry in $REQUIRED; do
  target=${entry%%=*} archive=${entry#*=}
  [ -f "$archive" ] || fail "no library file $archive"
  inclosure "$target" || fail "does not link $target"
  strong "$archive" > "$work/theirs"
  [ -n "$(comm -12 "$work/defined" "$work/theirs" | head -n 1)" ] || fail "links $target but uses nothing of it"
done

for ns in $NO_NAMESPACE; do
  # shellcheck disable=SC2086
  hit=$("$NM" -C -g --defined-only $inspected 2>/dev/null | grep -E " [TDBR] $ns::" | head -n 1 || true)
  [ -z "$hit" ] || fail "defines ${hit#* [TDBR] }, which belongs to another program"
done
echo "$NAME: links as it should"
