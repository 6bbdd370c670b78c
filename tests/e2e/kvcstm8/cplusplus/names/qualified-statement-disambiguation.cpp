// Qualified names read ahead while a statement that begins with a type and "(" is told apart
// from an expression: each is resolved once, its message given once where it stands, and the
// names declared are used as what they were declared as.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

namespace N { struct T { T(); T(int); int f(); }; typedef int I; int v; }
struct C { typedef int J; static int s; struct R { R(int); int f(); }; };
struct T { T(); T(int); int f(); };
typedef int I;
int y;

int declarations() {
  T(fn)(N::I);           // a function taking an N::I
  T(gn)(::N::I, C::J);   // global qualifiers, class members
  T t(N::I(q));          // a function: N::I(q) is a parameter
  T s(N::I(y) + 1);      // an object: the argument is an expression
  T(c) = T(N::v);
  T u(C::s);
  C::R(r)(C::s);
  return fn(1).f() + gn(1, 2).f() + t(2).f() + s.f() + c.f() + u.f() + r.f();
}

int expressions() {
  T(N::v).f();
  I(C::s) + 1;
// CHECK: qualified-statement-disambiguation.cpp",26  Warning[Pe174]: expression has no effect
  return 0;
}

// __extension__ in front of the statement: what follows decides. A __typeof__ of a type is a
// type like any other.
int extension() {
  __extension__ T(e);
  __extension__ T(y).f();
  __extension__ I(k) = 3;
  __typeof__(N::I)(m) = 4;
  return e.f() + k + m;
}

// A wrong qualifier or member is reported once, by whichever parse reads the name.
void errors() {
  T(a)(X::I);
// CHECK: qualified-statement-disambiguation.cpp",[[#@LINE-1]]  Error[Pe276]: name followed by "::" must be a class or namespace name
  T b(N::w);
// CHECK: qualified-statement-disambiguation.cpp",[[#@LINE-1]]  Error[Pe135]: namespace "N" has no member "w"
  T(N::w).f();
// CHECK: qualified-statement-disambiguation.cpp",[[#@LINE-1]]  Error[Pe135]: namespace "N" has no member "w"
  T(N::).f();
// CHECK: qualified-statement-disambiguation.cpp",[[#@LINE-1]]  Error[Pe040]: expected an identifier
}
