// The output's pre-passes over the root list, in the order the output runs them.
#include "compiler_core/optimizer/output/GoOutputPrePasses.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>
#include <vector>

namespace {

bool IsBoolKind(PaType* type) { return type && type->BasicTypeKind() == pa_bool; }

bool IsUnsignedType(PaType* type) { return type && !type->IsSigned(); }

bool IsConstantValue(const GoExprCvm* node, int64_t value) {
  const GoConstCvm* constant = node ? node->AsConst() : nullptr;
  return constant && constant->IsInteger() && constant->Value64() == value;
}

const GoBitCvm* OneBitRead(const GoExprCvm* node) {
  const GoBitCvm* bit = node && node->Kind() == go_bit_load ? node->AsBit(go_bit_load) : nullptr;
  return bit && bit->AccessSize() == 1 ? bit : nullptr;
}

// Where bool is stored as its integer type, a bool value may hold other bits than its lowest;
// elsewhere the target keeps bools apart and nothing needs normalising.
bool BoolSharesIntegerCode(PaType* boolType) {
  PaType* plain = boolType->UnsignedType();
  return plain && plain != boolType && plain->Parst() == boolType->Parst();
}

// Nodes taken out of the tree wait until the rewriting of the function is over.
class Disposal {
public:
  void Add(GoExprCvm* node) { nodes_.emplace_back(node); }

private:
  std::vector<std::unique_ptr<GoExprCvm>> nodes_;
};

class BooleanNormalizer {
public:
  BooleanNormalizer(GoSimpleMaker& maker, Disposal& disposal) : maker_(maker), disposal_(disposal) {}

  void Root(GoRootCvm& root) {
    std::vector<GoExprCvm*> pending;
    if (root.Op1()) pending.push_back(root.Op1());
    while (!pending.empty()) {
      GoExprCvm* node = Visit(pending.back());
      pending.pop_back();
      if (!node) continue;
      if (node->Op2()) pending.push_back(node->Op2());
      if (node->Op1()) pending.push_back(node->Op1());
    }
    GoSwitchCvm* choice = root.AsSwitch();
    if (choice && choice->Op1() && IsBoolKind(choice->Op1()->Type())) {
      GoExprCvm* selector = choice->Op1();
      GoCvm* holder = selector->Parent();
      auto [cut, position] = selector->Cut();
      // The smallest integer type wider than bool: its integer type.
      GoExprCvm* wider = maker_.MakeUnary(cut, selector->Type()->UnsignedType(), 0);
      wider->PasteInto(holder, position);
    }
  }

private:
  // Rewrites the node where it stands; answers the node whose operands are visited next.
  GoExprCvm* Visit(GoExprCvm* node) {
    if (node->Kind() == go_convert && IsBoolKind(node->Type())) return Conversion(node);
    if (node->Kind() == go_complement && IsBoolKind(node->Type())) return Complement(node);
    if ((node->Kind() == go_eq || node->Kind() == go_ne) && IsConstantValue(node->Op2(), 0) && node->Op1() &&
        node->Op1()->Kind() == go_convert && IsBoolKind(node->Op1()->Type()))
      return EqualityWithZero(node);
    return node;
  }

  GoExprCvm* Conversion(GoExprCvm* conversion) {
    GoExprCvm* operand = conversion->Op1();
    if (!BoolSharesIntegerCode(conversion->Type())) return conversion;
    if (const GoBitCvm* bit = OneBitRead(operand); bit && bit->Type()->IsSigned())
      const_cast<GoBitCvm*>(bit)->SetType(bit->Type()->UnsignedType());
    GoCvm* holder = conversion->Parent();
    if (!GoIsZeroOrOne(operand)) {
      auto [cut, position] = conversion->Cut();
      GoExprCvm* masked = maker_.MakeBinaryTyped(go_and, cut->Type(), cut, maker_.MakeConst(1, cut->Type()));
      masked->PasteInto(holder, position);
      return cut;
    }
    GoExprCvm* parent = holder && !holder->AsRoot(go_any_kind) ? static_cast<GoExprCvm*>(holder) : nullptr;
    if (parent && parent->Kind() == go_convert && parent->Type() && parent->Type()->AsInteger()) {
      GoExprCvm* value = operand->Detach();
      disposal_.Add(conversion->ReplaceWith(value));
      return value;
    }
    return conversion;
  }

  GoExprCvm* Complement(GoExprCvm* complement) {
    GoExprCvm* operand = complement->Op1();
    if (!operand || !BoolSharesIntegerCode(complement->Type())) return complement;
    GoCvm* holder = complement->Parent();
    GoExprCvm* parent = holder && !holder->AsRoot(go_any_kind) ? static_cast<GoExprCvm*>(holder) : nullptr;
    if (parent && parent->Kind() == go_convert && operand->Kind() == go_convert && operand->Op1() &&
        GoSameType(operand->Op1()->Type(), parent->Type()) && GoIsZeroOrOne(operand->Op1())) {
      GoExprCvm* value = operand->Op1()->Detach();
      GoExprCvm* flipped =
          maker_.MakeBinaryTyped(go_xor, parent->Type(), value, maker_.MakeConst(1, parent->Type()));
      disposal_.Add(parent->ReplaceWith(flipped));
      return value;
    }
    GoExprCvm* value = operand->Detach();
    if (!GoIsZeroOrOne(value))
      value = maker_.MakeBinaryTyped(go_and, value->Type(), value, maker_.MakeConst(1, value->Type()));
    GoExprCvm* flipped =
        maker_.MakeBinaryTyped(go_xor, complement->Type(), value, maker_.MakeConst(1, complement->Type()));
    disposal_.Add(complement->ReplaceWith(flipped));
    return value;
  }

  GoExprCvm* EqualityWithZero(GoExprCvm* compare) {
    GoExprCvm* conversion = compare->Op1();
    GoExprCvm* operand = conversion->Op1();
    if (!operand || !BoolSharesIntegerCode(conversion->Type())) return compare;
    if (operand->Kind() == go_and && IsConstantValue(operand->Op2(), 1) && OneBitRead(operand->Op1())) {
      GoExprCvm* bit = operand->Op1()->Detach();
      disposal_.Add(operand->ReplaceWith(bit));
      return compare;
    }
    if (!GoIsZeroOrOne(operand)) return compare;
    GoCmpCvm* old = compare->AsCmp(go_any_kind);
    GoExprCvm* value = operand->Detach();
    GoCmpCvm* rebuilt = maker_.MakeCompare(old->Kind(), old->Flag(), value, maker_.MakeConst(0, value->Type()));
    disposal_.Add(compare->ReplaceWith(rebuilt));
    return rebuilt;
  }

  GoSimpleMaker& maker_;
  Disposal& disposal_;
};

}  // namespace

bool GoIsZeroOrOne(const GoExprCvm* node) {
  if (!node) return false;
  switch (node->Kind()) {
  case go_shr: {
    const GoExprCvm* shifted = node->Op1();
    const GoConstCvm* count = node->Op2() ? node->Op2()->AsConst() : nullptr;
    if (!shifted || !count || !count->IsInteger()) return false;
    const int64_t bits = count->Value64();
    if (IsUnsignedType(shifted->Type()) && bits == int64_t(shifted->Type()->Size() * 8) - 1) return true;
    if (shifted->Kind() != go_and || bits < 0 || bits > 62) return false;
    return IsConstantValue(shifted->Op1(), int64_t{1} << bits) || IsConstantValue(shifted->Op2(), int64_t{1} << bits);
  }
  case go_and: return GoIsZeroOrOne(node->Op1()) || GoIsZeroOrOne(node->Op2());
  case go_or:
  case go_xor: return GoIsZeroOrOne(node->Op1()) && GoIsZeroOrOne(node->Op2());
  case go_convert: return node->Type() && node->Type()->AsInteger() && node->Type()->BitWidth() == 1;
  case go_const: return IsConstantValue(node, 0) || IsConstantValue(node, 1);
  case go_bit_load: return OneBitRead(node) && IsUnsignedType(node->Type());
  case go_load: {
    // A structure, union or array is read a part at a time, and its own type tells nothing of
    // the part: only a scalar variable's type speaks for the value loaded.
    const GoIndExprCvm* load = node->AsIndExpr(go_load);
    PaType* variableType = load->Variable() ? load->Variable()->Type() : nullptr;
    PaType* type = variableType && variableType->AsScalar() ? variableType : node->Type();
    return type && type->BitWidth() == 1;
  }
  case go_dependent_load:
  case go_dependent_load_paired: return GoIsZeroOrOne(node->Op2());
  default: return false;
  }
}

void GoOutputReverseFloatJumps(GoFunctionImpl& function) {
  GoSimpleMaker& maker = function.SimpleMaker();
  GoCvmList& roots = function.RootList();
  std::vector<GoRootCvm*> replaced;
  for (GoRootCvm* root = roots.First(); root; root = root->NextOrNull(roots.First())) {
    GoJumpCvm* jump = root->AsJump(go_jump_if_true);
    GoCmpCvm* test = jump && jump->Op1() ? jump->Op1()->AsCmp(go_any_kind) : nullptr;
    if (!test || !test->Flag() || !test->Op1() || !test->Op1()->Type() || !test->Op1()->Type()->AsFloat()) continue;
    GoNegateCompare(*test);
    GoJumpCvm* inverted = maker.MakeJumpOfKind(go_jump_if_false, jump->Target(), test->Detach());
    // The list starts with the entry, so a jump is never its first root.
    jump->ReplaceWith(inverted);
    jump->SetTarget(nullptr);
    replaced.push_back(jump);
    root = inverted;
  }
  for (GoRootCvm* root : replaced) delete root;
}

void GoOutputNormalizeBooleans(GoFunctionImpl& function) {
  Disposal disposal;
  BooleanNormalizer normalizer(function.SimpleMaker(), disposal);
  GoCvmList& roots = function.RootList();
  for (GoRootCvm* root = roots.First(); root; root = root->NextOrNull(roots.First())) normalizer.Root(*root);
}
