// Functional notation with a reference type, R(x), binds as the cast (R)x does: the object
// itself (assigned through, read through a const reference), a base subobject, or the object
// taken as another type; R() has no object to refer to (171).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

typedef int& R;
typedef const int& CR;
struct B { int v; };
struct D : B { int w; };
typedef B& BR;

int same(int& x) { return CR(x) + (R(x) = 5); }
// LOWERED:      function _Z4sameRi(
// LOWERED:      return (add int (load int (load int const * var=v1 {{.*}})) (store int (load int * var=v1 {{.*}}) (const int 5)))
int base(D& d) { return BR(d).v; }
// LOWERED:      function _Z4baseR1D(
// LOWERED:      return (load int (addradd int * (conv B * flag=1 (load D * var=v1
long other(long& q) { return R(q); }
// LOWERED:      function _Z5otherRl(
// LOWERED:      return (conv long flag=1 (load int (conv int * (load long * var=v1
// LOWERED:      Errors: none

#ifdef ERRORS
int none() { return R(); }
// ERRORS: functional-reference-casts.cpp",[[# @LINE - 1]]  Error[Pe171]: invalid type conversion
#endif
