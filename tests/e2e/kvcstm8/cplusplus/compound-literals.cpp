// C++ has no compound literals: with the language extensions on, which bring them to C, a
// parenthesized type before braces is still no operand (it asserted).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -e %s > %t.errors 2>&1
// RUN: FileCheck --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct P { int x, y; };
int f() {
  P p = (P){1, 2};
// CHECK: compound-literals.cpp",[[# @LINE - 1]]  Error[Pe029]: expected an expression
  return p.y;
}
