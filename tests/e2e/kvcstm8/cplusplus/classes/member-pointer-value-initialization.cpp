// "P()" of a pointer-to-member type (through a typedef, the functional notation) and the cast
// "(int S::*)0" are the null member pointer: -1 for a data member, zero bytes for a member
// function. Only a null pointer constant converts so; any other integer is refused.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.err 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.err %s

struct S {
  int m;
  int f();
};
typedef int S::*P;
typedef int (S::*F)();

#ifdef ERRORS
// ERRORS: "{{.*}}",[[#@LINE+1]]  Error[Pe171]: invalid type conversion
int S::*one = (int S::*)1;
// ERRORS: "{{.*}}",[[#@LINE+1]]  Error[Pe171]: invalid type conversion
P other = P(2);
// ERRORS: Errors: 2
#else
// CHECK:      data q
// CHECK-NEXT:   int P -1
P q = P();
// CHECK:      data r
// CHECK-NEXT:   int P -1
int S::*r = P();
// CHECK:      data g
// CHECK-NEXT:   zeros 5
F g = F();
// CHECK:      data c
// CHECK-NEXT:   int short -1
int S::*c = (int S::*)0;

// CHECK: function _Z5localv()
// CHECK: expr (store P var=v1 off=0 (varaddr P * v1) (const P -1))
int local() {
  P l = P();
  return l == 0;
}
#endif
