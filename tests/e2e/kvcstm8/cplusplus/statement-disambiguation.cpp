// A statement that begins with a type followed by "(" is read ahead as a declaration; the token
// after it decides, and the tokens read ahead are read again by whichever parse wins.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct T { T(); T(int); int f(); };
typedef int I;
int g(int);
int x, k;

// Declarations: each name declared is used as what it was declared as (t is a function, s an
// object initialized by an expression).
int declarations() {
  int (*fp)(int) = g;
  T(x);
  T(fn)(int);
  T(u)(3);
  T(c) = T();
  T(a), (b);
  T(*p)[3] = 0;
  I(n) = 2;
  T t(I(q));
  T s(I(k) + 1);
  return fp(n) + x.f() + fn(1).f() + u.f() + a.f() + b.f() + c.f() + t(1).f() + s.f() + (*p)[0].f();
}

// Expressions: the global x stays an int.
int expressions() {
  T(x).f();
  I(x) + 1;
// CHECK: statement-disambiguation.cpp",30  Warning[Pe174]: expression has no effect
  return x;
}

// A condition declares only with "=".
int conditions() {
  if (I v = x) return v;
  while (I w = x) return w;
  for (; I z = x;) return z;
  if (I(x)) return 1;
  if (T(x)) return 2;
  return 0;
}
// CHECK: statement-disambiguation.cpp",41  Error[Pe711]: expression must have bool type (or be convertible to bool)

// Names looked up while reading ahead report nothing: the expression reports its error once.
void once() { T(missing).f(); }
// CHECK: statement-disambiguation.cpp",47  Error[Pe020]: identifier "missing" is undefined
// CHECK-NOT: Error[Pe020]
