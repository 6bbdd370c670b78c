// A class object called with arguments calls its operator(): the one the arguments choose
// among several (checked for access, 265), the object passed as "this". A class without
// operator() is no callee (109), and the arguments must fit the one there is (140).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ -DLOWERING %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s

struct Adder { int base; int operator()(int x) const { return base + x; } };
int add_one(Adder a) { return a(1); }
// LOWERED:      function _Z7add_one5Adder(Adder)
// LOWERED-NEXT: var [[A:v[0-9]+]] a
// LOWERED:      return (fcall int {{.*}}Adder::_ZNK5AdderclEi(Adder const *const, int) const) (arg Adder * (arg int (argend void) (const int 1)) (varaddr Adder * [[A]])))
// LOWERED:      Errors: none

#ifndef LOWERING
struct Multi {
  int operator()(int x);
  int operator()(int x, int y);
private:
  int operator()(char c);
};
struct None { int v; };
int calls(Multi m, const Adder& ra, None n, Adder a) {
  int sum = ra(2) + m(3) + m(4, 5);
  sum += m('c');
// CHECK: function-objects.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Multi::operator()" (declared at line [[# @LINE - 6]]) is inaccessible
  sum += n(6);
// CHECK: function-objects.cpp",[[# @LINE - 1]]  Error[Pe109]: expression preceding parentheses of apparent call must have (pointer-to-) function type
  return sum + a(1, 2);
// CHECK: function-objects.cpp",[[# @LINE - 1]]  Error[Pe140]: too many arguments in function call
}
#endif
