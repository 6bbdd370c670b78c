#!/bin/sh
# The optimizer's corpus run: every C and C++ program of the compiler's tests (C++ with
# exceptions on and off), the address-escape programs of the run tests, the simulator's
# lockstep programs and the csmith seeds with their sstm8 checksums, each through the given
# passes at each given level with the verifier on and the interpreter checking after every
# step that it gives what it gave before the first.
# Usage: corpus.sh [--every N] WORK SOURCE_ROOT PASSES [LEVEL ...]   (no level: the default one)
# PASSES is a --goir-passes list, or goirc options of its own when it starts with "--" (those
# name the passes too: goirc without --goir-passes converts and runs none).
# --every N runs a fixed sample: the first program and every Nth after it, counted over the C
# files, the C++ files, the lockstep programs and the seeds in that order, the same at every
# level.
set -u
every=1
if [ "$1" = --every ]; then every=$2; shift 2; fi
work=$1 root=$2 passes=$3
shift 3
levels=${*:-default}
e2e=$root/tests/e2e
case $passes in
--*) check="$passes --goir-verify --goir-check=steps" ;;
*) check="--goir-passes=$passes --goir-verify --goir-check=steps" ;;
esac
level_option() { [ "$1" = default ] || printf '%s' "$1"; }
# Counts one more program; true when the sample takes it.
picked() { n=$((n + 1)); [ $(((n - 1) % every)) -eq 0 ]; }

cd "$e2e" || exit 1
for O in $levels; do
  o=$(level_option "$O")
  n=0
  # The two address escapes through a routine named strcpy: a miscompile there loses a store.
  for f in $(find kvcstm8 -name Inputs -prune -o -name corpus -prune -o -name "*.c" -print) Inputs/goir/*.c \
    run/Inputs/strcpy-escape.c run/Inputs/strcpy-keeps.c; do
    picked || continue
    goirc $o --no_wrap_diagnostics --enable_gnu_compatibility $check "$f" -o "$work/out.o" > "$work/$(basename "$f")$O.out" 2>&1 < /dev/null
  done
  for f in kvcstm8/Inputs/cplusplus/*.cpp $(find kvcstm8 -name Inputs -prune -o -name corpus -prune -o -name "*.cpp" -print) Inputs/goir/*.cpp; do
    picked || continue
    b=$(basename "$f")
    goirc $o --no_wrap_diagnostics --c++ $check "$f" -o "$work/out.o" > "$work/$b$O.on.out" 2>&1 < /dev/null
    goirc $o --no_wrap_diagnostics --c++ --no_exceptions $check "$f" -o "$work/out.o" > "$work/$b$O.off.out" 2>&1 < /dev/null
  done
  for f in arith16 arith32 pointers recursion switches; do
    picked || continue
    goirc $o --enable_gnu_compatibility $check --goir-run "sim/Inputs/$f.c" -o "$work/out.o" > "$work/$f$O.lockstep" 2>&1 < /dev/null
    grep "halted at break" "$work/$f$O.lockstep" > /dev/null || { cat "$work/$f$O.lockstep"; exit 1; }
  done
  # The programs that stop on purpose must say so, and only they.
  sh Inputs/goir/first-run-stops.sh "$work" "$O.out" "$([ "$every" = 1 ] || echo sampled)" || exit 1
done
seeds=$n
# Front-end refusals of programs the conversion does not take yet are not the optimizer's.
if for f in "$work"/*.out "$work"/*.lockstep; do [ ! -e "$f" ] || cat "$f"; done | grep -e "Internal error" -e "goir-verify" -e "goir-check" -e "Access violation" |
    grep -v "Internal error: \[Front end\]"; then
  exit 1
fi

printf 'integer size = 2\npointer size = 2\n' > "$work/platform.info"
cd "$work" || exit 1
n=$seeds
while read -r s c; do
  picked || continue
  csmith --seed "$s" --no-longlong --no-argc --no-structs --no-unions --max-funcs 4 --max-expr-complexity 5 \
    --max-block-depth 3 --output "p$s.c" > /dev/null < /dev/null || exit 1
  for O in $levels; do
    o=$(level_option "$O")
    goirc $o --no_wrap_diagnostics -DUNSAFE_FLOAT -I "$root/tools/csmith-corpus/include" -I /usr/include/csmith $check \
      --goir-run "p$s.c" -o p.o > "p$s$O.out" 2>&1 < /dev/null || { tail -3 "p$s$O.out"; exit 1; }
    got=$(sed -n 's/^checksum = //p' "p$s$O.out")
    { [ -n "$got" ] && [ "$(printf %08X "0x$got")" = "$c" ]; } || { echo "seed $s $O: ${got:-none}, sstm8 $c"; exit 1; }
  done
done < "$e2e/goir/Inputs/csmith-checksums.txt"
