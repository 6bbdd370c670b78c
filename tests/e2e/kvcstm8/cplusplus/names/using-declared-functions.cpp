// A using-declaration naming overloaded functions of a namespace brings every one of them; they join
// the functions of that name the scope declares (before or after), at file scope, in a namespace and
// in a block, and the arguments choose among all of them. Naming a function again adds nothing; one
// taking another's parameters is 735; a variable of the name refuses the whole set (101 once).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

namespace N {
int f(int) { return 1; }
int f(long) { return 2; }
int g(char) { return 3; }
}
int f(char) { return 4; }
using N::f;
using N::f;
int g(double) { return 5; }
using N::g;
namespace M {
using N::f;
int f(short) { return 6; }
}

int file_scope() { return f(1) + f(1L) + f('c') + g('c') + g(1.0); }
// LOWERED-LABEL: function _Z10file_scopev()
// LOWERED:       N::_ZN1N1fEi(int)
// LOWERED-SAME:  N::_ZN1N1fEl(long)
// LOWERED-SAME:  _Z1fc(char)
// LOWERED-SAME:  N::_ZN1N1gEc(char)
// LOWERED-SAME:  _Z1gd(double)

int block_scope() { using N::f; return f(1L); }
// LOWERED-LABEL: function _Z11block_scopev()
// LOWERED:       return (fcall int unwind=L1 (funcaddr __far_func int (*)(long) N::_ZN1N1fEl(long)) (arg long (argend void) (const long 1)))

int in_namespace() { return M::f(1) + M::f((short)1); }
// LOWERED-LABEL: function _Z12in_namespacev()
// LOWERED:       N::_ZN1N1fEi(int)
// LOWERED-SAME:  M::_ZN1M1fEs(short)

#ifdef ERRORS
namespace P { int f(int); }
using P::f;
// ERRORS: using-declared-functions.cpp",[[# @LINE - 1]]  Error[Pe735]: using-declaration of function "P::f(int)" conflicts with function "N::f(int)" (declared at line 11)
namespace Q { int tone(int); int tone(long); int tone(char); }
int tone;
using Q::tone;
// ERRORS: using-declared-functions.cpp",[[# @LINE - 1]]  Error[Pe101]: "tone" has already been declared in the current scope (at line [[# @LINE - 2]])
int h() { int tone = 1; using Q::tone; return tone; }
// ERRORS: using-declared-functions.cpp",[[# @LINE - 1]]  Error[Pe101]: "tone" has already been declared in the current scope
#endif
