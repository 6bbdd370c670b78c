// A call of an unqualified name also finds the functions of that name declared in the namespaces
// of its arguments' classes and enumerations (of their bases, of the class a nested class is in,
// of the parameter types of a routine passed, of a pointer to member's class, of an array's
// elements), and the friends those classes declare; they join
// what ordinary lookup found, and the arguments choose. Operators find their functions the same
// way. A member function or a block-scope declaration found by ordinary lookup keeps the lookup
// out; a local class has no namespace to bring.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

namespace N {
struct S { int v; };
struct D : S {};
enum E { e0, e1 };
void poke(S) {}
int peek(E) { return 1; }
int probe(void (*)(S)) { return 2; }
struct Outer { struct In {}; friend int inner(In) { return 3; } };
struct Pal { friend int pal(const Pal&) { return 4; } };
void twice(S) {}
}
namespace M { struct B {}; bool operator==(const B&, const B&) { return true; } }
struct Derived : M::B {};
void poke(int) {}
void takes(N::S) {}

void calls(N::S* p, N::D& d) { poke(*p); poke(d); poke(1); }
// LOWERED:      function _Z5callsPN1N1SERNS_1DE(
// LOWERED:      expr (fcall void {{.*}} N::_ZN1N4pokeENS_1SE(
// LOWERED-NEXT: sync
// LOWERED-NEXT: expr (fcall void {{.*}} N::_ZN1N4pokeENS_1SE(
// LOWERED-NEXT: sync
// LOWERED-NEXT: expr (fcall void {{.*}} _Z4pokei(int)
int values(N::Outer::In i, N::Pal q, Derived x) { return peek(N::e1) + probe(takes) + inner(i) + pal(q) + (x == x); }
// LOWERED:      function _Z6valuesN1N5Outer2InENS_3PalE7Derived(
// LOWERED:      return {{.*}}N::_ZN1N4peekENS_1EE({{.*}}N::_ZN1N5probeEPFvNS_1SEE({{.*}}N::_ZN1N5innerENS_5Outer2InE({{.*}}N::_ZN1N3palERKNS_3PalE({{.*}}M::_ZN1MeqERKNS_1BES2_(
// A pointer to member brings its class; an array its element type.
namespace N { int member_probe(E S::*) { return 5; } int first(const S*) { return 6; } }
int more(N::E N::S::* pm, N::S (&a)[2]) { return member_probe(pm) + first(a); }
// LOWERED:      function _Z4moreMN1N1SENS_1EERA2_S0_(
// LOWERED:      return {{.*}}N::_ZN1N12member_probeEMNS_1SENS_1EE({{.*}}N::_ZN1N5firstEPKNS_1SE(
// A block-scope declaration keeps the namespace's better function out: the one it declares is
// called through the conversion.
namespace N { struct Z { operator int() const { return 1; } }; int nudge(Z) { return 2; } }
int blocked() { void nudge(int); N::Z z; nudge(z); return 0; }
// LOWERED:      function _Z7blockedv(
// LOWERED:      expr (fcall void {{.*}} _Z5nudgei(int)) (arg int (argend void) (fcall int {{.*}}_ZNK1N1ZcviEv(
// One extern "C" function declared in the namespace and at file scope is one candidate.
namespace N { extern "C" int handle(S*); }
extern "C" int handle(N::S*);
int external(N::S* s) { return handle(s); }
// LOWERED:      function _Z8externalPN1N1SE(
// LOWERED:      return (fcall int {{.*}} C handle)
// LOWERED:      Errors: none

#ifdef ERRORS
void twice(N::S) {}
struct Host {
  void poke(int);
  void run(N::S s) { poke(s); }
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe167]: argument of type "N::S" is incompatible with parameter of type "int"
};
void local(N::S s) {
  void poke(int);
  poke(s);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe167]: argument of type "N::S" is incompatible with parameter of type "int"
}
void misc(N::S s) {
  poke(s, 1);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe304]: no instance of function "poke" matches the argument list
  twice(s);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of function "twice" matches the argument list:
// ERRORS-NEXT: function "twice(N::S)"
// ERRORS-NEXT: function "N::twice(N::S)"
  absent(s);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "absent" is undefined
  peek(s);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe1767]: function "N::peek" cannot be called with the given argument list
  struct L { int w; } l;
  peek(l);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "peek" is undefined
  N::poke(s, 2);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe140]: too many arguments in function call
}
// A class's friend that names a function of another namespace brings nothing: that namespace
// is not associated.
namespace Far { struct A; }
namespace Near { void befriended(Far::A); }
namespace Far { struct A { friend void Near::befriended(A); }; }
void befriending(Far::A a) {
  befriended(a);
// ERRORS: argument-dependent-lookup.cpp",[[# @LINE - 1]]  Error[Pe020]: identifier "befriended" is undefined
}
#endif
