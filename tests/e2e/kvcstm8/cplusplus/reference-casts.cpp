// Casts to references in cast notation: an lvalue of the referred type (or of a less qualified
// one) is bound as it is; any other lvalue is taken as an object of the referred type through
// the cast of its address, qualifiers cast away included; a value that is no lvalue is 126
// (unless a reference to const of a class holds it, as its declaration would), a void one
// 171. The result is an lvalue of the referred type, which the pointers below show.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct S {
  int v;
};
void nothing();

void casts(int i, const int c, long l, S s) {
  (int &)i = 3;
  (char &)l = 1;
  (int &)c = 2;
  (S &)s = s;
  int *bound = &(int &)i;
  int *const_bound = &(const int &)c;
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int const *" cannot be used to initialize an entity of type "int *"
  int *reinterpreted = &(unsigned &)l;
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "unsigned int *" cannot be used to initialize an entity of type "int *"
  (int &)4;
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe126]: expression must be an lvalue
  (int &)nothing();
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
}

// An object of a derived class is taken as its base subobject, also when the cast drops its
// const.
struct Base { int b; };
struct Derived : Base { int d; };
void to_base(Derived& d, const Derived& cd) {
  Base* p = &(Base &)d;
  Base* q = &(Base &)cd;
  const Base* r = &(const Base &)cd;
  int* wrong = &(Base &)d;
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "Base *" cannot be used to initialize an entity of type "int *"
}

// A class rvalue binds only a reference to const.
struct Cell { Cell(int); int v; };
int rvalues() {
  (Cell &)Cell(1);
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe126]: expression must be an lvalue
  (Cell &)2;
  // CHECK: reference-casts.cpp",[[# @LINE - 1]]  Error[Pe126]: expression must be an lvalue
  return ((const Cell &)Cell(3)).v + ((const Cell &)4).v;
}
