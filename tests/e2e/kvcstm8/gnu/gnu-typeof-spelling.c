// In the GNU mode only the underscored spellings of typeof are keywords; the nonstandard GNU
// keyword switch stays off in this compiler, so a plain "typeof" names a variable.
// RUN: kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int typeof = 3;
int f(void) { __typeof(typeof) a = typeof; __typeof__(a) b = a; return b; }
// CHECK: Errors: none
