// With "--require_prototypes" a call of a function declared without a prototype is an error,
// once per function; prototyped calls are fine. Without the option the unit is accepted.
// RUN: not kvcstm8 --NCG --require_prototypes --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.plain 2>&1
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t.plain %s

int old();
int proto(int);
int use(void) { return old() + proto(1) + old(); }
// CHECK: require-prototypes.c",10  Error[Pa045]: function "old" has no prototype
// CHECK: Errors: 1
// PLAIN: Errors: none
