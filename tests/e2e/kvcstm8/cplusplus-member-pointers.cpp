// Pointers to members: "C::*" declarators, plain and inside parentheses (member functions,
// const ones, typedefs, in a block where the statement could be an expression), "&C::m" and
// "&C::f", ".*" and "->*" on objects, pointers and derived objects, and the errors of each
// step.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// The errors come first: a unit with errors is not lowered.

struct B { int b; };
struct C : B {
  int a;
  int& r;
  int bits : 3;
  void f();
  int g() const;
  void h();
};
struct Other { int o; };
enum E { e0 };

int C::* data = &C::a;
int B::* inherited = &C::b;
const int C::* const fixed = &C::a;
void (C::*member)() = &C::f;
int (C::*reader)() const = &C::g;
typedef void (C::*Action)();
Action actions[2] = {&C::f, &C::h};

#ifndef LOWERING
int& C::* to_reference;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe558]: pointer to member of type "int &" is not allowed
void C::* to_void;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe558]: pointer to member of type "void" is not allowed
int E::* of_enum;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe1764]: "E" is not a class type
int C::* of_reference = &C::r;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe558]: pointer to member of type "int &" is not allowed
int C::* of_bit_field = &C::bits;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe139]: taking the address of a bit field is not allowed

int misuse(C c, Other o, int i) {
  int x = o.*data;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe521]: pointer-to-member selection class types are incompatible ("Other" and "C")
  x += i.*data;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe153]: expression must have class type
  x += (&i)->*data;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe131]: expression must have pointer-to-class type
  x += i->*data;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe044]: expression must have pointer type
  x += c.*i;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe380]: expression must have pointer-to-member type
  switch (x) { case c.*data: break; }
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe060]: this operator is not allowed in an integral constant expression
  B base;
  x += base.*data;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe521]: pointer-to-member selection class types are incompatible ("B" and "C")
  return x;
}

void C::f() {
  void (C::*unqualified)() = &h;
// CHECK: cplusplus-member-pointers.cpp",[[# @LINE - 1]]  Error[Pe504]: nonstandard form for taking the address of a member function
  (void)unqualified;
}
#endif

int use(C c, C* pc, const C* cpc) {
  int sum = c.*data + pc->*data + c.*inherited + cpc->*fixed;
  (c.*member)();
  (pc->*actions[1])();
  sum += (cpc->*reader)();
  return sum;
}

void C::h() {
  void (C::*self)() = &C::h;
  (this->*self)();
}
