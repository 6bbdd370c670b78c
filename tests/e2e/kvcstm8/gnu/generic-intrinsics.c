// `__zrn_generic(expression, intrinsic)` asks the target for the intrinsic's variant for the
// expression's type; this target offers none, so every use is Pa108.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ %s

int abs_int(int);
void f(void) {
  int x = 3;
  __zrn_generic(x, abs_int);
  // CHECK: generic-intrinsics.c",[[@LINE-1]]  Error[Pa108]: no variant of the generic intrinsic function "abs_int" available for the type "int"
}
// CHECK: Errors: 1
