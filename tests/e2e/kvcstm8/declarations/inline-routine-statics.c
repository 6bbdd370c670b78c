// Statics of C99 inline routines with external storage: C emits such a routine in one unit
// only, so its statics, like any routine's, keep their own names and the unit lowers cleanly.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Internal %s
// CHECK: Errors: none

extern inline int counter(void) { static int c; return ++c; }
inline int limit(void) { static const int k = 3; return k; }
extern int limit(void);
int use(void) { return counter() + limit(); }
