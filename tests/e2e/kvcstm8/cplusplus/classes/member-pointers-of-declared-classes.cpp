// A pointer to member of a class that is only declared: "C::*" names no member of C, so the
// class need not be complete there (a typedef, a parameter, a data member's pointer). Naming a
// member through the class, or a class nested in it, still needs the definition.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ -DUSES %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s

class D;
typedef void (D::*H)(int);
typedef int D::*M;
struct S;
void visit(S* s, void (S::*p)());
int read(D& d, int D::* m);

class D {
public:
  int n;
  int total;
  void add(int k) { total += k * n; }
};
struct S { int hits; void hit() { ++hits; } };

void visit(S* s, void (S::*p)()) { (s->*p)(); }
int read(D& d, int D::* m) { return d.*m; }

int run(D& d, S& s) {
  H h = &D::add;
  M m = &D::total;
  (d.*h)(1);
  visit(&s, &S::hit);
  return read(d, m) + s.hits;
}
// The pointer types made before the definition are the ones the definition gives: a data
// member's offset, a member function called with `this` and its argument.
// LOWERED: data <Constant {{.*}}D::_ZN1D3addEi}, (short)0}>
// LOWERED-NEXT: addr __huge_func void (*)() D::_ZN1D3addEi(D *const, int)+0
// LOWERED-LABEL: function _Z3runR1DR1S(D &, S &)
// LOWERED: store M var={{v[0-9]+}} off=0 {{.*}}(const short 2))
// LOWERED: fcall void unwind=L1 (conv __huge_func void (*)(D *const, int) {{.*}}(arg D * (arg int (argend void) (const int 1))
// LOWERED: fcall void unwind=L1 (funcaddr {{.*}} _Z5visitP1SMS_FvvE
// LOWERED: Errors: none

#ifndef USES
class F;
int before = sizeof(F::x);
// CHECK: "{{.*}}",[[@LINE-1]]  Error[Pe070]: incomplete type is not allowed
typedef int F::G::*N;
// CHECK: "{{.*}}",[[@LINE-1]]  Error[Pe070]: incomplete type is not allowed
#endif
