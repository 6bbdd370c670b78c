// References to built-in types: a reference parameter binds an lvalue of its type (a reference
// to const also a more qualified one, or any value converting to its type, through a
// temporary); a reference to non-const needs an lvalue (461) of its type (434). A reference
// variable, parameter or call result is used as the object it refers to, so it can be assigned
// to and incremented. Overloads on int & and const int & prefer the less qualified binding of
// an int lvalue. The unit has errors, so it ends after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int bind(int &x);
int bind_const(const int &x);
int &element(int *p, int i);

int &sum(int y) { return y + 1; }
// CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe461]: initial value of reference to non-const must be an lvalue

void reference_parameter(int &x) {
  x = 3;
  x++;
  ++x += 2;
}

int &first(int *p) { return *p; }
const int &copied(long l) { return l; }
// CHECK: references.cpp",[[# @LINE - 1]]  Warning[Pe430]: returning reference to local temporary

int arguments(int y, const int c, long l, char ch) {
  int n = bind(y) + bind_const(y) + bind_const(c) + bind_const(1) + bind_const(l) + bind_const(ch);
  element(&y, 0) = 4;
  element(&y, 1)++;
  n += element(&y, 2) + 1;
  n += bind(1);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe461]: initial value of reference to non-const must be an lvalue
  n += bind(l);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe434]: a reference to non-const cannot be bound to a value of type "long" when "int" is needed
  n += bind(c);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe434]: a reference to non-const cannot be bound to a value of type "int const" when "int" is needed
  return n;
}

char pick(int &);
long pick(const int &);
short pick(double);

void overloads(int y, const int c, char ch) {
  int *lvalue = pick(y);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *const_lvalue = pick(c);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *rvalue = pick(1);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *promoted = pick(ch);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
}

// References to classes bind objects of their own class: lvalues directly (adding qualifiers,
// never dropping them: 433), a class rvalue only for a reference to const. Overloads on R & and
// const R & rank the bindings as for built-in types.
struct R {
  int v;
};
struct Q {
  int q;
};
R make();
int take(const R &r);
int take_plain(R &r);

R &dropped(const R &r) { return r; }
// CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe433]: qualifiers dropped in binding reference of type "R &" to initializer of type "R const"
R &from_call() { return make(); }
// CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe461]: initial value of reference to non-const must be an lvalue
const R &held() { return make(); }
// CHECK: references.cpp",[[# @LINE - 1]]  Warning[Pe430]: returning reference to local temporary
R &unrelated(Q &q) { return q; }
// CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe434]: a reference to non-const cannot be bound to a value of type "Q" when "R" is needed

// A returned reference outlives a local object, a member of one and a parameter (836); a static,
// a reference parameter and a local reference that refers elsewhere are not local objects.
R &local_object() { R r = {1}; return r; }
// CHECK: references.cpp",[[# @LINE - 1]]  Warning[Pe836]: returning reference to local variable
int &local_member() { R r = {1}; return r.v; }
// CHECK: references.cpp",[[# @LINE - 1]]  Warning[Pe836]: returning reference to local variable
int &by_value(int v) { return v; }
// CHECK: references.cpp",[[# @LINE - 1]]  Warning[Pe836]: returning reference to local variable
int &elsewhere(int &v, bool c) {
  static int s;
  int &alias = v;
  return c ? alias : s;
}

int class_arguments(R r, const R cr, Q q) {
  int n = take(r) + take(cr) + take(make()) + take_plain(r);
  n += take(q);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe312]: no suitable user-defined conversion from "Q" to "R" exists
  return n + take_plain(cr);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe433]: qualifiers dropped in binding reference of type "R &" to initializer of type "R const"
}

char choose(R &);
long choose(const R &);

void class_overloads(R r, const R cr) {
  int *lvalue = choose(r);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char" cannot be used to initialize an entity of type "int *"
  int *const_lvalue = choose(cr);
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
  int *rvalue = choose(make());
  // CHECK: references.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "long" cannot be used to initialize an entity of type "int *"
}
