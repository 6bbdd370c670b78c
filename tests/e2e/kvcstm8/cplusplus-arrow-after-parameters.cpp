// Without trailing return types a "->" after a function's parameters is a syntax error like any
// other stray token, in a class and outside one.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

struct S { int m() -> int; };
// CHECK: cplusplus-arrow-after-parameters.cpp",[[#@LINE-1]]  Error[Pe065]: expected a ";"
auto f(int x) -> int;
// CHECK: cplusplus-arrow-after-parameters.cpp",[[#@LINE-1]]  Error[Pe086]: invalid storage class for a function
// CHECK: cplusplus-arrow-after-parameters.cpp",[[#@LINE-2]]  Error[Pe130]: expected a "{"
