// Tokens that begin nothing where they stand are syntax errors like any other, not stops: a "->"
// after a function's parameters without trailing return types, in a class and outside one, and
// a "[" at the start of a statement without standard attributes.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

struct S { int m() -> int; };
// CHECK: stray-tokens.cpp",[[#@LINE-1]]  Error[Pe065]: expected a ";"
int table[3];
int first() {
  [1];
// CHECK: stray-tokens.cpp",[[#@LINE-1]]  Error[Pe029]: expected an expression
  return table[0];
}
auto f(int x) -> int;
// CHECK: stray-tokens.cpp",[[#@LINE-1]]  Error[Pe086]: invalid storage class for a function
// CHECK: stray-tokens.cpp",[[#@LINE-2]]  Error[Pe130]: expected a "{"
