#!/bin/sh
# A whole debugging session through the sanitized qvuehost and simulator driver: stops,
# the stack, values, a watch and finish; it must end with status 0 and no sanitizer report
# (a leak included) on its standard error.
# Usage: clean_session.sh QVUEHOST PROGRAM.elf
set -e
qvuehost=$1
program=$2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
printf '%s\n' 'break frames.c:15' run bt up 'info frame' 'print s' 'print *p' 'watch g' finish continue \
  'info breakpoints' delete list disassemble quit |
  ASAN_OPTIONS=detect_leaks=1 "$qvuehost" --driver qvuesim --sp 0x17FF "$program" > /dev/null 2> "$errors" || {
  cat "$errors"
  exit 1
}
if grep -q Sanitizer "$errors"; then
  cat "$errors"
  exit 1
fi
echo "a clean session"
