// Pa108 after a message that named a symbol (Pe148 for the redefinition) takes only its own
// fill-ins: it was an internal error when the symbol of the earlier message was left over.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int abs_int(int);
int x = 3;
int x = 3;
// CHECK: generic-intrinsic-fill-ins.c",[[@LINE-1]]  Error[Pe148]
void f(void) { __zrn_generic(x, abs_int); }
// CHECK: generic-intrinsic-fill-ins.c",[[@LINE-1]]  Error[Pa108]: no variant of the generic intrinsic function "abs_int" available for the type "int"
// CHECK: Errors: 2
