// Signed division and remainder by a power of two as shifts, where the target wants them: the
// quotient rounds toward zero, so a negative dividend is biased by 2^k - 1 first.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>
#include <vector>

bool GoVnIsPlainLoad(const GoExprCvm* node) {
  const GoIndExprCvm* load = node->AsIndExpr(go_load);
  return load && load->HasVariable() && !load->IsVolatileAccess() && GoVnIsPure(load);
}

GoExprCvm* GoValueNumberImpl::NumberedCopy(const GoExprCvm* original) {
  GoExprCvm* copy = original->Clone(maker_);
  // The copy has the original's shape, so the two are walked side by side.
  std::vector<std::pair<GoExprCvm*, const GoExprCvm*>> pending{{copy, original}};
  while (!pending.empty()) {
    auto [to, from] = pending.back();
    pending.pop_back();
    dictionary_.SetNumber(to, dictionary_.NumberOf(from));
    if (to->Op1()) pending.emplace_back(to->Op1(), from->Op1());
    if (to->Op2()) pending.emplace_back(to->Op2(), from->Op2());
  }
  return copy;
}

GoExprCvm* GoValueNumberImpl::Numbered(GoExprCvm* node) {
  dictionary_.Lookup(node);
  return node;
}

GoExprCvm* GoValueNumberImpl::RemainderByShifts(GoExprCvm* node, int exponent) {
  PaType* type = node->Type();
  GoExprCvm* x = node->Op1();
  GoExprCvm* divisor = Numbered(maker_.MakeConst(int64_t{1} << exponent, type));
  GoExprCvm* quotient = Numbered(maker_.MakeBinaryTyped(go_div, type, NumberedCopy(x), divisor));
  GoExprCvm* count = Numbered(maker_.MakeConst(exponent, GoShiftCountType(node->Op2()->Type())));
  GoExprCvm* multiple = Numbered(maker_.MakeBinaryTyped(go_shl, type, quotient, count));
  x->Detach();
  GoExprCvm* difference = Replace(node, maker_.MakeBinaryTyped(go_sub, type, x, multiple));
  if (SimplifyByValueNumbers(quotient) != quotient) {
    dictionary_.Lookup(multiple);
    dictionary_.Lookup(difference);
  }
  return difference;
}

GoExprCvm* GoValueNumberImpl::DivisionByShifts(GoExprCvm* node, int exponent, bool negative) {
  PaType* type = node->Type();
  PaType* unsignedType = type->UnsignedType();
  PaType* countType = GoShiftCountType(node->Op2()->Type());
  const int width = GoBitsOf(type);
  auto shifted = [&](int32_t kind, PaType* in, GoExprCvm* value, int count) {
    return Numbered(maker_.MakeBinaryTyped(kind, in, value, Numbered(maker_.MakeConst(count, countType))));
  };
  GoExprCvm* x = node->Op1();
  // The top k bits of x's sign: 2^k - 1 for a negative x, else 0.
  GoExprCvm* sign = NumberedCopy(x);
  if (exponent > 1) sign = shifted(go_shr, type, sign, exponent - 1);
  GoExprCvm* bias = shifted(go_shr, unsignedType, Numbered(maker_.MakeUnary(sign, unsignedType, 0)), width - exponent);
  x->Detach();
  GoExprCvm* biased = Numbered(
      maker_.MakeBinaryTyped(go_add, unsignedType, bias, Numbered(maker_.MakeUnary(x, unsignedType, 0))));
  GoExprCvm* quotient = shifted(go_shr, type, Numbered(maker_.MakeUnary(biased, type, 0)), exponent);
  if (negative) quotient = Numbered(maker_.MakeBinaryTyped(go_negate, type, quotient, nullptr));
  return Replace(node, quotient);
}

GoExprCvm* GoValueNumberImpl::DividendInTemporary(GoExprCvm* x) {
  // x is evaluated before the rest of the statement then: only a pure x in a statement that
  // writes nothing before its top keeps its value so.
  if (!root_ || !root_->Block() || innerEffects_ || !GoVnIsPure(x) || x->RootOfOrNull() != root_) return nullptr;
  PaType* type = x->Type();
  GoVar* temporary = function_.VarTab().NewTemporary(type);
  GoExprCvm* address = Numbered(maker_.MakeVarAddr(temporary, type->PointerTo()));
  const uint32_t number = dictionary_.NumberOf(x);
  GoExprCvm* load = maker_.MakeLoad(type, NumberedCopy(address), nullptr);
  x->ReplaceWith(load);
  dictionary_.SetNumber(load, number);
  GoExprCvm* store = maker_.MakeStore(type, address, x, nullptr);
  dictionary_.SetNumber(store, number);
  maker_.MakeRootExpr(store)->InsertBefore(root_);
  changed_ = true;
  function_.MarkChanged();
  return load;
}
