// C++ operators on operands of built-in types: no operator function can apply, so each
// operator is the built-in one with the C++ rules: a prefix increment, an assignment and a
// compound assignment are lvalues of the object they modify, a comma or conditional of two
// lvalues is one, bool may be incremented (deprecated) but not decremented, an indirection
// through void * is an error, a called name nothing declares is only undefined, and a call may
// leave out parameters that have default arguments. Casts between built-in types are the C
// value casts. A unit with errors is not lowered, so the run ends after the front end with
// exactly the messages below.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int *bad_pointer = 1;
// CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "int" cannot be used to initialize an entity of type "int *"
int k(int x);
long w(long a, char *p);
int main() { return 0; }

int arithmetic(int x, unsigned u, long l, char c) {
  int y = x * 3 - 1;
  y = -x + ~y + (x << 2) + (l >> 1) + x % 3 + (x & u) + (c | 1) + (c ^ x);
  return (k(y), x) && !c || -y;
}
// CHECK-NOT: scalar-operators.cpp",{{1[6-9]}}

int lvalues(int x, int y, int c) {
  ++x = 4;
  --x = 4;
  (x += 1) = 2;
  (x <<= 1) = 2;
  (x = 1) = 2;
  (c ? x : y) = 3;
  (k(x), y) = 5;
  x++ = 1;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
  (c ? 1 : y) = 2;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
  (x + 1) = 2;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
  return x;
}

void booleans(bool b, int *p) {
  b++;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Warning[Pe708]: incrementing a bool value is deprecated
  ++b;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Warning[Pe708]: incrementing a bool value is deprecated
  b--;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe709]: operand of type bool is not allowed
  b = p;
  b = x_undeclared;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "x_undeclared" is undefined
}

int pointers(int *p, long *l, void *v, const int *q, int c) {
  int a[4];
  a[1] = 1;
  1[a] = 2;
  int *r = &a[2];
  const int *s = c ? p : q;
  r = c ? p : 0;
  *r = *p + p[1] + *&c;
  bool same = p == l;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe042]: operand types are incompatible ("int *" and "long *")
  return *v;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe852]: expression must be a pointer to a complete object type
}

int d(int a, int b = 2, long c = 3 + 4);

int calls(int y) {
  int n = k(y) + w(y, 0) + k('a') + d(y) + d(y, 5) + d(y, 5, 6);
  n += d();
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe165]: too few arguments in function call
  main();
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe390]: function "main" may not be called or have its address taken
  return n + undeclared(3);
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "undeclared" is undefined
}

long conversions = 2;
int *null_pointer = 0;
int (*routine_pointer)(int) = 0;

void selector(double d) {
  switch (d) { }
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe847]: expression must have integral or enum type
}

int casts(long l, int *p, double d, const int *cq) {
  char x = (char)l;
  unsigned char u = (unsigned char)(l >> 8);
  int *q = (int *)(int)l;
  int *w = (int *)cq;
  double *dp = (double *)p;
  (void)d;
  return x + u + (int)d + *q + *w + (int)*dp + (int)(l > 2) + (bool)l + (int *)d;
  // CHECK: scalar-operators.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
}
