// Objects of classes that copy trivially are passed and returned by value as C passes and
// returns structures (a class with a converting constructor still copies its own objects); a
// value of another type is refused with the context's message. Objects of a class with a copy
// constructor of its own are copied by it into a temporary (289 when it cannot take the object). The errors come first, so the
// unit ends after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct T {
  int v;
};
struct W {
  int w;
  W(int);
};

T from_int() { return 1; }
// CHECK: class-values.cpp",[[# @LINE - 1]]  Error[Pe415]: no suitable constructor exists to convert from "int" to "T"
int by_value(T t);
int mismatched(W w) { return by_value(w); }
// CHECK: class-values.cpp",[[# @LINE - 1]]  Error[Pe312]: no suitable user-defined conversion from "W" to "T" exists

struct K {
  int k;
  K();
  K(const K &);
};
struct N {
  int n;
  N();
  N(N &);
};
K make_k();
short take_k(K k);
short take_n(N n);
K returned(K &k) { return k; }
int copied_by_constructor(K k, const K c, N n) {
  int *lvalue = take_k(k);
  // CHECK: class-values.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  int *const_lvalue = take_k(c);
  // CHECK: class-values.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  int *rvalue = take_k(make_k());
  // CHECK: class-values.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "short" cannot be used to initialize an entity of type "int *"
  return take_n(n);
}
int not_copyable(const N n) { return take_n(n); }
// CHECK: class-values.cpp",[[# @LINE - 1]]  Error[Pe289]: no instance of constructor "N
// CHECK-NEXT: argument types are: (N const)

T made() {
  T t = {1};
  return t;
}
T through_reference(T &r) { return r; }
T through_pointer(const T *p) { return *p; }
W copied(W w) { return w; }
int by_value(T t) { return t.v; }
int passed(T t, const T c, W w) { return by_value(t) + by_value(c) + copied(w).w + by_value(made()); }

// A class object passed to an ellipsis is copied as a structure; one that is no plain old data
// draws 1290 (not in an unevaluated operand).
int report(const char *format, ...);
void through_ellipsis(T plain, K constructed) {
  report("%d", plain);
  report("%d", constructed);
  // CHECK: class-values.cpp",[[# @LINE - 1]]  Warning[Pe1290]: non-POD class type passed through ellipsis
  int size = sizeof report("%d", constructed);
}
