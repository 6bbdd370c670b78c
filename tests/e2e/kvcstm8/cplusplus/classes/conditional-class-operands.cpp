// Class alternatives of the conditional. Two lvalues of one class that differ in qualifiers
// meet in the more qualified type: the conditional is an lvalue of it, whose member functions
// can be called and whose address can be taken. Anything else of one class is a value: the
// chosen object read (a temporary and a const member meet in the const class), or, for a class
// with a copy constructor, a temporary that constructor copies from the chosen object.
// Alternatives of different types convert one to the other: a derived object to its base, a
// value through the other class's converting constructor; both converting is 979, neither 42.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Amps { int v; Amps(int x) : v(x) {} int value() const { return v; } };
int pick(bool c, Amps& a, const Amps& ca) { return (c ? a : ca).value(); }
const Amps* where(bool c, Amps& a, const Amps& ca) { return &(c ? ca : a); }
// LOWERED: function _Z4pickbR4AmpsRKS_(bool, Amps &, Amps const &)

// Assigned from, the lvalue conditional is read as a value of its class (an internal error of
// the class assignment's lowering before, which found an lvalue on its right).
void assign(bool c, Amps& out, Amps& a, const Amps& ca) { out = c ? a : ca; }
// LOWERED:      function _Z6assignbR4AmpsS0_RKS_(bool, Amps &, Amps &, Amps const &)
// LOWERED:      expr (store int (load Amps * var=v2 {{.*}}) (qmark int const {{.*}} (alt int const (load int const (load Amps * var=v3 {{.*}})) (load int const (load Amps const * var=v4

struct Device {
  bool asleep; Amps draw_;
  Amps draw() const { return asleep ? Amps(0) : draw_; }
};
Amps drawn(const Device& d) { return d.draw(); }
// LOWERED:      function Device::_ZNK6Device4drawEv(Device const *const) const
// LOWERED-NEXT: var v1 this
// LOWERED-NEXT: var [[TEMP:v[0-9]+]]
// LOWERED:      return (qmark int const {{.*}} (alt int const (seq int const (fcall void {{.*}}Amps::_ZN4AmpsC1Ei{{.*}} (const int 0)) (varaddr Amps * [[TEMP]]))) (load int const var=[[TEMP]] {{.*}}) (load int const (addradd Amps const * {{.*}} (const short 1)))))

struct Counted { int n; Counted(int x) : n(x) {} Counted(const Counted& o) : n(o.n + 1) {} };
int copied(bool c, Counted& a) { return (c ? Counted(1) : a).n; }
// LOWERED:      function _Z6copiedbR7Counted(bool, Counted &)
// LOWERED:      return (seq int (fcall void {{.*}}Counted::_ZN7CountedC1ERKS_(Counted *const, Counted const &)) (arg Counted * (arg Counted * (argend void) (qmark Counted * {{.*}} (alt Counted * (seq Counted * (fcall void {{.*}}Counted::_ZN7CountedC1Ei{{.*}} (varaddr Counted * [[CHOSEN:v[0-9]+]])) (load Counted * var=v2 {{.*}}))) (varaddr Counted * [[COPY:v[0-9]+]]))) (load int (fieldaddr int * (load int var=[[COPY]]

struct Base { int b; };
struct Derived : Base { int d; };
int derived(bool c, Derived& d, Base& b) { return (c ? d : b).b; }
// LOWERED:      function _Z7derivedbR7DerivedR4Base(bool, Derived &, Base &)
// LOWERED-NEXT: var v1 c
// LOWERED:      return (load int (addradd int * (qmark Base * {{.*}} (alt Base * (conv Base * flag=1 (load Derived * var=v2 {{.*}})) (load Base * var=v3

struct Wrap { Wrap(int); int w; };
int wrapped(bool c, Wrap w) { return (c ? w : 3).w; }
// LOWERED:      function _Z7wrappedb4Wrap(bool, Wrap)
// LOWERED:      (alt int (load int var=v2 {{.*}}) (seq int (fcall void {{.*}}Wrap::_ZN4WrapC1Ei(Wrap *const, int)) (arg Wrap * (arg int (argend void) (const int 3))
// CHECK: Errors: none
// LOWERED: Errors: none

#ifdef ERRORS
struct Q;
struct P { P(); P(const Q&); };
struct Q { Q(); Q(const P&); };
void both_convert(bool c, P p, Q q) { (void)(c ? p : q); }
// ERRORS: conditional-class-operands.cpp",[[# @LINE - 1]]  Error[Pe979]: ambiguous "?" operation: second operand of type "P" can be converted to third operand type "Q", and vice versa
int neither(bool c, Base b) { return (c ? b : 1).b; }
// ERRORS: conditional-class-operands.cpp",[[# @LINE - 1]]  Error[Pe042]: operand types are incompatible ("Base" and "int")
const Counted* copy_is_no_object(bool c, Counted& a) { return &(c ? a : Counted(1)); }
// ERRORS: conditional-class-operands.cpp",[[# @LINE - 1]]  Error[Pe158]
#endif
