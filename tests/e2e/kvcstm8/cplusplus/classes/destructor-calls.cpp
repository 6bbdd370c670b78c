// A destructor called by name: through a pointer or an object, the class's own destructor,
// virtually unless the name is qualified; one the compiler declares is called as well. A
// class without a destructor, and a scalar type named by a typedef (a pseudo-destructor),
// are destroyed by evaluating the object alone, which is never read.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Q { ~Q(); int x; };
struct V { virtual ~V(); };
struct M { Q q; };
struct P { int x; };
typedef int I;
P* next();

void classes(Q* q, Q& r, V* v, M* m) { q->~Q(); r.~Q(); v->~V(); v->V::~V(); m->~M(); }
// LOWERED:      function _Z7classesP1QRS_P1VP1M(
// LOWERED:      expr (fcall void {{.*}}Q::_ZN1QD1Ev(Q *const)) (arg Q * (argend void) (load Q * var=v1
// LOWERED:      expr (fcall void {{.*}}Q::_ZN1QD1Ev(Q *const)) (arg Q * (argend void) (load Q * var=v2
// LOWERED:      expr (fcall void {{.*}} (conv __far_func void (*)(V *const) flag=1 (load __huge_func void (*)() (addradd
// LOWERED:      expr (fcall void {{.*}}V::_ZN1VD1Ev(V *const)) (arg V * (argend void) (load V * var=v3
// LOWERED:      expr (fcall void {{.*}}M::_ZN1MD1Ev(M *const)) (arg M * (argend void) (load M * var=v4
void nothing_to_destroy(P* p, P& r, I* i, I& j, const I* c) { p->~P(); p->P::~P(); next()->~P(); r.~P(); i->~I(); j.~I(); c->~I(); }
// LOWERED:      function _Z18nothing_to_destroyP1PRS_PiRiPKi(
// LOWERED:      expr (conv void flag=1 (load P * var=v1
// LOWERED:      expr (conv void flag=1 (load P * var=v1
// LOWERED:      expr (conv void flag=1 (fcall P * {{.*}}_Z4nextv())
// LOWERED:      expr (conv void flag=1 (load P * var=v2
// LOWERED:      expr (conv void flag=1 (load I * var=v3
// LOWERED:      expr (conv void flag=1 (load I * var=v4
// LOWERED:      expr (conv void flag=1 (load I const * var=v5
// The scalar type may qualify the name as well.
namespace N { typedef unsigned char U; }
void qualified_scalars(I* i, I& j, N::U* u) { i->I::~I(); j.I::~I(); i->::I::~I(); u->N::U::~U(); }
// LOWERED:      function _Z17qualified_scalarsPiRiPh(
// LOWERED:      expr (conv void flag=1 (load I * var=v1
// LOWERED:      expr (conv void flag=1 (load I * var=v2
// LOWERED:      expr (conv void flag=1 (load I * var=v1
// LOWERED:      expr (conv void flag=1 (load N::{{.*}} * var=v3
volatile int shared;
void unread() { shared.~I(); }
// LOWERED:      function _Z6unreadv(
// LOWERED-NEXT: var v1 shared
// LOWERED-NEXT: enter
// LOWERED-NEXT: sync Expression
// LOWERED-NEXT: expr (conv void flag=1 (varaddr int volatile * v1))
// LOWERED:      Errors: none

#ifdef ERRORS
typedef long L;
void errors(I* p, Q* q, P* s) {
  p->~I(1);
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe140]: too many arguments in function call
  q->~Q(2);
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe140]: too many arguments in function call
  p->~I;
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe125]: expected a "("
  p->~L();
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe478]: type used as destructor name does not match type "int"
  s->~Q();
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe478]: type used as destructor name does not match type "P"
  q->;
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe133]: expected a member name
  p->L::~I();
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe478]: type used as destructor name does not match type "long"
  s->I::~I();
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe478]: type used as destructor name does not match type "P"
  s->I::x = 1;
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe276]: name followed by "::" must be a class or namespace name
  p->N::x = 1;
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe131]: expression must have pointer-to-class type
  I::x = 1;
// ERRORS: destructor-calls.cpp",[[# @LINE - 1]]  Error[Pe276]: name followed by "::" must be a class or namespace name
}
#endif
