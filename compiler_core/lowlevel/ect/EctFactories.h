// The operator factories of value-number creation: each family's rule hooks, which the
// creation loops call in a fixed order (fold, normalise, simplify, rewrite, make). A hook
// that gives a value ends the creation; one that changes the request in place makes the loop
// run again. Factories hold no state.
#pragma once

#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"

class EctValueNumberFactory::UnaryFactory : public EctValueConstants {
public:
  using Ref = EctValueNumberRef;

  virtual ~UnaryFactory() = default;
  virtual Ref Make(uint32_t size, const Ref& operand) const = 0;
  // True when it replaced a constant operand by the folded constant.
  virtual bool Fold(Ref&) const { return false; }
  virtual Ref Simplify(const Ref& operand) const { return operand; }
  virtual Ref Rewrite(const Ref& operand, unsigned) const { return operand; }
  virtual Ref Canonicalize(const Ref& operand) const { return operand; }
};

class EctValueNumberFactory::BinaryFactory : public EctValueConstants {
public:
  using Ref = EctValueNumberRef;

  virtual ~BinaryFactory() = default;
  // The folded constant, or empty.
  virtual Ref Fold(int op, uint32_t size, const Ref& a, const Ref& b) const;
  // May change the operator and both operands.
  virtual void Normalize(int& op, uint32_t size, Ref& a, Ref& b) const;
  virtual Ref Simplify(int op, uint32_t size, Ref a, Ref b) const;
  // A value, or empty; may change the request even when it gives none.
  virtual Ref Rewrite(int& op, uint32_t size, Ref& a, Ref& b, unsigned budget) const;
  virtual Ref Make(int op, uint32_t size, const Ref& a, const Ref& b) const = 0;
  virtual bool IsCommutative() const = 0;
};

template <class K>
class EctValueNumberFactory::BinaryFactoryTplt : public BinaryFactory {
public:
  Ref Make(int op, uint32_t size, const Ref& a, const Ref& b) const override { return K::Make(op, size, a, b); }
};

// Moves the constants of nested additions and subtractions to the second operand and folds
// them: (x - 3) + 5 becomes x + 2, 7 - (y - 2) becomes 9 - y.
class EctValueNumberFactory::AddSubConstantCollector {
public:
  // True when it changed the operator.
  static bool Collect(int& op, uint32_t size, EctValueNumberRef& a, EctValueNumberRef& b);
};

#define ECT_UNARY_FACTORY(Name, Kind, ...)                                                       \
  class EctValueNumberFactory::Name final : public UnaryFactory {                               \
  public:                                                                                         \
    Ref Make(uint32_t size, const Ref& operand) const override {                                 \
      return Impl::Kind::Make(EctValueConstants::k##Kind, size, operand);                          \
    }                                                                                             \
    bool Fold(Ref& operand) const override;                                                       \
    __VA_ARGS__                                                                                   \
  };

ECT_UNARY_FACTORY(NotFactory, Not, Ref Canonicalize(const Ref& operand) const override;)
ECT_UNARY_FACTORY(InvFactory, Inv, Ref Simplify(const Ref& operand) const override;)
ECT_UNARY_FACTORY(NegFactory, Neg, Ref Simplify(const Ref& operand) const override;
                  Ref Rewrite(const Ref& operand, unsigned budget) const override;)
#undef ECT_UNARY_FACTORY

#define ECT_BINARY_FACTORY(Name, Kind, commutative, ...)                                  \
  class EctValueNumberFactory::Name final : public BinaryFactoryTplt<Impl::Kind> {       \
  public:                                                                                  \
    bool IsCommutative() const override { return commutative; }                            \
    __VA_ARGS__                                                                            \
  };
#define ECT_NORMALIZE void Normalize(int& op, uint32_t size, Ref& a, Ref& b) const override;
#define ECT_SIMPLIFY Ref Simplify(int op, uint32_t size, Ref a, Ref b) const override;
#define ECT_REWRITE Ref Rewrite(int& op, uint32_t size, Ref& a, Ref& b, unsigned budget) const override;

ECT_BINARY_FACTORY(MulFactory, Mul, true, ECT_NORMALIZE ECT_SIMPLIFY)
ECT_BINARY_FACTORY(DivFactory, Div, false, ECT_NORMALIZE ECT_SIMPLIFY)
ECT_BINARY_FACTORY(SDivFactory, SDiv, false, ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(ModFactory, Mod, false, ECT_NORMALIZE ECT_SIMPLIFY)
ECT_BINARY_FACTORY(SModFactory, SMod, false, ECT_SIMPLIFY)
ECT_BINARY_FACTORY(AddFactory, Add, true, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(SubFactory, Sub, false, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(AndFactory, And, true, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(IorFactory, Ior, true, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE
                   // f is e, or an inclusive-or tree of disjoint masked values one node of which is e.
                   static bool IsCoveredBy(const Ref& e, const Ref& f);)
ECT_BINARY_FACTORY(XorFactory, Xor, true, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(LslFactory, Lsl, false, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(LsrFactory, Lsr, false, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(AsrFactory, Asr, false, ECT_NORMALIZE ECT_SIMPLIFY)
ECT_BINARY_FACTORY(CmpFactory, Cmp, true, ECT_NORMALIZE ECT_REWRITE
                   // Every comparison node has size 1.
                   Ref Make(int op, uint32_t, const Ref& a, const Ref& b) const override {
                     return Impl::Cmp::Make(op, 1, a, b);
                   })
ECT_BINARY_FACTORY(SCastFactory, SCast, false, ECT_SIMPLIFY ECT_REWRITE)
ECT_BINARY_FACTORY(UCastFactory, UCast, false, ECT_NORMALIZE ECT_SIMPLIFY ECT_REWRITE)

#undef ECT_BINARY_FACTORY
#undef ECT_NORMALIZE
#undef ECT_SIMPLIFY
#undef ECT_REWRITE

// Helpers the rules share.
namespace ect {

using Ref = EctValueNumberRef;
using Impl = EctValueNumberFactory::Impl;

// 2^n - 1 for n up to 64.
inline uint64_t LowMaskBits(unsigned n) { return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1; }
// Bits i to j - 1 set.
inline uint64_t BitRange(unsigned i, unsigned j) { return i >= j ? 0 : LowMaskBits(j) & ~LowMaskBits(i); }
// The value sign-extended from its low n bits (n 1..64).
inline uint64_t SignExtend(uint64_t value, unsigned n) {
  if (n == 0 || n >= 64) return value;
  const uint64_t sign = uint64_t(1) << (n - 1);
  value &= LowMaskBits(n);
  return (value ^ sign) - sign;
}

inline Ref Literal(uint64_t value) { return Ref::FromConstant(value); }
inline uint64_t Bits(const Ref& constant) { return constant.GetValue64(64, false); }
inline bool IsConstant(const Ref& x, uint64_t value) { return x.IsConstant() && Bits(x) == value; }
// x is an operator node of the code.
inline bool Is(const Ref& x, int op) { return x.IsOperator(op); }
inline const Ref& First(const Ref& x) { return x->FirstOperand(); }
inline const Ref& Second(const Ref& x) { return x->SecondOperand(); }
// x is (p op c) with c a constant.
inline bool IsWithConstant(const Ref& x, int op) { return Is(x, op) && Second(x).IsConstant(); }
// The second operand as a constant within lo..hi, or -1.
inline int64_t ConstantIn(const Ref& x, int32_t lo, int32_t hi) {
  int32_t value;
  return x.GetConstantInRange(value, lo, hi) ? value : -1;
}
// A zero-extension node (UCast) and its bit count.
inline bool IsZeroExtension(const Ref& x) { return Is(x, EctValueConstants::kUCast); }
inline bool IsSignExtension(const Ref& x) { return Is(x, EctValueConstants::kSCast); }
inline uint32_t BitCount(const Ref& cast) { return cast->FromSize(); }

// Creation with the given budget, the widest form, and the fold of two constants.
Ref Create(int op, uint32_t size, const Ref& a, const Ref& b, unsigned budget);
Ref Fold(int op, uint32_t size, const Ref& a, const Ref& b);
// A budget one less, never below 0.
inline unsigned Less(unsigned budget) { return budget ? budget - 1 : 0; }

}  // namespace ect
