// Class objects as operands while no operator function or conversion function exists: "." and
// "->" select fields (lvalues through pointers and of lvalues, const through a pointer to
// const), a name the class does not declare is 135, "->" on an object is no pointer; an operator
// whose operand must match an operator function (unary "*", "++") is 349 with the operand types,
// the others report the operand as they would any unfit operand, and a class object is no
// condition (711). Assignments of class objects are at the end. The unit has errors, so it ends
// after the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct P {
  int x;
  char c;
};
struct Q {
  P p;
  P *pp;
};

int selections(P a, P *b, Q q, Q *r, const P *cp) {
  a.x = 1;
  b->c = 'a';
  q.p.x = 2;
  r->pp->x = 3;
  q.pp = b;
  cp->x = 4;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
  int n = a.missing;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe135]: class "P" has no member "missing"
  n += a->x;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe044]: expression must have pointer type
  return a.x + b->c + q.p.c + r->pp->c + n;
}

int operators(P a, P b) {
  int n = *a;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "*" matches these operands
  // CHECK-NEXT: operand types are: * P
  a++;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "++" matches these operands
  // CHECK-NEXT: operand types are: P ++
  n += a + b;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe849]: expression must have arithmetic, enum, or pointer type
  if (a)
    // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe711]: expression must have bool type (or be convertible to bool)
    n = 1;
  return n;
}

// A class with only its implicit, trivial copy assignment assigns its own objects as C copies a
// structure (the result an lvalue); anything else matches no assignment.
void assignments(P a, P b, const P c, Q q, Q *r) {
  a = b;
  a = c;
  (a = b).x = 3;
  q.p = a;
  r->p = b;
  q = *r;
  c = a;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
  a = q;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "=" matches these operands
  // CHECK-NEXT: operand types are: P = Q
  a = 1;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe349]: no operator "=" matches these operands
  // CHECK-NEXT: operand types are: P = int
}

// A member function selected from an object is bound to it and can only be called (300); the
// object may not carry qualifiers the member function lacks (1086); "this" belongs to member
// functions (258).
struct S {
  int get();
  void set(int x);
  int v;
};

int members(S s, const S c) {
  int k = s.get;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe300]: a pointer to a bound function may only be used to call the function
  k += c.get();
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe1086]: the object has type qualifiers that member function function "S::get" does not accept
  return k + this->v;
  // CHECK: class-operands.cpp",[[# @LINE - 1]]  Error[Pe258]: "this" may only be used inside a nonstatic member function
}

// Called member functions are used as the routines they are (their calls are read whole).
int used(S s, S *p) {
  s.set(1);
  p->set(s.get());
  return p->get();
}
