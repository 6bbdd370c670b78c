// Assigning one enumeration's value to an object of another is a warning, whether the object is a
// variable or a structure's member (the warning takes no types; they were given to it anyway and
// the compiler stopped on the unused fill-in).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

enum A { X };
enum B { Y };
struct T { enum A t; };

void f(enum B b, struct T *p) {
  enum A a;
  // CHECK: "{{.*}}enumeration-mixed-assignments.c",[[@LINE+1]]  Warning[Pe188]: enumerated type mixed with another type
  a = b;
  (void)a;
  // CHECK: "{{.*}}enumeration-mixed-assignments.c",[[@LINE+1]]  Warning[Pe188]: enumerated type mixed with another type
  p->t = b;
}
// CHECK: Errors: none
// CHECK-NEXT: Warnings: 2
