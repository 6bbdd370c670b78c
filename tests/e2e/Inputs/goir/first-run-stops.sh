#!/bin/sh
# Sets aside the outputs of the corpus programs that stop on purpose (first-run-stops.txt) once
# each holds the behaviour check's report of that stop, so that a folder-wide search for the
# check's messages sees the other programs only. A listed program that no longer stops, or stops
# otherwise, fails. After a sample of the corpus (SAMPLED given), a listed program that did not
# run is passed over.
# Usage: first-run-stops.sh DIR SUFFIX [SAMPLED]   (the output of program P is DIR/P SUFFIX)
set -u
dir=$1 suffix=$2 sampled=${3:-}
grep -v '^#' "$(dirname "$0")/first-run-stops.txt" | while read -r name why; do
  out="$dir/$name$suffix"
  [ -z "$sampled" ] || [ -e "$out" ] || continue
  grep -F "goir-check: the first run stops: $why" "$out" > /dev/null || { echo "$out: no first-run stop: $why"; exit 1; }
  mv "$out" "$out.stops"
done
