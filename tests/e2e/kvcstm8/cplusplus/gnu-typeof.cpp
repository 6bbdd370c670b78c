// GNU C++'s __typeof__ of a C++ expression is its type: a class object's class, the class a
// reference refers to (a copy, not a reference), a member call's result, an object reached
// through a pointer.
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=Error[ %s

struct S { int a; int f() const { return a; } };
int copies(S s, const S& r) { __typeof__(s) t = s; __typeof__(r) q = r; return t.a + q.a; }
// CHECK:      function _Z6copies1SRKS_(
// CHECK:      var v3 t
// CHECK-NEXT: var v4 q
// CHECK:      return (add int (load int var=v3 off=0 (addradd int * (varaddr __typeof__(S) * v3{{.*}})) (load int var=v4 off=0 (addradd int const * (varaddr __typeof__(S const) * v4
int through(S* p) { __typeof__(p->f()) v = p->f(); __typeof__(*p)& w = *p; return v + w.a; }
// CHECK:      function _Z7throughP1S(
// CHECK:      return (add int (load int var=v2 off=0 (varaddr int * v2{{.*}})) (load int (addradd int * (load __typeof__(S) * var=v3
