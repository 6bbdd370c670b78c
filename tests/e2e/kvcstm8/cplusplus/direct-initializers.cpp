// C++ direct initializers of scalars: `T x(value);` defines a variable initialized with the
// value, where `T x();` and `T x(int);` declare functions; a list of more than one value, or
// none, is an error. The unit's wrap-up is not built yet, so the run ends in an internal
// error; the messages show which declarations became variables and which routines.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int x(1);
int x(2);
// CHECK: direct-initializers.cpp",9  Error[Pe247]: variable "x" has already been defined (at line 8)
int w();
int w;
// CHECK: direct-initializers.cpp",12  Error[Pe147]: declaration is incompatible with "{{.*}}int w()" (declared at line 11)
int u(int);
int u;
// CHECK: direct-initializers.cpp",15  Error[Pe147]: declaration is incompatible with "{{.*}}int u(int)" (declared at line 14)
extern int e;
int e(5);
const int k(3), m(4);
int y(1, 2);
// CHECK: direct-initializers.cpp",20  Error[Pe018]: expected a ")"
int z(;
// CHECK: direct-initializers.cpp",22  Error[Pe029]: expected an expression
// CHECK: direct-initializers.cpp",22  Error[Pe018]: expected a ")"
int f(int a) {
  int b(a), c(b);
  static int s(1);
  int b(c);
  return c;
}
// CHECK: direct-initializers.cpp",28  Error[Pe101]: "b" has already been declared in the current scope (at line 26)
