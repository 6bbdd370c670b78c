// The operator nodes of value numbers: ExpressionBase with the operator, size and answer
// caches every operator node has, Expression<K> which stores a kind's nodes in its own table,
// and the final kinds, one per operator (Cmp for all six comparisons), with the width rules
// that differ from "as wide as the size".
#pragma once

#include "compiler_core/lowlevel/ect/EctDictionary.h"
#include "compiler_core/lowlevel/ect/EctValueKinds.h"

#include <vector>

// One step of printing an operator node: a text, or an operand to print (in parentheses when
// asked), so that printing walks deep values without recursion.
struct EctPrintItem {
  const char* text = nullptr;
  std::string ownText;
  const EctValueNumber* operand = nullptr;
  bool hex = false;
  bool parenthesize = false;
};
using EctPrintItems = std::vector<EctPrintItem>;

class EctValueNumberFactory::Impl::ExpressionBase : public Impl {
public:
  static bool SameKey(const ExpressionBase& a, const ExpressionBase& b) {
    return a.HasKey(b.op_, b.size_, b.firstOperand_, b.secondOperand_);
  }
  bool HasKey(int op, uint32_t size, const EctValueNumberRef& first, const EctValueNumberRef& second) const {
    return op_ == op && size_ == size && firstOperand_.Get() == first.Get() && secondOperand_.Get() == second.Get();
  }
  // Unary nodes hash their operand, binary nodes both in either order; the operator is no part
  // of the hash.
  static uint32_t KeyHash(uint32_t size, const EctValueNumberRef& first, const EctValueNumberRef& second);

  std::string& Print(std::string& text, bool hex) const final;
  uint32_t Size() const final { return size_; }
  bool IsTop() const final;
  int Flag() const final { return op_; }
  bool IsStatic() const override { return isStatic_; }
  unsigned Precedence() const final;
  EctValueNumberRef Replace(const EctValueNumberRef& old, const EctValueNumberRef& replacement) const final;
  int UnsignedWidth() const final;
  int SignedWidth() const final;
  const ExpressionBase* AsExpression() const final { return this; }

  virtual int ComputeUnsignedWidth() const { return int(size_); }
  virtual int ComputeSignedWidth() const { return int(size_); }
  // The texts and operands this node prints as, in order.
  virtual void PrintItems(EctPrintItems& items, bool hex) const;

  bool IsUnary() const { return secondOperand_.IsEmpty(); }

protected:
  ExpressionBase(int op, uint32_t size, const EctValueNumberRef& first, const EctValueNumberRef& second);
  ExpressionBase(const ExpressionBase& probe) = default;

  // The operands' widths, read where the rules need them.
  int FirstUnsigned() const { return firstOperand_->UnsignedWidth(); }
  int SecondUnsigned() const { return secondOperand_->UnsignedWidth(); }
  int FirstSigned() const { return firstOperand_->SignedWidth(); }
  int SecondSigned() const { return secondOperand_->SignedWidth(); }
  // The second operand as a constant within lo..hi, or -1.
  int SecondConstantIn(int lo, int hi) const;

private:
  enum TopState : uint32_t { kTopNotComputed = 0, kTop = 1, kNotTop = 2 };

  // Computes both widths of this node and of every operator node below it not yet asked.
  void FillWidths() const;

  int op_;
  uint32_t size_;
  bool isStatic_;
  mutable int unsignedWidth_ = -1;
  mutable int signedWidth_ = -1;
  mutable uint32_t topState_ = kTopNotComputed;
};

template <class K>
class EctValueNumberFactory::Impl::Expression : public ExpressionBase, public DictionaryObject<K> {
public:
  Expression(int op, uint32_t size, const EctValueNumberRef& first,
             const EctValueNumberRef& second = EctValueNumberRef())
      : ExpressionBase(op, size, first, second), DictionaryObject<K>(KeyHash(size, first, second)) {}
  Expression(const Expression& probe) = default;

  // The one node of the kind with this key.
  static EctValueNumberRef Make(int op, uint32_t size, const EctValueNumberRef& first,
                                const EctValueNumberRef& second = EctValueNumberRef()) {
    Dictionary<K>& dictionary = Dictionary<K>::Instance();
    auto sameKey = [&](const K& node) { return node.HasKey(op, size, first, second); };
    if (K* found = dictionary.FindBy(KeyHash(size, first, second), sameKey)) {
      UseUpId();
      return EctValueNumberRef(found);
    }
    K* node = new K(op, size, first, second);
    dictionary.Insert(node);
    return EctValueNumberRef(node);
  }

  uint32_t Hash() const final { return this->StoredHash(); }
};

// A kind compared through the generic expression slot.
#define ECT_GENERIC_EQUALITY                                                                            \
  bool DispatchEquals(const Impl& other) const override { return other.EqualsExpressionBase(*this); } \
  bool EqualsExpressionBase(const ExpressionBase& other) const override { return SameKey(*this, other); }

// A kind with its own equality slot and the given overrides.
#define ECT_EXPRESSION_KIND(K, ...)                                   \
  class EctValueNumberFactory::Impl::K final : public Expression<K> { \
  public:                                                             \
    using Expression::Expression;                                     \
    ECT_OWN_EQUALITY(K)                                               \
    __VA_ARGS__                                                       \
  };

#define ECT_UNSIGNED_RULE int ComputeUnsignedWidth() const override;
#define ECT_SIGNED_RULE int ComputeSignedWidth() const override;

ECT_EXPRESSION_KIND(Not)
ECT_EXPRESSION_KIND(Inv)
ECT_EXPRESSION_KIND(Neg)
ECT_EXPRESSION_KIND(Mul, ECT_UNSIGNED_RULE ECT_SIGNED_RULE)
ECT_EXPRESSION_KIND(Div)
ECT_EXPRESSION_KIND(SDiv)
ECT_EXPRESSION_KIND(Mod)
ECT_EXPRESSION_KIND(SMod)
ECT_EXPRESSION_KIND(Add, ECT_SIGNED_RULE)
ECT_EXPRESSION_KIND(Sub, ECT_SIGNED_RULE)
ECT_EXPRESSION_KIND(Ior, ECT_UNSIGNED_RULE ECT_SIGNED_RULE)
ECT_EXPRESSION_KIND(Xor, ECT_UNSIGNED_RULE)
ECT_EXPRESSION_KIND(Lsl, ECT_UNSIGNED_RULE)
ECT_EXPRESSION_KIND(Lsr, ECT_UNSIGNED_RULE)
ECT_EXPRESSION_KIND(Asr, ECT_SIGNED_RULE)
ECT_EXPRESSION_KIND(Cmp)

class EctValueNumberFactory::Impl::And final : public Expression<And> {
public:
  using Expression::Expression;
  ECT_OWN_EQUALITY(And)
  ECT_UNSIGNED_RULE
  ECT_SIGNED_RULE
  // A mask that keeps a whole address which is not zero-extended does not print.
  void PrintItems(EctPrintItems& items, bool hex) const override;
};

// Casts: the low FromSize bits of the first operand, sign-extended (SCast) or zero-extended
// (UCast) to the size; the second operand is that bit count as a constant.
class EctValueNumberFactory::Impl::SCast final : public Expression<SCast> {
public:
  using Expression::Expression;
  ECT_OWN_EQUALITY(SCast)
  ECT_SIGNED_RULE
  bool IsStatic() const override { return false; }
  uint32_t FromSize() const override;
  void PrintItems(EctPrintItems& items, bool hex) const override;
};

class EctValueNumberFactory::Impl::UCast final : public Expression<UCast> {
public:
  using Expression::Expression;
  ECT_GENERIC_EQUALITY
  ECT_UNSIGNED_RULE
  bool IsStatic() const override { return false; }
  uint32_t FromSize() const override;
  void PrintItems(EctPrintItems& items, bool hex) const override;
};

// The target's own operators: Op is kCustomBase + the target's code. A custom unary node is
// no operator to the rules, which leave it alone.
class EctValueNumberFactory::Impl::CustomUnary final : public Expression<CustomUnary> {
public:
  CustomUnary(int op, uint32_t size, const EctValueNumberRef& first,
              const EctValueNumberRef& second = EctValueNumberRef())
      : Expression(op, size, first, second) {
    operator_ = kNoOperator;
  }
  ECT_GENERIC_EQUALITY
  bool IsCustomUnary(int code) const override { return Flag() == kCustomBase + code; }
  bool IsCustomUnary() const override { return true; }
  void PrintItems(EctPrintItems& items, bool hex) const override;
};

class EctValueNumberFactory::Impl::CustomBinary final : public Expression<CustomBinary> {
public:
  using Expression::Expression;
  ECT_GENERIC_EQUALITY
  void PrintItems(EctPrintItems& items, bool hex) const override;
};

#undef ECT_EXPRESSION_KIND
#undef ECT_UNSIGNED_RULE
#undef ECT_SIGNED_RULE
#undef ECT_GENERIC_EQUALITY
