// Canonical statements: every side effect inside a used value becomes a statement of its own
// before the statement, read back from a temporary; an increment whose copy is used once
// reads the object itself instead, unless a call may change the object first.
// RUN: goirc --no_wrap_diagnostics --goir-passes=canonicalize --goir-verify %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir %s

int g(void);
int h(void);
int f(int, int);
volatile int v;
int x, y, a, b, c, *p;

void post(void) { y = x++; }
// CHECK-LABEL: function post
// CHECK-NEXT: enter
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (store int var=[[Y:v[0-9]+]] off=0 (varaddr int * [[Y]]) (load int var=[[X:v[0-9]+]] off=0 (varaddr int * [[X]])))
// CHECK-NEXT: expr (store int var=[[X]] off=0 (varaddr int * [[X]]) (add int (load int var=[[X]] off=0 (varaddr int * [[X]])) (const int 1)))
// CHECK-NEXT: sync Return

void pre(void) { ++x; }
// CHECK-LABEL: function pre
// CHECK: sync Expression
// CHECK-NEXT: expr (store int var=[[X:v[0-9]+]] off=0 (varaddr int * [[X]]) (add int (load int var=[[X]] off=0 (varaddr int * [[X]])) (const int 1)))
// CHECK-NEXT: sync Return

void deref(void) { x = (*p)++; }
// CHECK-LABEL: function deref
// CHECK: sync Expression
// CHECK-NEXT: expr (store int var=[[X:v[0-9]+]] {{.*}} (load int (load int * var=[[P:v[0-9]+]] off=0 (varaddr int ** [[P]]))))
// CHECK-NEXT: expr (store int (load int * {{.*}}) (add int (load int (load int * {{.*}})) (const int 1)))
// CHECK-NEXT: sync Return

// The call may change *p: the value read before the update stays in its temporary.
void derefcall(void) { x = (*p)++ + g(); }
// CHECK-LABEL: function derefcall
// CHECK: sync Expression
// CHECK-NEXT: expr (store int var=[[T:v[0-9]+]] off=0 (varaddr int * [[T]]) (load int (load int * {{.*}})))
// CHECK-NEXT: expr (store int (load int * {{.*}}) (add int (load int var=[[T]] off=0 (varaddr int * [[T]])) (const int 1)))
// CHECK-NEXT: expr (store int var=[[G:v[0-9]+]] off=0 (varaddr int * [[G]]) (fcall int {{.*}} g) (argend void)))
// CHECK-NEXT: expr (store int {{.*}} (add int (load int var=[[T]] {{.*}}) (load int var=[[G]] {{.*}})))

void chain(void) { a = b = c; }
// CHECK-LABEL: function chain
// CHECK: sync Expression
// CHECK-NEXT: expr (store int var=[[T:v[0-9]+]] off=0 (varaddr int * [[T]]) (load int var=[[C:v[0-9]+]] {{.*}}))
// CHECK-NEXT: expr (store int var=[[B:v[0-9]+]] off=0 (varaddr int * [[B]]) (load int var=[[T]] off=0 (varaddr int * [[T]])))
// CHECK-NEXT: expr (store int var=[[A:v[0-9]+]] off=0 (varaddr int * [[A]]) (load int var=[[T]] off=0 (varaddr int * [[T]])))

// The last argument first: h before g, the call reading both back.
void args(void) { y = f(g(), h()); }
// CHECK-LABEL: function args
// CHECK: sync Expression
// CHECK-NEXT: expr (store int var=[[T1:v[0-9]+]] off=0 (varaddr int * [[T1]]) (fcall int (funcaddr {{.*}} h) (argend void)))
// CHECK-NEXT: expr (store int var=[[T2:v[0-9]+]] off=0 (varaddr int * [[T2]]) (fcall int (funcaddr {{.*}} g) (argend void)))
// CHECK-NEXT: expr (store int {{.*}} (fcall int (funcaddr {{.*}} f) (arg int (arg int (argend void) (load int var=[[T1]] {{.*}})) (load int var=[[T2]] {{.*}}))))

void vol(void) { y = v + 1; }
// CHECK-LABEL: function vol
// CHECK: sync Expression
// CHECK-NEXT: expr (store int var=[[T:v[0-9]+]] off=0 (varaddr int * [[T]]) (load int var={{v[0-9]+}} off=0 (varaddr int volatile * {{v[0-9]+}})))
// CHECK-NEXT: expr (store int {{.*}} (add int (load int var=[[T]] off=0 (varaddr int * [[T]])) (const int 1)))

// A read of a plain object and a conversion to void go; the read of a volatile object stays.
void reads(void) {
  x;
  v;
  (void)x;
}
// CHECK-LABEL: function reads
// CHECK-NEXT: enter
// CHECK-NEXT: sync Expression
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (store int {{.*}} (load int {{.*}} (varaddr int volatile * {{v[0-9]+}})))
// CHECK-NEXT: sync Expression
// CHECK-NEXT: sync Return
