// A member of a class that is a base twice over, named through one of the classes that derive
// from it (d.B::a, d.C::f()), is that class's subobject's member: the object goes through the
// naming class, for fields, member functions and overloaded ones alike. Named through the
// repeated class itself it stays ambiguous (286).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct A { int a; void f(); void o(int); void o(long); };
struct B : A { };
struct C : A { };
struct D : B, C { };

int fields(D& d) { d.C::a = 2; return d.B::a; }
// LOWERED:      function _Z6fieldsR1D(
// LOWERED:      expr (store int (addradd int * (conv A * flag=1 (addradd C * (load D * var=v1 {{.*}}) (const short 2))) (const short 0)) (const int 2))
// LOWERED:      return (load int (addradd int * (conv A * flag=1 (conv B * flag=1 (load D * var=v1
void calls(D* d) { d->C::f(); d->B::o(1); }
// LOWERED:      function _Z5callsP1D(
// LOWERED:      expr (fcall void {{.*}}A::_ZN1A1fEv(A *const)) (arg A * (argend void) (conv A * flag=1 (qmark C *
// LOWERED:      expr (fcall void {{.*}}A::_ZN1A1oEi(A *const, int)) (arg A * (arg int (argend void) (const int 1)) (conv A * flag=1 (conv B * flag=1 (load D * var=v1
// LOWERED:      Errors: none

#ifdef ERRORS
int ambiguous(D& d) { return d.A::a; }
// ERRORS: qualified-members-of-repeated-bases.cpp",[[# @LINE - 1]]  Error[Pe286]: base class "A" is ambiguous
#endif
