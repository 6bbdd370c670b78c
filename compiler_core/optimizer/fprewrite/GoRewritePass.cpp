// Which rewrites keep the IEEE result for every operand, signed zeros, infinities, NaNs and
// subnormals included:
// - a widened +, -, * or / converted back rounds the same as the narrow operation when the
//   wide type holds more than twice the narrow precision, as double does for float;
// - x / 2^n equals x * 2^-n when 2^-n is exact: one rounding of the same real value;
// - two multiplications by powers of two that are both at least 1 equal one multiplication
//   by their product: scaling up is exact until it overflows, and then both overflow.
// Scaling down, or by a constant that is no power of two, rounds twice where a product
// becomes subnormal ((x * 1.5) * 2 is not x * 3 at the smallest subnormal), so those folds
// wait for relaxed floating point.
#include "compiler_core/optimizer/fprewrite/GoRewritePass.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <vector>

namespace {

constexpr int32_t kRelaxedFloatingPoint = 34;

PaType* FloatingType(const GoExprCvm* node) {
  PaType* type = node ? node->Type() : nullptr;
  return type && type->AsFloat() ? type : nullptr;
}

const GoConstCvm* ConstantOperand(const GoExprCvm* node) { return node && node->Op2() ? node->Op2()->AsConst() : nullptr; }

bool IsScaling(const GoExprCvm* node) { return node && (node->Kind() == go_mul || node->Kind() == go_div); }

SsValue One(const SsValue& like) { return SsValue::FromText(*like.Type(), "1.0"); }

bool AtLeastOne(const SsValue& value) { return value.Abs() >= One(value); }

bool HasExpressionOperand(const GoRootCvm& root) {
  switch (root.Kind()) {
  case go_jump_if_true:
  case go_call_with_exit:
  case go_switch:
  case go_return_value:
  case go_root_expr: return root.Op1() != nullptr;
  default: return false;
  }
}

}  // namespace

bool GoRewritePass::Run(GoFunction& function) {
  GoRewritePass pass(function.SimpleMaker(), function.Settings().IsEnabled(kRelaxedFloatingPoint));
  bool changed = false;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (HasExpressionOperand(*root)) changed |= pass.RewriteTree(root->Op1());
  if (changed) function.MarkChanged();
  return changed;
}

// A rule replaces only the node it looks at and what lies below it, which the walk has been
// through already, so the nodes after it in the post-order are still there.
bool GoRewritePass::RewriteTree(GoExprCvm* node) {
  std::vector<GoExprCvm*> order;
  for (GoExprCvm* at = const_cast<GoExprCvm*>(node->FirstLeaf());; at = at->PostOrderNext()) {
    order.push_back(at);
    if (at == node) break;
  }
  bool fired = false;
  for (GoExprCvm* at : order) {
    PaType* type = FloatingType(at);
    if (!type) continue;
    GoExprCvm* now = NegationInside(at, type);
    if (!now) now = NarrowedOperation(at, type);
    if (!now) now = Reciprocal(at, type);
    const bool folded = FoldedScaling(now ? now : at, type) != nullptr;
    fired = fired || now || folded;
  }
  return fired;
}

GoExprCvm* GoRewritePass::Replace(GoExprCvm* node, GoExprCvm* replacement) {
  delete node->ReplaceWith(replacement);
  return replacement;
}

GoExprCvm* GoRewritePass::NegationInside(GoExprCvm* node, PaType* type) {
  GoExprCvm* conversion = node->Kind() == go_negate ? node->Op1() : nullptr;
  GoExprCvm* x = conversion && conversion->Kind() == go_convert ? conversion->Op1() : nullptr;
  PaType* from = FloatingType(x);
  if (!from || from->Size() >= type->Size()) return nullptr;
  GoExprCvm* negated = maker_.MakeBinary(go_negate, x->Detach(), nullptr);
  return Replace(node, maker_.MakeUnary(negated, type, 1));
}

GoExprCvm* GoRewritePass::NarrowedOperation(GoExprCvm* node, PaType* type) {
  const GoExprCvm* operation = node->Kind() == go_convert ? node->Op1() : nullptr;
  const int32_t kind = operation ? operation->Kind() : -1;
  if (kind < go_add || kind > go_div) return nullptr;
  PaType* wide = FloatingType(operation);
  if (!wide || type->Size() >= wide->Size() || !operation->Op2()) return nullptr;
  GoExprCvm* first = Narrow(operation->Op1(), type);
  GoExprCvm* second = first ? Narrow(operation->Op2(), type) : nullptr;
  if (!second) {
    delete first;
    return nullptr;
  }
  return Replace(node, maker_.MakeBinaryTyped(kind, type, first, second));
}

GoExprCvm* GoRewritePass::Reciprocal(GoExprCvm* node, PaType* type) {
  const GoConstCvm* divisor = node->Kind() == go_div ? ConstantOperand(node) : nullptr;
  if (!divisor || !IsPowerOfTwo(divisor->ValueStorage())) return nullptr;
  SsValue reciprocal = One(divisor->ValueStorage());
  reciprocal.DivAssign(divisor->ValueStorage());
  // 1 / 2^n overflows for the smallest subnormal powers: 0 / k is 0, 0 * infinity is a NaN.
  if (reciprocal.Flags() || reciprocal.IsInfinite()) return nullptr;
  return Replace(node, maker_.MakeBinaryTyped(go_mul, type, node->Op1()->Detach(), maker_.CreateConst(reciprocal, type)));
}

GoExprCvm* GoRewritePass::FoldedScaling(GoExprCvm* node, PaType* type) {
  GoExprCvm* inner = IsScaling(node) ? node->Op1() : nullptr;
  const GoConstCvm* outerConstant = inner ? ConstantOperand(node) : nullptr;
  const GoConstCvm* innerConstant = IsScaling(inner) ? ConstantOperand(inner) : nullptr;
  if (!outerConstant || !innerConstant || !inner->Op1()) return nullptr;
  const SsValue& c1 = innerConstant->ValueStorage();
  const SsValue& c2 = outerConstant->ValueStorage();
  const bool power1 = IsPowerOfTwo(c1), power2 = IsPowerOfTwo(c2);
  const bool up1 = AtLeastOne(c1), up2 = AtLeastOne(c2);
  const bool sameKind = inner->Kind() == node->Kind();
  if (!relaxed_ && !(power1 && power2 && up1 && up2 && sameKind && node->Kind() == go_mul)) return nullptr;
  if (!power1 && !power2) return nullptr;
  if (sameKind ? up1 != up2 : up1 == up2) return nullptr;
  SsValue folded = sameKind ? c2 : power2 ? c1 : c2;
  int32_t kind = node->Kind();
  if (sameKind) {
    folded.MulAssign(c1);
  } else if (power2) {
    folded.DivAssign(c2);
    kind = inner->Kind();
  } else {
    folded.DivAssign(c1);
  }
  if (folded.Flags()) return nullptr;
  return Replace(node, maker_.MakeBinaryTyped(kind, type, inner->Op1()->Detach(), maker_.CreateConst(folded, type)));
}

GoExprCvm* GoRewritePass::Narrow(const GoExprCvm* node, PaType* type) {
  if (node->Mark() && !relaxed_) return nullptr;
  const int32_t kind = node->Kind();
  if (kind == go_negate || (kind >= go_add && kind <= go_div)) {
    if (!relaxed_) return nullptr;
    GoExprCvm* first = Narrow(node->Op1(), type);
    if (!first || kind == go_negate) return first ? maker_.MakeBinary(go_negate, first, nullptr) : nullptr;
    GoExprCvm* second = node->Op2() ? Narrow(node->Op2(), type) : nullptr;
    if (!second) {
      delete first;
      return nullptr;
    }
    return maker_.MakeBinary(kind, first, second);
  }
  if (kind == go_convert && node->Op1()) {
    const GoExprCvm* x = node->Op1();
    PaType* from = x->Type();
    if (from && from->IsSame(type)) return x->Clone(maker_);
    if (PaIsInteger(from) && from->BitWidth() < type->BitWidth()) return maker_.MakeUnary(x->Clone(maker_), type, 1);
    return nullptr;
  }
  if (const GoConstCvm* constant = node->AsConst()) {
    const SsValue converted = SsValue::Convert(constant->ValueStorage(), *type->SsType());
    return converted.Flags() ? nullptr : maker_.CreateConst(converted, type);
  }
  return nullptr;
}

bool GoRewritePass::IsPowerOfTwo(const SsValue& value) {
  const unsigned width = value.Type()->BitWidth();
  if ((width != 32 && width != 64) || value.IsZero() || value.IsNaN() || value.IsInfinite()) return false;
  uint8_t bytes[8] = {};
  value.ToTargetBytes(bytes);
  uint64_t bits = 0;
  for (unsigned i = 0; i < width / 8; ++i) bits = bits << 8 | bytes[i];
  const unsigned fraction = width == 32 ? 23 : 52;
  const uint64_t mantissa = bits & ((uint64_t(1) << fraction) - 1);
  const uint64_t exponent = (bits >> fraction) & (width == 32 ? 0xFF : 0x7FF);
  // A subnormal power has one fraction bit and no exponent; a normal one no fraction bits.
  if (exponent == 0) return (mantissa & (mantissa - 1)) == 0;
  return mantissa == 0;
}
