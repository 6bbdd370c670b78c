// A pointer to member moved at run time between a class and a base: a data member's offset
// gains (towards the derived class) or loses the base's offset unless it is null (-1); a member
// function keeps its function and has twice the offset added to its adjustment unless it is
// null. A base at offset 0 changes nothing. A virtual or ambiguous base is refused.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Base { int k; int f(); };
struct Other { int z; int w; };
struct Der : Other, Base { int q; };
struct First : Base, Other { };
int Base::* m;
int (Base::*pf)();
// A dynamic initialization (its routine comes first).
int Der::* gdm = m;
// LOWERED:      function __sti__routine(
// LOWERED:      (alt short (add short {{.*}} (const short 4)) (const short -1))

int to_derived(Der& d) { int Der::* dm = m; return d.*dm; }
// LOWERED:      function _Z10to_derivedR3Der(
// LOWERED:      (store short var=[[X:v[0-9]+]] off=0 (varaddr short * [[X]]) (load short var=
// LOWERED-SAME: (qmark {{.*}} (ne bool (load short var=[[X]] {{.*}} (const short -1)) (alt {{.*}} (add short (load short var=[[X]] {{.*}} (const short 4)) (const short -1))
int to_base(Base& b, int Der::* dm) { return b.*static_cast<int Base::*>(dm); }
// LOWERED:      function _Z7to_baseR4BaseM3Deri(
// LOWERED:      (qmark {{.*}} (ne bool {{.*}} (const short -1)) (alt {{.*}} (sub short {{.*}} (const short 4)) (const short -1))
int Base::* at_start(int First::* fm) { return static_cast<int Base::*>(fm); }
// LOWERED:      function _Z8at_startM5Firsti(
// LOWERED-NEXT: var v1 fm
// LOWERED-NEXT: enter
// LOWERED-NEXT: sync Return
// LOWERED-NEXT: return (load short var=v1
bool compared(int Der::* dm) { return dm == m; }
// LOWERED:      function _Z8comparedM3Deri(
// LOWERED:      (eq bool (load short var=v1 {{.*}} (qmark {{.*}} (add short {{.*}} (const short 4))
int call(Der& d) { int (Der::*df)() = pf; return (d.*df)(); }
// LOWERED:      function _Z4callR3Der(
// LOWERED:      (store __mptr var={{v[0-9]+}} off=0 {{.*}} (seq __mptr (store __mptr var=[[T:v[0-9]+]] off=0 (varaddr __mptr * [[T]]) (load __mptr var={{v[0-9]+}} off=0 (varaddr __mptr * {{v[0-9]+}}))) (seq __mptr
// LOWERED-SAME: (qmark short (lor bool (ne bool (load __huge_func void (*)() var=[[T]] {{.*}} (ne bool (and short (load short var=[[T]] off=3 {{.*}} (alt short (addas short var=[[T]] off=3 {{.*}} (const short 8)) (const short 0))) (load {{.*}} var=[[T]]
int (Base::*back(int (Der::*df)()))() { return static_cast<int (Base::*)()>(df); }
// LOWERED:      function _Z4backM3DerFivE(
// LOWERED:      (addas short var={{v[0-9]+}} off=3 {{.*}} (const short -8))
// LOWERED:      Errors: none

#ifdef ERRORS
struct Virt : virtual Base { };
struct Left : Base { };
struct Right : Base { };
struct Both : Left, Right { };
void errors(int Virt::* vm, int Both::* bm) {
  int Virt::* v = m;
// ERRORS: member-pointer-class-conversions.cpp",[[# @LINE - 1]]  Error[Pe804]: cannot convert pointer to member of base class "Base" to pointer to member of derived class "Virt" -- base class is virtual
  int Both::* b = m;
// ERRORS: member-pointer-class-conversions.cpp",[[# @LINE - 1]]  Error[Pe287]: derived class "Both" contains more than one instance of class "Base"
  m = static_cast<int Base::*>(vm);
// ERRORS: member-pointer-class-conversions.cpp",[[# @LINE - 1]]  Error[Pe916]: cannot convert pointer to member of derived class "Virt" to pointer to member of base class "Base" -- base class is virtual
  m = static_cast<int Base::*>(bm);
// ERRORS: member-pointer-class-conversions.cpp",[[# @LINE - 1]]  Error[Pe286]: base class "Base" is ambiguous
}
#endif
