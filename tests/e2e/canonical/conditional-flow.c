// Conditions become jumps on canonical compares: the logical operators of an if split into
// one jump per operand, a conditional expression becomes jumps and stores into its
// destination, and a condition that folds leaves an unconditional jump or none at all.
// RUN: goirc --no_wrap_diagnostics --goir-passes=canonicalize --goir-verify %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir %s

int a, b, c, x;
int f(int);

void both(void) {
  if (a > 3 && b)
    x = 1;
}
// CHECK-LABEL: function both
// CHECK: sync If
// CHECK-NEXT: jumpt [[END:L[0-9]+]] (lt int (load int var={{v[0-9]+}} {{.*}}) (const int 4))
// CHECK-NEXT: jumpt [[END]] (eq int (load int {{.*}}) (const int 0))
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (store int {{.*}} (const int 1))
// CHECK-NEXT: label [[END]]

void either(void) {
  if (a <= 5 || b)
    x = 1;
}
// CHECK-LABEL: function either
// CHECK: sync If
// CHECK-NEXT: jumpt [[THEN:L[0-9]+]] (lt int (load int {{.*}}) (const int 6))
// CHECK-NEXT: jumpt [[END:L[0-9]+]] (eq int (load int {{.*}}) (const int 0))
// CHECK-NEXT: label [[THEN]]
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (store int {{.*}} (const int 1))
// CHECK-NEXT: label [[END]]

// Stored into x in both arms, without a temporary.
void choose(void) { x = c ? a : b; }
// CHECK-LABEL: function choose
// CHECK: sync Expression
// CHECK-NEXT: jumpt [[ELSE:L[0-9]+]] (eq int (load int var=[[C:v[0-9]+]] {{.*}}) (const int 0))
// CHECK-NEXT: expr (store int var=[[X:v[0-9]+]] off=0 (varaddr int * [[X]]) (load int var=[[A:v[0-9]+]] {{.*}}))
// CHECK-NEXT: jump [[END:L[0-9]+]]
// CHECK-NEXT: label [[ELSE]]
// CHECK-NEXT: expr (store int var=[[X]] off=0 (varaddr int * [[X]]) (load int var=[[B:v[0-9]+]] {{.*}}))
// CHECK-NEXT: label [[END]]
// CHECK-NEXT: sync Return

// As an argument the value goes through a temporary.
void pass(void) { f(c ? a : b); }
// CHECK-LABEL: function pass
// CHECK: sync Expression
// CHECK-NEXT: jumpt [[ELSE:L[0-9]+]] (eq int {{.*}})
// CHECK-NEXT: expr (store int var=[[T:v[0-9]+]] off=0 (varaddr int * [[T]]) (load int {{.*}}))
// CHECK-NEXT: jump [[END:L[0-9]+]]
// CHECK-NEXT: label [[ELSE]]
// CHECK-NEXT: expr (store int var=[[T]] off=0 (varaddr int * [[T]]) (load int {{.*}}))
// CHECK-NEXT: label [[END]]
// CHECK-NEXT: expr (fcall int {{.*}} (arg int (argend void) (load int var=[[T]] off=0 (varaddr int * [[T]]))))

// (c ? 3 : 5) is never 1: the then-arm is always jumped over, the else-arm never.
void never(void) {
  if ((c ? 3 : 5) == 1)
    x = 1;
  if ((c ? 3 : 5) != 1)
    x = 2;
}
// CHECK-LABEL: function never
// CHECK: sync If
// CHECK-NEXT: jump [[SKIP:L[0-9]+]]
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (store int {{.*}} (const int 1))
// CHECK-NEXT: label [[SKIP]]
// CHECK-NEXT: sync If
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (store int {{.*}} (const int 2))
// CHECK-NEXT: sync Return

// A test whose value is used is the conditional t ? 1 : 0, lowered the same way.
void truth(void) { x = a < b; }
// CHECK-LABEL: function truth
// CHECK: sync Expression
// CHECK-NEXT: jumpt [[ELSE:L[0-9]+]] (ge int {{.*}})
// CHECK-NEXT: expr (store int var=[[T:v[0-9]+]] off=0 (varaddr int * [[T]]) (const int 1))
// CHECK-NEXT: jump [[END:L[0-9]+]]
// CHECK-NEXT: label [[ELSE]]
// CHECK-NEXT: expr (store int var=[[T]] off=0 (varaddr int * [[T]]) (const int 0))
// CHECK-NEXT: label [[END]]
// CHECK-NEXT: expr (store int {{.*}} (load int var=[[T]] {{.*}}))
