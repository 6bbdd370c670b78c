// Member functions of classes defined in function bodies reach the back end with the unit's
// routines, named after the routine that holds the class: ordinary members, constructors and
// destructors (not the base-object variants nothing calls), virtual overriders with the
// class's table, static members, the members of a local class of an inline routine (whose
// lowering leaves its local names for later), of a class local to a member of a local class,
// and of a class whose routine throws.
// The members of a class local to a routine that nothing calls go with the routine; a
// block-scope routine declaration stays where it is. A member the source declares (not a
// variant the lowering makes) is shown after the block of its class: the routine, "{n}" for an
// inner block, "::".
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --check-prefix=COMPILE --input-file=%t.out --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefixes=CHECK,THROW --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=nevervE %s
// RUN: goirc --no_wrap_diagnostics --c++ --no_exceptions -DNO_THROW %s > %t.plain 2>&1
// RUN: FileCheck --input-file=%t.plain --implicit-check-not="Internal error" --implicit-check-not=nevervE %s

// COMPILE: Errors: none

int calls;
struct Base {
  virtual int f() { return 1; }
  virtual ~Base() {}
};

int counted(int k) {
  struct Local {
    int v;
    Local(int x) : v(x) { ++calls; }
    ~Local() { --calls; }
    int get() const { return v; }
  };
  Local l(k);
  int r = l.get();
  {
    struct Derived : Base {
      int w;
      Derived(int x) : w(x) {}
      int f() { return w + 1; }
    };
    Derived d(k);
    Base* b = &d;
    r += b->f();
  }
  int declared(int);
  return r + declared(r);
}
// CHECK:      data _ZTVZ7countediE7Derived
// CHECK:      function _Z7countedi(int)
// CHECK:      (fcall void {{.*}}::_ZZ7countediEN5LocalC1Ei(_ZZ7countediE5Local *const, int))
// CHECK:      (fcall int {{.*}}::_ZZ7countediENK5Local3getEv(_ZZ7countediE5Local const *const) const)
// CHECK:      (fcall int {{.*}} _Z8declaredi(int))
// CHECK:      function _Z7countedi(int)::_ZZ7countediE5Local::_ZZ7countediEN5LocalC1Ei(_ZZ7countediE5Local *const, int)
// CHECK:      expr (preinc int
// CHECK:      function _Z7countedi(int)::_ZZ7countediE5Local::_ZZ7countediEN5LocalD1Ev(_ZZ7countediE5Local *const)
// CHECK:      expr (predec int
// CHECK:      function _Z7countedi(int)::_ZZ7countediE5Local::_ZZ7countediENK5Local3getEv(_ZZ7countediE5Local const *const) const
// CHECK-NEXT: var [[THIS:v[0-9]+]] this
// CHECK:      return (load int (addradd int const * (load _ZZ7countediE5Local const * var=[[THIS]]
// CHECK:      function _Z7countedi(int){0}::_ZZ7countediE7Derived::_ZZ7countediEN7DerivedD1Ev(
// CHECK:      var {{v[0-9]+}} _ZTVZ7countediE7Derived
// CHECK:      function _ZZ7countediE7Derived::_ZZ7countediEN7DerivedD0Ev(
// CHECK:      function _Z7countedi(int){0}::_ZZ7countediE7Derived::_ZZ7countediEN7DerivedC1Ei(
// CHECK:      function _Z7countedi(int){0}::_ZZ7countediE7Derived::_ZZ7countediEN7Derived1fEv(_ZZ7countediE7Derived *const)

inline int twice_of_three() {
  struct Helper {
    static int twice(int x) { return 2 * x; }
  };
  return Helper::twice(3);
}
int use_inline() { return twice_of_three(); }
// CHECK:      function _Z14twice_of_threev()
// CHECK-NEXT: enter
// CHECK-NEXT: sync Return
// CHECK-NEXT: return (fcall int {{.*}}::_ZZ14twice_of_threevEN6Helper5twiceEi(int)) (arg int (argend void) (const int 3)))
// CHECK:      function _Z14twice_of_threev()::_ZZ14twice_of_threevE6Helper::_ZZ14twice_of_threevEN6Helper5twiceEi(int)
// CHECK-NEXT: var [[X:v[0-9]+]] x
// CHECK:      return (mul int (const int 2) (load int var=[[X]]

int nested() {
  struct Outer {
    int f() {
      struct Inner { int g() { return 5; } } inner;
      return inner.g();
    }
  } outer;
  return outer.f();
}
// CHECK:      function _Z6nestedv()::_ZZ6nestedvE5Outer::_ZZ6nestedvEN5Outer1fEv(
// CHECK:      (fcall int {{.*}}::_ZZZ6nestedvEN5Outer1fEvEN5Inner1gEv(
// CHECK:      function _Z6nestedv()::_ZZ6nestedvE5Outer::_ZZ6nestedvEN5Outer1fEv(_ZZ6nestedvE5Outer *const)::_ZZZ6nestedvEN5Outer1fEvE5Inner::_ZZZ6nestedvEN5Outer1fEvEN5Inner1gEv(
// CHECK:      return (const int 5)

#ifndef NO_THROW
void raise(int k) {
  struct Failure { int code; int get() const { return code; } };
  Failure failure = {k};
  if (failure.get()) throw failure;
}
#endif
// THROW:      function _Z5raisei(int)
// THROW:      function _Z5raisei(int)::_ZZ5raiseiE7Failure::_ZZ5raiseiENK7Failure3getEv(

static int never() {
  struct Unused { int f() { return 9; } } unused;
  return unused.f();
}
// CHECK:      Errors: none
