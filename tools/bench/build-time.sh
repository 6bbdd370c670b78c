#!/usr/bin/env bash
# Times a clean `make test` as a new user or CI gets it: the commit is cloned into a
# temporary folder and built there with the compiler cache off, and configure, build and
# test are timed one by one (wall and CPU time of all their processes), then the size of
# the build tree is given. On a shared machine pin it to cores and quote the CPU time:
#   taskset -c 0,1 tools/bench/build-time.sh            # JOBS=2, the current commit
#   JOBS=4 REV=main KEEP=1 tools/bench/build-time.sh    # another commit, tree kept
# Extra arguments go to each make call (for example BUILD_TYPE=Debug). Only committed
# work is measured: the clone does not see changes in the work tree.
set -euo pipefail

jobs=${JOBS:-2}
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
rev=$(git -C "$repo" rev-parse "${REV:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/build-time.XXXXXX")
# mktemp's folder is its owner's alone; a test that runs a tool as another user (a target it
# may not write) needs to reach the tree as in any checkout.
chmod 755 "$work"
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

git clone --quiet --no-local --no-checkout "$repo" "$work/src"
git -C "$work/src" checkout --quiet "$rev"
cd "$work/src"

echo "build-time: commit $(git log -1 --format='%h %s' | cut -c1-70)"
echo "build-time: JOBS=$jobs, $(nproc) cores usable, load $(cut -d' ' -f1-3 /proc/loadavg) at start"

# step NAME make-target: runs `make TARGET`, its output in NAME.log, and prints wall and CPU
# minutes. Bash's time counts every descendant that was waited for: compilers, linkers, tests.
total_wall=0 total_cpu=0
step() {
  local name=$1 target=$2 times wall user sys status=0
  shift 2
  TIMEFORMAT='%R %U %S'
  times=$( { time make --no-print-directory "$target" JOBS="$jobs" "$@" >"$work/$name.log" 2>&1; } 2>&1 ) || status=$?
  read -r wall user sys <<<"$times"
  awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
    printf "build-time: %-9s wall %6.2f min   cpu %6.2f min (user %.2f, sys %.2f)\n", n, w/60, (u+s)/60, u/60, s/60 }'
  total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a+b }')
  total_cpu=$(awk -v a="$total_cpu" -v b="$user" -v c="$sys" 'BEGIN { print a+b+c }')
  if [[ $status -ne 0 ]]; then
    echo "build-time: $name failed (status $status); the last lines of $work/$name.log:" >&2
    tail -n 30 "$work/$name.log" >&2
    KEEP=1
    exit "$status"
  fi
}

step configure configure "$@"
step build build "$@"
step test test "$@"

awk -v w="$total_wall" -v c="$total_cpu" 'BEGIN { printf "build-time: total     wall %6.1f min   cpu %6.1f min\n", w/60, c/60 }'
steps=$(grep -vc '^#' build/.ninja_log || true)
echo "build-time: $steps build steps, build tree $(du -sh build | cut -f1)"
grep -E 'tests passed|tests failed out of' "$work/test.log" | sed 's/^/build-time: ctest: /'
grep -E '^ *(Passed|Failed|Unsupported|Skipped) *:' build/Testing/Temporary/LastTest.log | sed 's/^ */build-time: lit: /'
echo "build-time: load $(cut -d' ' -f1-3 /proc/loadavg) at end"
[[ -n ${KEEP:-} ]] && echo "build-time: tree kept in $work"
exit 0
