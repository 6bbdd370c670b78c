// A default argument in error followed by a parameter without one: a call that leaves both out
// has too few arguments (the parameters after the first left out were taken as defaulted and
// the call ended in an assertion), for a constructor as for a routine.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec.out 2>&1
// RUN: FileCheck --input-file=%t.ec.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

// CHECK: "{{.*}}cplusplus-defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe029]: expected an expression
struct C { C(int = , int); };
// CHECK: "{{.*}}cplusplus-defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe165]: too few arguments in function call
void f() { C(); }

// CHECK: "{{.*}}cplusplus-defaults-before-plain-parameters.cpp",[[@LINE+2]]  Error[Pe029]: expected an expression
// CHECK: "{{.*}}cplusplus-defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe306]: default argument not at end of parameter list
void g(int = , int);
// CHECK: "{{.*}}cplusplus-defaults-before-plain-parameters.cpp",[[@LINE+1]]  Error[Pe165]: too few arguments in function call
void h() { g(); }
// CHECK: Errors: 5
