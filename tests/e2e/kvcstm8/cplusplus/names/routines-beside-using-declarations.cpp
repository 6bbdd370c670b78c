// A routine declared where a using-declaration brought in routines of its name overloads them:
// one routine or a set of them, at file scope, in a namespace and in a block (of a namespace
// too); calls then choose among all of them. One taking the same parameters hides the one
// brought in, and with the same result too it conflicts with it (734), unless both are the one
// routine of C linkage. A using-declaration of what the scope has already for the same entity or
// the same type adds nothing; any other name of the scope clashes with it (101). A class or
// enumeration that a function of its name hides comes in with the function.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

namespace N {
int one(int);
int set(int);
int set(char);
struct S { int a; };
typedef int T;
enum E { e0, e1 };
}  // namespace N

using N::one;
int one(long);
using N::set;
int set(long);
int at_file_scope(long v) { return one(1) + one(v) + set(2) + set('a') + set(v); }
// LOWERED:      function _Z13at_file_scopel(long)
// LOWERED:      return (add int (add int (add int (add int (fcall int {{.*}} N::_ZN1N3oneEi(int)) {{.*}} (fcall int {{.*}} _Z3onel(long)) {{.*}} (fcall int {{.*}} N::_ZN1N3setEi(int)) {{.*}} (fcall int {{.*}} N::_ZN1N3setEc(char)) {{.*}} (fcall int {{.*}} _Z3setl(long))

namespace M {
using N::one;
int one(char);
int in_namespace() { return one('b') + one(3); }
}  // namespace M
// LOWERED:      function M::_ZN1M12in_namespaceEv()
// LOWERED:      return (add int (fcall int {{.*}} M::_ZN1M3oneEc(char)) {{.*}} (fcall int {{.*}} N::_ZN1N3oneEi(int))

int in_block() {
  using N::one;
  int one(unsigned);
  return one(4u) + one(5);
}
// LOWERED:      function _Z8in_blockv()
// LOWERED:      return (add int (fcall int {{.*}} _Z3onej(unsigned int)) {{.*}} (fcall int {{.*}} N::_ZN1N3oneEi(int))

// The same in a block of the namespace the routine comes from: in a routine of its own, in the
// routine's own body, in an unnamed namespace inside it and in a later extension of it.
namespace N {
int in_namespace_block() { using N::one; int one(unsigned); return one(4u) + one(5); }
// LOWERED:      function N::_ZN1N18in_namespace_blockEv()
// LOWERED:      return (add int (fcall int {{.*}} N::_ZN1N3oneEj(unsigned int)) {{.*}} (fcall int {{.*}} N::_ZN1N3oneEi(int))
int one(int v) { using N::one; int one(char); return one('c') + v; }
// LOWERED:      function N::_ZN1N3oneEi(int)
// LOWERED:      return (add int (fcall int {{.*}} N::_ZN1N3oneEc(char))
namespace { int in_unnamed_block() { using N::one; int one(long); return one(6L) + one(7); } }
// LOWERED:      function N::{{.*}}in_unnamed_blockEv()
// LOWERED:      return (add int (fcall int {{.*}}3oneEl(long)) {{.*}} (fcall int {{.*}} N::_ZN1N3oneEi(int))
int unnamed_user() { return in_unnamed_block(); }
// A block of the routine's own namespace declares that routine again: no conflict.
int again() { using N::one; int one(int); return one(9); }
// LOWERED:      function N::_ZN1N5againEv()
// LOWERED:      return (fcall int {{.*}} N::_ZN1N3oneEi(int))
}  // namespace N
namespace N { int in_extension_block() { using N::one; int one(unsigned); int one(char); return one(1u) + one('d') + one(8); } }
// LOWERED:      function N::_ZN1N18in_extension_blockEv()
// LOWERED:      return (add int (add int (fcall int {{.*}} N::_ZN1N3oneEj(unsigned int)) {{.*}} (fcall int {{.*}} N::_ZN1N3oneEc(char)) {{.*}} (fcall int {{.*}} N::_ZN1N3oneEi(int))

// One routine of C linkage, declared in a namespace and again where the using-declaration put it.
namespace Crc { extern "C" unsigned crc_step(unsigned); }
using Crc::crc_step;
extern "C" unsigned crc_step(unsigned);
unsigned checked(unsigned v) { return crc_step(v); }
// LOWERED:      function _Z7checkedj(unsigned int)
// LOWERED:      return (fcall unsigned int {{.*}} C crc_step)

// A class hidden by a function of its name, named by an elaborated type.
namespace Hidden { struct Reading { int raw; }; int Reading(int); enum Unit { mv }; void Unit(char); }
using Hidden::Reading;
using Hidden::Reading;
int hidden_class() { struct Reading r = {5}; return r.raw + Reading(6); }
// LOWERED:      function _Z12hidden_classv()
// LOWERED:      return (add int (load int var={{v[0-9]+}} off=0 (addradd int * (varaddr Hidden::_ZN6Hidden7ReadingE * {{v[0-9]+}}{{.*}} (fcall int {{.*}} Hidden::_ZN6Hidden7ReadingEi(int))
namespace Units { using Hidden::Unit; enum Unit unit = Hidden::mv; void clear() { Unit('0'); } }

// The same entity or the same type again.
typedef int T;
using N::T;
namespace Twice { using N::S; using N::S; using N::E; using N::e1; S s; T t = e1; }
// LOWERED:      Errors: none

#ifdef ERRORS
using N::one;
int one(int);
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe734]: function "one(int)" conflicts with using-declaration of function "N::one(int)"
namespace P {
using N::set;
int set(char);
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe734]: function "P::set(char)" conflicts with using-declaration of function "N::set(char)"
int set(long);
int calls() { return set(1) + set(2L); }
}  // namespace P
namespace Q { int T; using N::T; }
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe101]: "T" has already been declared in the current scope (at line [[# @LINE - 1]])
typedef long Wide;
namespace W { typedef int Wide; }
using W::Wide;
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe101]: "Wide" has already been declared in the current scope (at line [[# @LINE - 3]])
namespace Own { struct Reading { int z; }; using Hidden::Reading; }
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe101]: "Reading" has already been declared in the current scope (at line [[# @LINE - 1]])
void block() { int e0 = 0; using N::e0; (void)e0; }
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe101]: "e0" has already been declared in the current scope (at line [[# @LINE - 1]])
int in_block_of_file() { using N::one; int one(int); return one(1); }
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe734]: function "one(int)" conflicts with using-declaration of function "N::one(int)"
namespace N { namespace { int in_unnamed() { using N::one; int one(int); return one(2); } } }
// ERRORS: routines-beside-using-declarations.cpp",[[# @LINE - 1]]  Error[Pe734]: function "N::<unnamed>::one(int)" conflicts with using-declaration of function "N::one(int)"
#endif
