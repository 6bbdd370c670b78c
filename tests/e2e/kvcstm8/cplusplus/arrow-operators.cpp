// "->" on a class object calls the class's operator->, and again on the result while that is a
// class object, until a pointer is reached; a class met twice on the way is a loop (1017), a
// class without operator-> no pointer (44). The lowering check shows both calls of the chain.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ -DLOWERING %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered %s

struct Node { int value; };
struct Ptr { Node* target; Node* operator->() const { return target; } };
struct Outer { Ptr inner; Ptr operator->() const { return inner; } };
int chain(Ptr p, Outer o) { return p->value + o->value; }
// LOWERED:      function _Z5chain3Ptr5Outer(Ptr, Outer)
// LOWERED:      Outer::_ZNK5OuterptEv
// LOWERED-SAME: Ptr::_ZNK3PtrptEv
// LOWERED-SAME: Ptr::_ZNK3PtrptEv
// LOWERED:      Errors: none

#ifndef LOWERING
struct Loop { Loop operator->() const; };
struct Plain { int v; };
int looped(Loop l) { return l->x; }
// CHECK: arrow-operators.cpp",[[# @LINE - 1]]  Error[Pe1017]: loop in sequence of "operator->" functions starting at class "Loop"
int plain(Plain q) { return q->v; }
// CHECK: arrow-operators.cpp",[[# @LINE - 1]]  Error[Pe044]: expression must have pointer type
#endif
