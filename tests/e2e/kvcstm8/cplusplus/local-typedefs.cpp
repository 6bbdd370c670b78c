// Typedefs declared in routine bodies: each is numbered among its routine's like-named locals,
// which the external names of local entities need (it asserted for any local typedef). An
// unnamed structure named by a local typedef takes the typedef's name.
// RUN: kvcstm8 --NCG --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --c++ --no_wrap_diagnostics %s -o /dev/null > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" %s
// CLEAN: Errors: none

int one() { typedef int count; count c = 1; return c; }
int two() {
  typedef unsigned char count;
  count a = 2;
  { typedef long count; count b = 3; a = a + b; }
  typedef struct { int x; } point;
  point p = {4};
  return a + p.x;
}
// CHECK: varaddr _ZZ3twovE5point *
int three() { struct box { typedef int item; item v; } b; b.v = 5; return b.v; }
// CHECK: varaddr _ZZ5threevE3box *
// CHECK: Errors: none
