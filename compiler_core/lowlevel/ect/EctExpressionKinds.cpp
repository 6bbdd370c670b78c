// Operator nodes: their key hash, the answers they cache (widths, top-ness), precedence and
// operand replacement, and the width rules of the kinds that know better than their size.
// The caches of a deep value are filled from its leaves up, so no question recurses deeply.
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"

#include "compiler_core/lowlevel/ect/EctFailures.h"

#include <algorithm>
#include <unordered_map>

using Impl = EctValueNumberFactory::Impl;
using Ref = EctValueNumberRef;

namespace {

const Impl::ExpressionBase* ExpressionOf(const Ref& operand) {
  return operand ? static_cast<const Impl*>(operand.Get())->AsExpression() : nullptr;
}

constexpr unsigned kPrecedence[] = {
#define ECT_OPERATOR(code, name, symbol, precedence) precedence,
#include "compiler_core/lowlevel/ect/EctOperators.def"
#undef ECT_OPERATOR
};
constexpr int kCodedOperators = int(sizeof kPrecedence / sizeof kPrecedence[0]);
constexpr unsigned kCustomPrecedence = 255;

// Fills a cache of `root` and of every operator node below it that lacks it, operands first.
template <class Filled, class Fill>
void FillFromLeaves(const Impl::ExpressionBase* root, Filled filled, Fill fill) {
  std::vector<const Impl::ExpressionBase*> pending{root};
  while (!pending.empty()) {
    const Impl::ExpressionBase* node = pending.back();
    if (filled(node)) {
      pending.pop_back();
      continue;
    }
    bool ready = true;
    for (const Ref* operand : {&node->FirstOperand(), &node->SecondOperand()}) {
      const Impl::ExpressionBase* inner = ExpressionOf(*operand);
      if (inner && !filled(inner)) {
        pending.push_back(inner);
        ready = false;
      }
    }
    if (!ready) continue;
    fill(node);
    pending.pop_back();
  }
}

}  // namespace

Impl::ExpressionBase::ExpressionBase(int op, uint32_t size, const Ref& first, const Ref& second)
    : op_(op), size_(size),
      isStatic_(first && first->IsStatic() && (second.IsEmpty() || second->IsStatic())) {
  firstOperand_ = first;
  secondOperand_ = second;
  operator_ = op;
}

namespace {

// Spreads the bits of an operand's hash. A plain exclusive or of the operands' hashes cancels
// out: sums over unknowns, whose hashes follow their serials, then share hashes by the
// thousand and every lookup walks them all.
uint32_t Mixed(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6B;
  h ^= h >> 13;
  h *= 0xC2B2AE35;
  return h ^ (h >> 16);
}

}  // namespace

uint32_t Impl::ExpressionBase::KeyHash(uint32_t size, const Ref& first, const Ref& second) {
  const uint32_t firstHash = Mixed(first ? first->Hash() : 0);
  if (second.IsEmpty()) return size ^ firstHash;
  // Symmetric in the operands: a + b and b + a sit in one bucket.
  return (firstHash + Mixed(second->Hash())) ^ size;
}

bool Impl::ExpressionBase::IsTop() const {
  auto filled = [](const ExpressionBase* node) { return node->topState_ != kTopNotComputed; };
  auto fill = [](const ExpressionBase* node) {
    auto top = [](const Ref& operand) { return operand.IsEmpty() || operand->IsTop(); };
    node->topState_ = top(node->firstOperand_) && top(node->secondOperand_) ? kTop : kNotTop;
  };
  if (!filled(this)) FillFromLeaves(this, filled, fill);
  return topState_ == kTop;
}

int Impl::ExpressionBase::UnsignedWidth() const {
  if (unsignedWidth_ < 0) FillWidths();
  return unsignedWidth_;
}

int Impl::ExpressionBase::SignedWidth() const {
  if (signedWidth_ < 0) FillWidths();
  return signedWidth_;
}

void Impl::ExpressionBase::FillWidths() const {
  auto filled = [](const ExpressionBase* node) { return node->unsignedWidth_ >= 0 && node->signedWidth_ >= 0; };
  auto fill = [](const ExpressionBase* node) {
    node->unsignedWidth_ = node->ComputeUnsignedWidth();
    node->signedWidth_ = node->ComputeSignedWidth();
  };
  FillFromLeaves(this, filled, fill);
}

unsigned Impl::ExpressionBase::Precedence() const {
  if (op_ >= kCustomBase) return kCustomPrecedence;
  if (op_ >= 0 && op_ < kCodedOperators && kPrecedence[op_] != 0) return kPrecedence[op_];
  EctInternalError("EctValueNumber::Precedence",
                   std::string("Unhandled operator '") + EctValueNumber::OperatorName(op_) + "'");
}

int Impl::ExpressionBase::SecondConstantIn(int lo, int hi) const {
  int32_t value;
  return secondOperand_.GetConstantInRange(value, lo, hi) ? value : -1;
}

Ref Impl::ExpressionBase::Replace(const Ref& old, const Ref& replacement) const {
  if (old.Get() == this) return replacement;
  // Each operator node below is rebuilt once, after its operands; a node whose operands stay
  // is kept as it is.
  std::unordered_map<const ExpressionBase*, Ref> rebuilt;
  auto replaced = [&](const Ref& operand) -> const Ref* {
    if (operand.IsEmpty()) return &operand;
    if (operand.Get() == old.Get()) return &replacement;
    const ExpressionBase* inner = ExpressionOf(operand);
    if (!inner) return &operand;
    auto found = rebuilt.find(inner);
    return found == rebuilt.end() ? nullptr : &found->second;
  };
  std::vector<const ExpressionBase*> pending{this};
  while (!pending.empty()) {
    const ExpressionBase* node = pending.back();
    if (rebuilt.count(node)) {
      pending.pop_back();
      continue;
    }
    const Ref* first = replaced(node->firstOperand_);
    const Ref* second = replaced(node->secondOperand_);
    if (!first) pending.push_back(ExpressionOf(node->firstOperand_));
    if (!second) pending.push_back(ExpressionOf(node->secondOperand_));
    if (!first || !second) continue;
    Ref result;
    if (first->Get() == node->firstOperand_.Get() && second->Get() == node->secondOperand_.Get())
      result = const_cast<ExpressionBase*>(node);
    else if (node->IsUnary())
      result = EctValueNumber::Create(node->op_, *first, 10);
    else
      result = EctValueNumber::Create(node->op_, node->size_, *first, *second, 10);
    rebuilt.emplace(node, std::move(result));
    pending.pop_back();
  }
  return rebuilt.at(this);
}

// Width rules; the operands' widths are cached by the time a rule runs.

int Impl::Mul::ComputeUnsignedWidth() const { return std::min(int(Size()), FirstUnsigned() + SecondUnsigned()); }
int Impl::Mul::ComputeSignedWidth() const { return std::min(int(Size()), FirstSigned() + SecondSigned()); }

int Impl::Add::ComputeSignedWidth() const {
  return std::min(int(Size()), std::max(FirstSigned(), SecondSigned()) + 1);
}
int Impl::Sub::ComputeSignedWidth() const {
  return std::min(int(Size()), std::max(FirstSigned(), SecondSigned()) + 1);
}

int Impl::And::ComputeUnsignedWidth() const { return std::min(FirstUnsigned(), SecondUnsigned()); }
int Impl::And::ComputeSignedWidth() const {
  return std::min(int(Size()), std::min(FirstUnsigned(), SecondUnsigned()) + 1);
}

int Impl::Ior::ComputeUnsignedWidth() const { return std::max(FirstUnsigned(), SecondUnsigned()); }
int Impl::Ior::ComputeSignedWidth() const { return std::max(FirstSigned(), SecondSigned()); }

int Impl::Xor::ComputeUnsignedWidth() const { return std::max(FirstUnsigned(), SecondUnsigned()); }

int Impl::Lsl::ComputeUnsignedWidth() const {
  const int count = SecondConstantIn(0, 63);
  return count < 0 ? int(Size()) : std::min(int(Size()), FirstUnsigned() + count);
}

int Impl::Lsr::ComputeUnsignedWidth() const {
  const int count = SecondConstantIn(1, 63);
  if (count < 0) return FirstUnsigned();
  return FirstUnsigned() > count ? FirstUnsigned() - count : 0;
}

int Impl::Asr::ComputeSignedWidth() const {
  const int count = SecondConstantIn(1, 63);
  if (count < 0) return FirstSigned();
  return FirstSigned() > count ? FirstSigned() - count : 0;
}

int Impl::SCast::ComputeSignedWidth() const {
  const int from = SecondConstantIn(1, 64);
  return from < 0 ? int(Size()) : from;
}

int Impl::UCast::ComputeUnsignedWidth() const {
  const int from = SecondConstantIn(1, 64);
  return from < 0 ? int(Size()) : from;
}

// A cast whose bit count is no constant of 1 to 64 has no meaningful source size; it answers 0.
uint32_t Impl::SCast::FromSize() const { return uint32_t(std::max(SecondConstantIn(1, 64), 0)); }
uint32_t Impl::UCast::FromSize() const { return uint32_t(std::max(SecondConstantIn(1, 64), 0)); }
