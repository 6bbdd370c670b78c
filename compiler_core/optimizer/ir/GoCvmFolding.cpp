// Constant folding of operator nodes and the weight of trees. Folding works in the target's
// arithmetic (SsValue): integer results wrap, and the status of the operation decides whether
// a result may replace the node at all, so a division by zero never becomes a constant.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRepresentation.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsFlags.h"

#include <optional>

namespace {

bool IsUnaryFoldable(int32_t kind) { return kind == go_negate || kind == go_complement || kind == go_convert; }

bool IsBinaryFoldable(int32_t kind) {
  switch (kind) {
    case go_add: case go_sub: case go_mul: case go_div: case go_rem: case go_shr: case go_shl:
    case go_and: case go_or: case go_xor: case go_lt: case go_ge: case go_eq: case go_ne: case go_addr_add:
      return true;
  }
  return false;
}

bool IsInteger(PaType* type) { return type->AsInteger() != nullptr; }

const GoConstCvm* ConstantOperand(const GoExprCvm* operand) {
  const GoConstCvm* constant = operand ? operand->AsConst() : nullptr;
  if (!constant) GoInternalError("GoMiscUtil::Evaluate", "bad operator");
  return constant;
}

// A fresh copy of the value without the status of earlier operations.
SsValue Fresh(const SsValue& value) {
  SsValue copy = value;
  copy.ClearFlags();
  return copy;
}

SsValue ApplyUnary(int32_t kind, const SsValue& operand, PaType* nodeType) {
  switch (kind) {
    case go_negate: return Fresh(operand).Negate();
    case go_complement: return Fresh(operand).Complement();
  }
  return SsValue::Convert(Fresh(operand), *nodeType->SsType());
}

// The comparisons answer at once; nullopt for an arithmetic operator.
std::optional<bool> Comparison(int32_t kind, const SsValue& a, const SsValue& b) {
  const SsValue right = b.Type() == a.Type() ? b : SsValue::Convert(b, *a.Type());
  switch (kind) {
    case go_lt: return a < right;
    case go_ge: return a >= right;
    case go_eq: return a == right;
    case go_ne: return a != right;
  }
  return std::nullopt;
}

SsValue ApplyBinary(int32_t kind, const SsValue& a, const SsValue& b) {
  SsValue result = Fresh(a);
  switch (kind) {
    case go_add: case go_addr_add: result.AddAssign(b); break;
    case go_sub: result.SubAssign(b); break;
    case go_mul: result.MulAssign(b); break;
    case go_div: result.DivAssign(b); break;
    case go_rem: result.RemAssign(b); break;
    case go_shr: result.ShrAssign(b); break;
    case go_shl: result.ShlAssign(b); break;
    case go_and: result.AndAssign(b); break;
    case go_or: result.OrAssign(b); break;
    case go_xor: result.XorAssign(b); break;
  }
  return result;
}

GoConstCvm* ConstantOfType(GoMakerBase& maker, const SsValue& value, PaType* type) {
  const SsAbstractType* target = type->SsType();
  return maker.CreateConst(value.Type() == target ? value : SsValue::Convert(value, *target), type);
}

}  // namespace

GoExprCvm* GoBinaryExprCvm::Evaluate(GoMakerBase& maker) const {
  const int32_t kind = Kind();
  PaType* type = Type();
  if (IsUnaryFoldable(kind)) {
    const GoConstCvm* operand = ConstantOperand(Op1());
    if (kind == go_convert && type->AsVoid()) return operand->Clone(maker);
    const SsValue result = ApplyUnary(kind, operand->ValueStorage(), type);
    const bool troubled = result.Flags() & (kSsOverflow | kSsDivisionByZero | kSsInvalid);
    if (troubled && (!IsInteger(operand->Type()) || !IsInteger(type))) {
      if (kind == go_convert) return maker.MakeUnary(operand->Clone(maker), type, 1);
      return maker.MakeBinaryTyped(kind, type, operand->Clone(maker), nullptr);
    }
    return ConstantOfType(maker, result, type);
  }
  if (!IsBinaryFoldable(kind)) GoInternalError("GoBinaryExprCvm::Evaluate", "bad operator");
  const GoConstCvm* first = ConstantOperand(Op1());
  const GoConstCvm* second = ConstantOperand(Op2());
  if (std::optional<bool> truth = Comparison(kind, first->ValueStorage(), second->ValueStorage()))
    return maker.MakeConst(*truth ? 1 : 0, type);
  const SsValue result = ApplyBinary(kind, first->ValueStorage(), second->ValueStorage());
  const uint32_t flags = result.Flags();
  if ((flags & kSsDivisionByZero) || ((flags & (kSsOverflow | kSsInvalid)) && !IsInteger(type)))
    return maker.MakeBinaryTyped(kind, type, first->Clone(maker), second->Clone(maker));
  GoConstCvm* folded = ConstantOfType(maker, result, type);
  if (folded->ValueStorage().IsRepresentationEqual(SsValue::Convert(first->ValueStorage(), *folded->ValueStorage().Type())))
    folded->SetAttributes(first->Attributes());
  else if (first->Type()->IsSame(second->Type()) &&
           folded->ValueStorage().IsRepresentationEqual(
               SsValue::Convert(second->ValueStorage(), *folded->ValueStorage().Type())))
    folded->SetAttributes(second->Attributes());
  return folded;
}

int32_t GoCvm::Weight() const { return kind_ == go_asm ? 1 : 0; }

namespace {

int32_t NodeWeight(const GoExprCvm* node) {
  if (node->AsDependentLoad(go_any_kind)) return -1;
  if (node->Kind() == go_addr_add && node->Op2() && node->Op2()->AsConstValue(0)) return -1;
  if (node->Kind() == go_convert) return node->Op1() && GoSameRepresentation(node->Type(), node->Op1()->Type()) ? 0 : 1;
  return 1;
}

}  // namespace

int32_t GoExprCvm::Weight() const {
  int32_t weight = 0;
  for (const GoExprCvm* node = FirstLeaf(); node; node = node->PostOrderNext()) {
    weight += NodeWeight(node);
    if (node == this) break;
  }
  return weight;
}

int32_t GoRootExprCvm::Weight() const {
  const int32_t own = expr_ ? expr_->Weight() : 0;
  return Kind() == go_root_expr ? own : own + 1;
}

int32_t GoJumpCvm::Weight() const {
  const int32_t own = Expr() ? Expr()->Weight() : 0;
  if (Kind() != go_jump) return own + 1;
  // A jump to where its block goes anyway costs nothing.
  const bool fallsThrough = Block() && Target() && Target()->Block();
  return fallsThrough ? own : own + 1;
}
