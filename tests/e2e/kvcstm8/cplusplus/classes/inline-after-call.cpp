// A function called before a declaration makes it inline was perhaps called out of line: a
// remark (479) says so, for a member defined outside its class and for a nonmember. Inline
// from the start, or made inline before any call, draws nothing.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Remark[ --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct A {
  int called();
  int early();
  int never_called();
  inline int declared_inline();
  int defined_in_class() { return 4; }
};
int free_function();
int early();
inline int early() { return 1; }
inline int A::early() { return 6; }
inline int A::never_called() { return 7; }

int use(A a) { return a.called() + early() + a.early() + a.declared_inline() + a.defined_in_class() + free_function(); }

inline int A::called() { return 2; }
// CHECK: inline-after-call.cpp",[[# @LINE - 1]]  Remark[Pe479]: function "A::called" redeclared "inline" after being called
inline int A::declared_inline() { return 3; }
inline int free_function() { return 5; }
// CHECK: inline-after-call.cpp",[[# @LINE - 1]]  Remark[Pe479]: function "free_function" redeclared "inline" after being called
// CHECK: Errors: none
