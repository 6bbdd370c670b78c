// Pointer-to-member types stay what they are for the rest of the unit after a body that uses
// them has ended: calls of routines already defined, initializations and comparisons with the
// same types further down must not see the representation the lowering gives those types.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s

struct C { int m; int n; int f(int); int g(int); };
struct D : C { int d; };

int use(C* c, int C::* p) { return c->*p; }
int call(C* c, int (C::*pf)(int)) { return (c->*pf)(1); }
int both(C* c) { return use(c, &C::n) + call(c, &C::g); }

int C::* later(int C::* p) { int C::* q = p; return q ? q : &C::m; }
int C::* kept = &C::n;
int D::* derived = &D::n;
bool same(int (C::*a)(int), int (C::*b)(int)) { return a == b; }
bool again() { return same(&C::f, 0) || same(&C::g, &C::f); }
int (C::*chosen)(int) = &C::g;
int read(C* c) { int C::* p = later(kept); return c->*p + (c->*chosen)(2); }

// A body inside its class ends with the class.
struct Picker {
  bool is_m(int C::* p) { return p == &C::m; }
  static bool is_f(int (C::*pf)(int)) { return pf == &C::f; }
};
bool pick(Picker* k) { return k->is_m(&C::n) && Picker::is_f(&C::g); }
bool pick_again(Picker* k) { return k->is_m(kept); }

// CHECK: Errors: none

// The constants keep their values: n's offset, g's address with no adjustment.
// LOWERED:      data kept
// LOWERED-NEXT:   int short 2
// LOWERED:      data derived
// LOWERED-NEXT:   int short 2
// LOWERED:      data chosen
// LOWERED-NEXT:   addr {{.*}} C::_ZN1C1gEi(C *const, int)+0
// LOWERED-NEXT:   int short 0
// LOWERED:      function _Z3useP1CMS_i(C *, short)
// LOWERED:      function _Z4callP1CMS_FiiE(C *, __mptr)
// LOWERED:      function _Z4bothP1C(C *)
// LOWERED:      return (add int (fcall int {{.*}}_Z3useP1CMS_i(C *, short)) (arg C * (arg short (argend void) (const short 2)) {{.*}} (fcall int {{.*}}_Z4callP1CMS_FiiE(C *, __mptr)) (arg C * (arg __mptr
// LOWERED:      function _Z5againv()
// LOWERED:      return (lor bool {{.*}}_Z4sameM1CFiiES1_(__mptr, __mptr)
// LOWERED:      function _Z4pickP6Picker(Picker *)
// LOWERED:      function _Z10pick_againP6Picker(Picker *)
// LOWERED:      Errors: none
