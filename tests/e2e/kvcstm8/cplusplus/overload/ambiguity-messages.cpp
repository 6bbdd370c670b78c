// The messages of calls and conversions that several functions match equally well: each lists
// its candidates, one note each, in the order of the overload set; an ambiguous call adds the
// argument types. One function reached through two using-declarations is one candidate.
// g++ -fsyntax-only -pedantic-errors finds the same seven ambiguities, and the five conversions
// at the end that nothing makes.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct S { int v; };
int operator*(S, long);
int operator*(S, unsigned);
S s;
int product = s * 1;
// CHECK: ambiguity-messages.cpp",[[# @LINE - 1]]  Error[Pe350]: more than one operator "*" matches these operands:
// CHECK-NEXT: function "operator*(S, unsigned int)"
// CHECK-NEXT: function "operator*(S, long)"

struct Both { operator int(); operator double(); };
Both both;
int sum = both + 1;
// CHECK: ambiguity-messages.cpp",[[# @LINE - 1]]  Error[Pe350]: more than one operator "+" matches these operands:
// CHECK-NEXT: built-in operator "arithmetic + arithmetic"
// CHECK-NEXT: built-in operator "arithmetic + arithmetic"
// The operator promotes char and short alike: one built-in operator, its operand ambiguous.
struct Narrow { operator char(); operator short(); };
Narrow narrow;
int promoted = narrow + 1;
// CHECK: ambiguity-messages.cpp",[[# @LINE - 1]]  Error[Pe418]: more than one conversion function from "Narrow" to a built-in type applies:
// CHECK-NEXT: function "Narrow::operator char()"
// CHECK-NEXT: function "Narrow::operator short()"

struct T { T(int); T(long); };
void take(T);
void by_constructors() { take(1.0); }
// CHECK: ambiguity-messages.cpp",[[# @LINE - 1]]  Error[Pe416]: more than one constructor applies to convert from "double" to "T":
// CHECK-NEXT: function "T::T(long)"
// CHECK-NEXT: function "T::T(int)"

struct Q;
struct R { operator Q() const; };
struct Q { Q(const R &); };
void take_q(Q);
void by_constructor_or_function(R r) { take_q(r); }
// CHECK: ambiguity-messages.cpp",[[# @LINE - 1]]  Error[Pe348]: more than one user-defined conversion from "R" to "Q" applies:
// CHECK-NEXT: function "Q::Q(R const &)"
// CHECK-NEXT: function "R::operator Q() const"

void f(int, long);
void f(long, int);
void two_arguments() { f(1, 1); }
// CHECK: ambiguity-messages.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "f" matches the argument list:
// CHECK-NEXT: function "f(long, int)"
// CHECK-NEXT: function "f(int, long)"
// CHECK-NEXT: argument types are: (int, int)

namespace N { void h(int); void h(long); }
namespace M { using N::h; }
using N::h;
using M::h;
void through_using_declarations() {
  h(1);
  h(1u);
}
// CHECK: ambiguity-messages.cpp",[[# @LINE - 2]]  Error[Pe308]: more than one instance of overloaded function "h" matches the argument list:
// CHECK-NEXT: function "N::h(int)"
// CHECK-NEXT: function "N::h(long)"
// CHECK-NEXT: argument types are: (unsigned int)

// Nothing converts: from a class, from another type, to a class still incomplete.
struct Z {};
struct Incomplete;
void by_value(T);
void by_reference(const T &);
void by_incomplete(const Incomplete &);
struct Making { operator Incomplete(); };
void nothing_converts(Z z, Making making) {
  by_value(z);
  by_reference(z);
  by_value((int *)0);
  by_incomplete(1);
  by_incomplete(making);
}
// CHECK: ambiguity-messages.cpp",[[# @LINE - 6]]  Error[Pe312]: no suitable user-defined conversion from "Z" to "T" exists
// CHECK: ambiguity-messages.cpp",[[# @LINE - 6]]  Error[Pe312]: no suitable user-defined conversion from "Z" to "T" exists
// CHECK: ambiguity-messages.cpp",[[# @LINE - 6]]  Error[Pe415]: no suitable constructor exists to convert from "int *" to "T"
// CHECK: ambiguity-messages.cpp",[[# @LINE - 6]]  Error[Pe515]: cannot convert to incomplete class "Incomplete"
// CHECK: ambiguity-messages.cpp",[[# @LINE - 6]]  Error[Pe515]: cannot convert to incomplete class "Incomplete"
// CHECK: Errors: 12
