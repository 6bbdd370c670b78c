// The store diamond: a branch that stores one of two values into y under a condition that an
// earlier branch already used to store the same two values into x, while x still holds what
// that branch left, becomes y = x with no branch.
#include "compiler_core/optimizer/valuenumber/GoJumpThreading.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumberTestCollector.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

namespace {

// How far up the dominator tree the earlier branch is looked for.
constexpr int kDiamondSteps = 64;

// A block that ends with a two-way branch into two arms, each of which holds one plain store
// and jumps to one join; the arms store through equal addresses.
struct Diamond {
  const GoRootCvm* test = nullptr;
  const GoCmpCvm* compare = nullptr;
  // The arms' statements and stores, the first taken when the compare holds.
  GoRootCvm* statements[2] = {nullptr, nullptr};
  GoIndExprCvm* stores[2] = {nullptr, nullptr};
  const GoBasicBlock* arms[2] = {nullptr, nullptr};
  GoRootCvm* join = nullptr;
};

// The one store of an arm with one way in and one way out; null otherwise.
GoRootCvm* ArmStore(const GoRootCvm* label, GoRootCvm*& join) {
  const GoBasicBlock* arm = label ? label->Block() : nullptr;
  if (!arm || arm->Roots().First() != label || GoCountUses(arm, 2) != 1) return nullptr;
  const GoRootCvm* statement = GoStatementAfter(label);
  const GoRootCvm* closing = statement ? GoStatementAfter(statement) : nullptr;
  if (!closing || closing->Kind() != go_jump || GoStatementAfter(closing) || statement->Kind() != go_root_expr)
    return nullptr;
  const GoIndExprCvm* store = statement->Op1() ? statement->Op1()->AsIndExpr(go_store) : nullptr;
  if (!store || store->IsVolatileAccess() || !store->Op2() || !GoVnIsPure(store->Op2())) return nullptr;
  join = closing->AsJump(go_any_kind)->Target();
  return const_cast<GoRootCvm*>(statement);
}

bool FindDiamond(const GoBasicBlock* block, Diamond& diamond) {
  const GoRootCvm* closing = block->LastRoot();
  const GoRootCvm* test = closing && closing->Kind() == go_jump ? GoStatementBefore(closing) : nullptr;
  if (!GoIsConditionalJump(test)) return false;
  const GoCmpCvm* compare = GoDecidableCompare(test->Op1());
  if (!compare) return false;
  const GoRootCvm* taken = test->AsJump(go_any_kind)->Target();
  const GoRootCvm* other = closing->AsJump(go_any_kind)->Target();
  if (taken == other) return false;
  const bool onTrue = test->Kind() == go_jump_if_true;
  GoRootCvm* joins[2] = {nullptr, nullptr};
  const GoRootCvm* labels[2] = {onTrue ? taken : other, onTrue ? other : taken};
  for (int side = 0; side < 2; ++side) {
    diamond.statements[side] = ArmStore(labels[side], joins[side]);
    if (!diamond.statements[side]) return false;
    diamond.stores[side] = diamond.statements[side]->Op1()->AsIndExpr(go_store);
    diamond.arms[side] = labels[side]->Block();
  }
  if (joins[0] != joins[1] || diamond.stores[0]->Op1()->Compare(diamond.stores[1]->Op1()) != 0 ||
      diamond.stores[0]->Type() != diamond.stores[1]->Type())
    return false;
  diamond.test = test;
  diamond.compare = compare;
  diamond.join = joins[0];
  return true;
}

}  // namespace

bool GoJumpThreading::MergeStoreDiamond(GoBasicBlock* block) {
  Diamond later;
  if (!FindDiamond(block, later)) return false;
  ValueNumberDictionary& numbers = pass_.Numbers();
  const uint32_t a = numbers.NumberOf(later.compare->Op1());
  const uint32_t b = numbers.NumberOf(later.compare->Op2());
  const uint32_t values[2] = {numbers.NumberOf(later.stores[0]->Op2()), numbers.NumberOf(later.stores[1]->Op2())};
  if (a == 0 || b == 0 || values[0] == 0 || values[1] == 0 || values[0] == values[1]) return false;
  // The first dominator that ends in a diamond is the earlier branch, or there is none.
  Diamond earlier;
  const GoBasicBlock* dominator = block;
  for (int step = 0;; ++step) {
    if (step == kDiamondSteps) return false;
    dominator = GoImmediateDominator(dominator);
    if (!dominator) return false;
    if (FindDiamond(dominator, earlier)) break;
  }
  // The same test, or its inverse with the arms the other way round; equal operand numbers
  // are equal values, so both branches go one way.
  if (numbers.NumberOf(earlier.compare->Op1()) != a || numbers.NumberOf(earlier.compare->Op2()) != b) return false;
  int flip = 0;
  if (earlier.compare->Kind() != later.compare->Kind()) {
    if (earlier.compare->Kind() != GoValueNumberTestCollector::Inverse(later.compare->Kind())) return false;
    flip = 1;
  }
  for (int side = 0; side < 2; ++side)
    if (numbers.NumberOf(earlier.stores[side ^ flip]->Op2()) != values[side]) return false;
  // x holds at this block's end what it came into the earlier join with, and it came in with
  // each arm's value from that arm.
  const GoVariableContentTable& contents = pass_.Contents();
  const GoIndExprCvm& x = *earlier.stores[0];
  // x's address is computed again here: it must not depend on what memory holds now.
  bool fixed = x.Variable() != nullptr;
  GoForEachTreeNode(x.Op1(), [&](const GoExprCvm* node) { fixed = fixed && node->Kind() != go_load; });
  if (!fixed) return false;
  const uint32_t held = contents.NumberAt(x, block);
  std::vector<std::pair<const GoBasicBlock*, uint32_t>> inputs;
  const GoBasicBlock* join = held ? contents.EntryInputs(held, x.Type(), inputs) : nullptr;
  if (!join || join != earlier.join->Block() || inputs.size() != 2 || x.Type() != later.stores[0]->Type()) return false;
  for (auto [from, value] : inputs) {
    const int side = from == earlier.arms[0] ? 0 : from == earlier.arms[1] ? 1 : -1;
    if (side < 0 || value != numbers.NumberOf(earlier.stores[side]->Op2())) return false;
  }
  // y = x before the branch, which goes.
  GoSimpleMaker& maker = pass_.Maker();
  GoRootCvm* moved = later.statements[later.test->Kind() == go_jump_if_true ? 0 : 1];
  GoIndExprCvm* store = moved->Op1()->AsIndExpr(go_store);
  pass_.Discard(store->Op2()->ReplaceWith(maker.CloneLoad(x.Type(), x.Op1()->Clone(maker), &x)));
  GoRootCvm* test = const_cast<GoRootCvm*>(later.test);
  moved->Unlink();
  moved->InsertBefore(test);
  GoJumpCvm* closing = block->LastRoot()->AsJump(go_any_kind);
  test->Unlink();
  pass_.Discard(test);
  closing->SetTarget(later.join);
  pass_.Function().MarkChangedAll();
  return true;
}
