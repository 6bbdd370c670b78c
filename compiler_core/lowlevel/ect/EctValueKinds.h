// The base of every value-number kind: the double dispatch of equality (a node of kind K
// asks the other node's equality slot for K, which answers false unless the other is a K
// too) and the bottom-up filling of the answer caches of expressions.
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"

// The kinds with an equality slot of their own. UCast, CustomUnary and CustomBinary compare
// through the slot of ExpressionBase.
#define ECT_EQUALITY_KINDS(X) \
  X(Cmp)                      \
  X(SCast)                    \
  X(Asr)                      \
  X(Lsr)                      \
  X(Lsl)                      \
  X(Xor)                      \
  X(Ior)                      \
  X(And)                      \
  X(SMod)                     \
  X(Mod)                      \
  X(SDiv)                     \
  X(Div)                      \
  X(Mul)                      \
  X(Sub)                      \
  X(Add)                      \
  X(Not)                      \
  X(Inv)                      \
  X(Neg)                      \
  X(ExpressionBase)           \
  X(ChainValue)               \
  X(SegValue)                 \
  X(BaseAddr)                 \
  X(StrValue)                 \
  X(LocValue)                 \
  X(ConstValue)               \
  X(Top)                      \
  X(Unknown)

class EctValueNumberFactory::Impl : public EctValueNumber {
public:
#define ECT_DECLARE_KIND(K) class K;
  ECT_EQUALITY_KINDS(ECT_DECLARE_KIND)
#undef ECT_DECLARE_KIND
  class UCast;
  class CustomUnary;
  class CustomBinary;
  template <class K>
  class Expression;

  bool Equals(const EctValueNumber& other) const final { return DispatchEquals(static_cast<const Impl&>(other)); }
  // Calls the other node's equality slot for this node's kind.
  virtual bool DispatchEquals(const Impl& other) const = 0;

#define ECT_EQUALITY_SLOT(K) \
  virtual bool Equals##K(const K&) const { return false; }
  ECT_EQUALITY_KINDS(ECT_EQUALITY_SLOT)
#undef ECT_EQUALITY_SLOT

  // The expression part of an operator node, or null for a leaf.
  virtual const ExpressionBase* AsExpression() const { return nullptr; }

protected:
  Impl() = default;
  Impl(const Impl& probe) = default;
};

// A kind's dispatch and its own equality slot, which compares keys (K::SameKey).
#define ECT_OWN_EQUALITY(K)                                                                      \
  bool DispatchEquals(const Impl& other) const override { return other.Equals##K(*this); }      \
  bool Equals##K(const K& other) const override { return SameKey(*this, other); }
