// A structure holding a const member, directly or in a member structure, is no modifiable
// lvalue: assigning it whole would write the const member. Its other members stay assignable.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ %s

struct S { const int a; int b; };
struct W { struct S in; };
struct P { int a; int b; };

void f(struct S *s, struct S *t, struct W *w, struct W *v, struct P *p, struct P *q) {
  *s = *t;
  // CHECK: const-member-assignment.c",[[@LINE-1]]  Error[Pe137]: expression must be a modifiable lvalue
  *w = *v;
  // CHECK: const-member-assignment.c",[[@LINE-1]]  Error[Pe137]: expression must be a modifiable lvalue
  *p = *q;
  s->b = 1;
}
// CHECK: Errors: 2
