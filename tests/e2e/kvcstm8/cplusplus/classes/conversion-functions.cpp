// Conversion functions convert class objects implicitly: in copy initialization, assignment,
// arguments and returns, conditions, casts (also to references), reference binding, calls of a
// class object without "operator()" and operators (the built-in operators of the operator's
// patterns take the conversion's result where no operator function is better). Overload resolution ranks two conversions by the
// same function by the standard conversion of its result; conversions by different functions are
// indistinguishable. The function is called for the object itself.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ -DLOWERING %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s

struct Counter {
  operator int() { return ++count; }
  int count;
};

int copy_initialized(Counter& c) {
  int x = c;
  return x;
}
// LOWERED:      function _Z16copy_initializedR7Counter(Counter &)
// LOWERED:      expr (store int var={{v[0-9]+}} {{.*}} (fcall int {{.*}}Counter::_ZN7CountercviEv(Counter *const)) (arg Counter * (argend void) (load Counter * var=

struct Flag {
  operator bool() const { return set; }
  bool set;
};
int condition(const Flag& f) { return f ? 1 : 0; }
// LOWERED:      function _Z9conditionRK4Flag(Flag const &)
// LOWERED:      {{.*}}Flag::_ZNK4FlagcvbEv(Flag const *const) const

// The logical operators take bool: of a class's conversions the one to bool is the better.
struct Gate {
  operator bool() const { return open; }
  operator int() const { return 2; }
  bool open;
};
bool logic(const Gate& a, const Gate& b) { return (a && b) || !a; }
// LOWERED:      function _Z5logicRK4GateS1_(Gate const &, Gate const &)
// LOWERED:      return {{.*}}Gate::_ZNK4GatecvbEv{{.*}}Gate::_ZNK4GatecvbEv{{.*}}Gate::_ZNK4GatecvbEv
// LOWERED-NOT:  _ZNK4GatecviEv

int pick(long);
int pick(int);
int pick(const char*);
long argument(Counter& c) { return pick(c); }
// LOWERED:      function _Z8argumentR7Counter(Counter &)
// LOWERED:      {{.*}}_Z4picki(int)){{.*}}Counter::_ZN7CountercviEv(Counter *const)

struct Volts {
  operator long() const { return raw; }
  long raw;
};
Volts operator+(Volts a, Volts b);
long add(Volts a, Volts b) {
  Volts sum = a + b;
  return sum + 1;
}
// LOWERED:      function _Z3add5VoltsS_(Volts, Volts)
// LOWERED:      (funcaddr {{.*}}_Zpl5VoltsS_(Volts, Volts))
// LOWERED:      return (add long (fcall long {{.*}}Volts::_ZNK5VoltscvlEv(Volts const *const) const)

// The built-in operator takes what fits it: an integer for "%", a pointer for "*" and for a
// subscript with an integer index.
struct Both {
  operator int() const { return 1; }
  operator char*() const { return 0; }
};
int by_operator(const Both& b) { return b % 2 + *b + b[1]; }
// LOWERED:      function _Z11by_operatorRK4Both(Both const &)
// LOWERED:      return {{.*}}Both::_ZNK4BothcviEv{{.*}}Both::_ZNK4BothcvPcEv{{.*}}Both::_ZNK4BothcvPcEv

long casts(const Volts& v) { return (char)v + static_cast<short>(v) + int(v); }
// LOWERED:      function _Z5castsRK5Volts(Volts const &)
// LOWERED:      return {{.*}}Volts::_ZNK5VoltscvlEv{{.*}}Volts::_ZNK5VoltscvlEv{{.*}}Volts::_ZNK5VoltscvlEv

struct Cell {
  operator int&() { return value; }
  int value;
};
int& bind(Cell& c) { int& r = c; return r; }
// LOWERED:      function _Z4bindR4Cell(Cell &)
// LOWERED:      Cell::_ZN4CellcvRiEv(Cell *const)
void steps(Cell& c) { ++c; c--; }
// LOWERED:      function _Z5stepsR4Cell(Cell &)
// LOWERED:      expr (preinc int step=1 (fcall int * {{.*}}Cell::_ZN4CellcvRiEv(Cell *const))
// LOWERED:      expr (postdec int step=-1 (fcall int * {{.*}}Cell::_ZN4CellcvRiEv(Cell *const))
int& reference_cast(Cell& c) { return (int&)c; }
long value_reference_cast(const Volts& v) { return static_cast<const long&>(v); }
// LOWERED:      function _Z14reference_castR4Cell(Cell &)
// LOWERED:      return (fcall int * {{.*}}Cell::_ZN4CellcvRiEv(Cell *const)) (arg Cell * (argend void) (load Cell * var=
// LOWERED:      function _Z20value_reference_castRK5Volts(Volts const &)
// LOWERED:      (store long var={{v[0-9]+}} {{.*}}Volts::_ZNK5VoltscvlEv(Volts const *const) const) (arg Volts const * (argend void) (load Volts const * var=

struct Base { operator unsigned() const { return 7; } };
struct Derived : Base { };
unsigned inherited(const Derived& d) { return d; }
// LOWERED:      function _Z9inheritedRK7Derived(Derived const &)
// LOWERED:      Base::_ZNK4BasecvjEv(Base const *const) const

// The object decides first: a const object reaches only the const function.
struct Either2 {
  operator int() const { return 1; }
  operator long() { return 2; }
};
long by_object(Either2& e, const Either2& c) { long a = e; long b = c; const long& held = c; return a + b + held; }
// LOWERED:      function _Z9by_objectR7Either2RKS_(Either2 &, Either2 const &)
// LOWERED:      Either2::_ZN7Either2cvlEv(Either2 *const)
// LOWERED:      Either2::_ZNK7Either2cviEv(Either2 const *const) const
// LOWERED:      Either2::_ZNK7Either2cviEv(Either2 const *const) const

// A class without "operator()" is called through the function its conversion function yields.
typedef int (*handler)(int);
int twice(int v);
struct Dispatch {
  operator handler() const { return twice; }
};
int surrogate(const Dispatch& d) { return d(21); }
// LOWERED:      function _Z9surrogateRK8Dispatch(Dispatch const &)
// LOWERED:      return (fcall int {{.*}}(fcall handler {{.*}}Dispatch::_ZNK8DispatchcvPFiiEEv(Dispatch const *const) const)

// A conversion to the same type in a derived class hides the base's.
struct Hiding : Base { operator unsigned() const { return 8; } };
unsigned hidden(const Hiding& h) { return h; }
// LOWERED:      function _Z6hiddenRK6Hiding(Hiding const &)
// LOWERED:      return (fcall unsigned int {{.*}}Hiding::_ZNK6HidingcvjEv(Hiding const *const) const)

// An alternative of the conditional converts to the other's type: a value to a value, an lvalue
// to an lvalue the function returns.
struct Holder { operator Base&() { return base; } Base base; };
int alternatives(bool c, Counter& n, Holder& h, Base& b) {
  int x = c ? n : 5;
  Base& r = c ? h : b;
  return x + (unsigned)r;
}
// LOWERED:      function _Z12alternativesbR7CounterR6HolderR4Base(bool, Counter &, Holder &, Base &)
// LOWERED:      (alt int (fcall int {{.*}}Counter::_ZN7CountercviEv
// LOWERED:      (alt Base * (fcall Base * {{.*}}Holder::_ZN6HoldercvR4BaseEv(Holder *const))

struct Meter { long raw; };
struct Yard { operator Meter() const { Meter m = {3}; return m; } };
long class_target(const Yard& y) { Meter m = y; return m.raw; }
// LOWERED:      function _Z12class_targetRK4Yard(Yard const &)
// LOWERED:      Yard::_ZNK4Yardcv5MeterEv(Yard const *const) const

// The built-in operators' candidates through each conversion function: an integer and a pointer
// result both give "+" a candidate (the integer's ranks better, the distance of a pointer being
// long), and "==" against 0 prefers the integer to a pointer compared with a null pointer; a
// compound assignment changes what a reference result refers to.
struct Handle { operator int() const { return 1; } operator char*() const { return 0; } };
int mixed(const Handle& h, Cell& c) { c += 2; return (h + 1) + (h == 0); }
// LOWERED:      function _Z5mixedRK6HandleR4Cell(Handle const &, Cell &)
// LOWERED:      expr (addas int (fcall int * {{.*}}Cell::_ZN4CellcvRiEv(Cell *const))
// LOWERED:      return (add int (add int (fcall int {{.*}}Handle::_ZNK6HandlecviEv({{.*}}) (const int 1)) (conv int flag=1 (eq bool (fcall int {{.*}}Handle::_ZNK6HandlecviEv(
struct Sample { int v; };
struct FilteredSample : Sample { int weight; };
// A pointer compared with another takes the composite of the two: the qualifiers of both, void,
// or the base of related classes.
struct ToConst { operator const int*() const { return 0; } };
struct ToSample { operator FilteredSample*() const { return 0; } };
bool composite(const ToConst& c, volatile int* v, void* p, const ToSample& t, const Sample* s) {
  return c == v || c != p || t == s;
}
// LOWERED:      function _Z9compositeRK7ToConstPViPvRK8ToSamplePK6Sample(
// LOWERED:      (eq bool (conv int const volatile * flag=1 (fcall int const * {{.*}}ToConst::_ZNK7ToConstcvPKiEv({{.*}}(load int volatile * {{.*}}(ne bool (conv void const * flag=1 (fcall int const * {{.*}}(eq bool (conv Sample * flag=1 (fcall FilteredSample * {{.*}}ToSample::_ZNK8ToSamplecvP14FilteredSampleEv(
// A null pointer constant compares with the pointer a class operand converts to.
bool null_compared(const ToConst& c) { return c == 0 || 0 != c; }
// LOWERED:      function _Z13null_comparedRK7ToConst(
// LOWERED:      (eq bool (fcall int const * {{.*}}ToConst::_ZNK7ToConstcvPKiEv({{.*}}(const int const * 0))
// LOWERED-SAME: (ne bool (const int const * 0) (fcall int const * {{.*}}ToConst::_ZNK7ToConstcvPKiEv(
// "->*" takes a class operand through its conversion to a pointer to the member's class.
struct SamplePointer { Sample* s; operator Sample*() const { return s; } };
int through_member(const SamplePointer& p, int Sample::*m) { return p->*m; }
// LOWERED:      function _Z14through_memberRK13SamplePointerM6Samplei(
// LOWERED:      (fcall Sample * {{.*}}SamplePointer::_ZNK13SamplePointercvP6SampleEv(
// LOWERED:      Errors: none

#ifndef LOWERING
struct Either {
  operator int() const;
  operator long() const;
};
double ambiguous(const Either& e) { return e; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe417]: more than one conversion function from "Either const" to "double" applies:
// CHECK-NEXT: function "Either::operator int() const"
// CHECK-NEXT: function "Either::operator long() const"
// The built-in operator takes the class operand through the conversion functions that reach its
// operands: two that reach different arithmetic types are two built-in operators that tie (350);
// two that reach its one operand type, bool for "!", are 418.
int ambiguous_operands(const Either& e) { return (e + 1) + !e; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe350]: more than one operator "+" matches these operands:
// CHECK-NEXT: built-in operator "arithmetic + arithmetic"
// CHECK-NEXT: built-in operator "arithmetic + arithmetic"
// CHECK: conversion-functions.cpp",[[# @LINE - 4]]  Error[Pe418]: more than one conversion function from "Either const" to a built-in type applies:
// CHECK-NEXT: function "Either::operator int() const"
// CHECK-NEXT: function "Either::operator long() const"
struct Left { operator int() const; };
struct Right { operator int() const; };
struct Joined : Left, Right { };
int from_two_bases(const Joined& j) { return j; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe417]: more than one conversion function from "Joined const" to "int" applies:
// CHECK-NEXT: function "Left::operator int() const"
// CHECK-NEXT: function "Right::operator int() const"
struct Two {
  operator int() const;
  operator char*() const;
};
int by_two(const Two& t) { return pick(t); }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "pick" matches the argument list:
int* no_pointer(const Volts& v) { return v; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe120]: return value type ("Volts const") does not match the function type ("int *")
struct Plain { int x; };
int not_bool(const Plain& p) { return p ? 1 : 0; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe711]: expression must have bool type (or be convertible to bool)
class Sealed {
  operator int() const { return 1; }
public:
  int inside() const { return *this; }
};
int outside(const Sealed& s) { return s; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe330]: "Sealed::operator int() const" (declared at line [[# @LINE - 5]]) is inaccessible
void assign_to_object(Cell& c) { c = 5; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "=" matches these operands
struct Address { operator char*() const; };
int no_remainder(const Address& a) { return a % 2; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe847]: expression must have integral or enum type
void no_step(Volts& v) { ++v; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "++" matches these operands
int& no_lvalue(const Volts& v) { int& r = v; return r; }
// CHECK: conversion-functions.cpp",[[# @LINE - 1]]  Error[Pe434]
#endif
