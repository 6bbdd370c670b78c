// Overloaded member functions of which some are static: called for an object the arguments alone
// choose (the object decides nothing for a static one, which is then called without it, the
// object still evaluated when it has side effects); called without an object, in a member
// function, by a qualified name or from outside, a static one is called as it is and a
// non-static one for "this", 245 where there is none.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct B {
  static int s(int) { return 1; }
  int s(char) { return 2; }
  int f(int) { return 3; }
  int f(long) { return 4; }
};
struct D : B {
  int f(int) { return 5; }
  int member() { return s(1) + s('c') + B::f(1L) + D::s(2); }
  static int outside() { return B::s(3); }
#ifdef ERRORS
  static int no_this() { return s('c'); }
  // ERRORS: static-and-member-overloads.cpp",[[# @LINE - 1]]  Error[Pe245]: a nonstatic member reference must be relative to a specific object
#endif
};
int use_d(D& d) { return d.member() + D::outside(); }
// LOWERED-LABEL: function D::_ZN1D6memberEv(D *const)
// LOWERED:       (fcall int unwind=L1 (funcaddr __far_func int (*)(int) B::_ZN1B1sEi(int)) (arg int (argend void) (const int 1)))
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(B *const, char) B::_ZN1B1sEc(B *const, char)) (arg B * (arg char (argend void) (const char 99)) (conv B * flag=1 (load D * var=v1 off=0 (varaddr D *const * v1)))))
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(B *const, long) B::_ZN1B1fEl(B *const, long)) (arg B * (arg long (argend void) (const long 1)) (conv B * flag=1 (load D * var=v1 off=0 (varaddr D *const * v1)))))
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(int) B::_ZN1B1sEi(int)) (arg int (argend void) (const int 2)))
// LOWERED-LABEL: function D::_ZN1D7outsideEv()
// LOWERED:       return (fcall int unwind=L1 (funcaddr __far_func int (*)(int) B::_ZN1B1sEi(int)) (arg int (argend void) (const int 3)))

B* next();
int objects(B& b) { return b.s(1) + b.s('c') + next()->s(4) + B::s(5); }
// LOWERED-LABEL: function _Z7objectsR1B(B &)
// LOWERED:       return (seq int (fcall B * unwind=L1 (funcaddr __far_func B *(*)() _Z4nextv()) (argend void))
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(int) B::_ZN1B1sEi(int)) (arg int (argend void) (const int 1)))
// LOWERED-SAME:  B::_ZN1B1sEc(B *const, char)
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(int) B::_ZN1B1sEi(int)) (arg int (argend void) (const int 4)))
// LOWERED-SAME:  (fcall int unwind=L1 (funcaddr __far_func int (*)(int) B::_ZN1B1sEi(int)) (arg int (argend void) (const int 5)))

#ifdef ERRORS
int qualified() { return B::f(1); }
// ERRORS: static-and-member-overloads.cpp",[[# @LINE - 1]]  Error[Pe245]: a nonstatic member reference must be relative to a specific object
#endif
