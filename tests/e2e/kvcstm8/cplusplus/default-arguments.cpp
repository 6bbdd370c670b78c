// C++ default arguments of routines declared at namespace scope: they must stand at the end of
// the list (306); a later declaration may add defaults for the parameters before them but may
// not give one again (307), also after the definition, which keeps what the declarations gave.
// The first line's error keeps the unit in the front end (lowering of C++ routines is not
// built and runs only for units without errors).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int v; void v(int);
// CHECK: default-arguments.cpp",9  Error[Pe147]
void f(int a = 1);
void f(int a = 1);
// CHECK: default-arguments.cpp",12  Error[Pe307]: redefinition of default argument
void g(int a = 1, int b);
// CHECK: default-arguments.cpp",14  Error[Pe306]: default argument not at end of parameter list
void s(int a, int b, int c = 3);
void s(int a, int b = 2, int c);
void s(int a = 1, int b, int c);
void s(int a, int b, int c) { }
void s(int a, int b, int c = 3);
// CHECK: default-arguments.cpp",20  Error[Pe307]: redefinition of default argument
void s(int a = 1, int b, int c);
// CHECK: default-arguments.cpp",22  Error[Pe307]: redefinition of default argument
void t(int a, long b = 2L) { }
void t(int a = 1, long b);
