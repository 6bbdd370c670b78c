// The named casts to references. static_cast binds the reference as an initialization would:
// an object of the class or of a derived class directly, a reference to const also to a
// temporary of the converted value, while a reference to non-const refuses another type (434).
// const_cast and reinterpret_cast take an lvalue (126) as an object of the referred type at its
// address, const_cast only adjusting qualifiers (718), reinterpret_cast never removing them
// (694). A pointer to a class reinterpreted as a pointer to another, related or not, keeps its
// address. The first line's error keeps the unit in the front end; the lowering checks store
// through the reinterpreted addresses.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ -DLOWERING %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s

struct Base { int b; };
struct Derived : Base { int d; };
struct Other { int o; };

int lowered(const int& ci, int i, Base& b, Derived* dp) {
  const_cast<int&>(ci) = 1;
  reinterpret_cast<char&>(i) = 2;
  Other* op = reinterpret_cast<Other*>(&b);
  Base* bp = reinterpret_cast<Base*>(dp);
  return op->o + bp->b;
}
// LOWERED:      function _Z7loweredRKiiR4BaseP7Derived(int const &, int, Base &, Derived *)
// LOWERED-NEXT: var [[CI:v[0-9]+]] ci
// LOWERED-NEXT: var [[I:v[0-9]+]] i
// LOWERED-NEXT: var [[B:v[0-9]+]] b
// LOWERED-NEXT: var [[DP:v[0-9]+]] dp
// LOWERED-NEXT: var [[OP:v[0-9]+]] op
// LOWERED-NEXT: var [[BP:v[0-9]+]] bp
// LOWERED:      expr (store int (load int const * var=[[CI]] {{.*}}) (const int 1))
// LOWERED:      expr (store char var=[[I]] off=0 (conv char * (varaddr int * [[I]])) (const char 2))
// LOWERED:      expr (store Other * var=[[OP]] {{.*}} (conv Other * (load Base * var=[[B]]
// LOWERED:      expr (store Base * var=[[BP]] {{.*}} (conv Base * (load Derived * var=[[DP]]
// LOWERED:      Errors: none

#ifndef LOWERING
int stop; void stop(int);
// CHECK: named-reference-casts.cpp",[[# @LINE - 1]]  Error[Pe147]

void casts(Derived& d, const int& ci, long l, int i, const Base& cb, Base& b) {
  Base& up = static_cast<Base&>(d);
  const Base& const_up = static_cast<const Base&>(d);
  const int& temporary = static_cast<const int&>(l);
  int& same = static_cast<int&>(i);
  int& other_type = static_cast<int&>(l);
// CHECK: named-reference-casts.cpp",[[# @LINE - 1]]  Error[Pe434]: a reference to non-const cannot be bound to a value of type "long" when "int" is needed
  int& unconst = const_cast<int&>(ci);
  long& wrong = const_cast<long&>(ci);
// CHECK: named-reference-casts.cpp",[[# @LINE - 1]]  Error[Pe718]: a const_cast can only adjust type qualifiers; it cannot change the underlying type
  int& rvalue = const_cast<int&>(3);
// CHECK: named-reference-casts.cpp",[[# @LINE - 1]]  Error[Pe126]: expression must be an lvalue
  Other& other = reinterpret_cast<Other&>(b);
  Other& lost = reinterpret_cast<Other&>(cb);
// CHECK: named-reference-casts.cpp",[[# @LINE - 1]]  Error[Pe694]: reinterpret_cast cannot cast away const or other type qualifiers
  const char& byte = reinterpret_cast<const char&>(ci);
}
#endif
