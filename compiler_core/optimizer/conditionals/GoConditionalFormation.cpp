// The branch blocks are taken from the last of the list to the first, assignments in a first
// sweep and returns in a second. A branch block ends in a conditional jump to its then block
// and a jump to its else block; the conditional takes the place of the conditional jump, and
// the arms left behind go when the control flow is cleaned up.
#include "compiler_core/optimizer/conditionals/GoConditionalFormation.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapterQMarkQuery.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

struct GoConditionalFormation::Branch {
  GoBasicBlock* block;
  GoJumpCvm* test;
  GoJumpCvm* closing;
  GoBasicBlock* onTrue;
  GoBasicBlock* onFalse;
};

namespace {


// The block a block with one successor goes on to: by its closing jump, or with `leaving` also
// by a leave, which a return's block closes with.
GoBasicBlock* OnlySuccessor(const GoBasicBlock* block, bool leaving) {
  const GoRootCvm* last = block->LastRoot();
  if (!last || (last->Kind() != go_jump && !(leaving && last->Kind() == go_leave))) return nullptr;
  return GoBasicBlock::Successors(block) == 1 ? GoSuccessorIterator::Begin(block, false).Current() : nullptr;
}

bool IsLoad(const GoExprCvm* node) { return node && node->Kind() == go_load; }

bool SameTree(const GoExprCvm* a, const GoExprCvm* b) { return a && b && a->Compare(b) == 0; }

GoIndExprCvm* StoreOf(GoRootCvm* statement) { return statement->Op1()->AsIndExpr(go_store); }

// The block's one statement of the kind among labels, jumps and debug markers.
GoRootCvm* SingleStatementOf(const GoBasicBlock& block, int32_t kind) {
  GoRootCvm* found = nullptr;
  for (GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root)) {
    const int32_t at = root->Kind();
    if (at == go_label || at == go_jump || at == go_sync) continue;
    if (at == go_leave && kind == go_return_value && root == block.LastRoot()) continue;
    if (at != kind || found || !root->Op1()) return nullptr;
    if (kind == go_root_expr && !root->Op1()->AsIndExpr(go_store)) return nullptr;
    found = root;
  }
  return found;
}

}  // namespace

GoConditionalFormation::GoConditionalFormation(GoFunction& function, GoTargetControlAdvanced& target)
    : function_(function), maker_(function.SimpleMaker()), target_(target) {}

bool GoConditionalFormation::RunToFixpoint(GoFunction& function, int32_t limit, bool* capped) {
  *capped = false;
  if (!function.TargetControl() || !function.ControlFlow()) return false;
  bool changed = false;
  for (int32_t round = 0; round < limit; ++round) {
    if (!GoConditionalFormation(function, *function.TargetControl()).Run()) return changed;
    changed = true;
  }
  *capped = true;
  return changed;
}

GoRootCvm* GoConditionalFormation::SingleStoreOf(const GoBasicBlock& block, bool* shared) {
  *shared = GoCountUses(&block, 2) != 1;
  return SingleStatementOf(block, go_root_expr);
}

GoRootCvm* GoConditionalFormation::SingleReturnOf(const GoBasicBlock& block) {
  return GoCountUses(&block, 2) == 1 ? SingleStatementOf(block, go_return_value) : nullptr;
}

bool GoConditionalFormation::IsSimpleAddress(const GoExprCvm* node) {
  if (!node) return false;
  if (const GoVarAddrCvm* address = node->AsVarAddr()) return address->Flag() == 1;
  return node->Kind() == go_addr_add && IsSimpleValue(node->Op1(), true) && node->Op2() && node->Op2()->AsConst();
}

bool GoConditionalFormation::IsSimpleValue(const GoExprCvm* node, bool nested) {
  // Operands are visited as a work list: a long chain of additions must not recurse.
  std::vector<std::pair<const GoExprCvm*, bool>> work{{node, nested}};
  while (!work.empty()) {
    auto [value, inner] = work.back();
    work.pop_back();
    if (!value) return false;
    switch (value->Kind()) {
      case go_const: break;
      case go_load:
        if (value->AsIndExpr(go_any_kind)->IsVolatileAccess() || !IsSimpleAddress(value->Op1())) return false;
        break;
      case go_negate: work.push_back({value->Op1(), true}); break;
      case go_add:
      case go_sub:
        work.push_back({value->Op1(), true});
        work.push_back({value->Op2(), true});
        break;
      case go_convert:
        // Of a simple value: a conversion is evaluated with what it converts.
        if (!value->Op1() || !value->Type() || PaIsPointer(value->Type()) || PaIsPointer(value->Op1()->Type()))
          return false;
        work.push_back({value->Op1(), true});
        break;
      case go_qmark: {
        // Both values too: the conditional made of it evaluates one of them where neither arm did.
        const GoExprCvm* compare = value->Op1();
        const GoExprCvm* pair = value->Op2();
        if (inner || !compare || !compare->Op1() || !pair) return false;
        work.push_back({compare->Op1(), true});
        work.push_back({compare->Op2(), true});
        work.push_back({pair->Op1(), true});
        work.push_back({pair->Op2(), true});
        break;
      }
      default: return false;
    }
  }
  return true;
}

GoQMarkCvm* GoConditionalFormation::MakeConditional(GoCmpCvm& compare, GoExprCvm* onTrue, GoExprCvm* onFalse,
                                                    bool copyTrue, bool copyFalse) {
  GoCvmAdapterQMarkQuery query(function_);
  // A compare reversed against a NaN is asked about in its plain sense, the values exchanged.
  const bool inverted = compare.Flag() != 0;
  if (inverted) {
    std::swap(onTrue, onFalse);
    std::swap(copyTrue, copyFalse);
    GoNegateCompare(compare);
  }
  int32_t kind = 0;
  if (!target_.WantsConditional(GoCvmAdapter(&compare), GoCvmAdapter(onTrue), GoCvmAdapter(onFalse), &kind, query)) {
    if (inverted) GoNegateCompare(compare);
    return nullptr;
  }
  GoExprCvm* first = copyTrue ? onTrue->Clone(maker_) : onTrue->Detach();
  GoExprCvm* second = copyFalse ? onFalse->Clone(maker_) : onFalse->Detach();
  GoExprCvm* pair = maker_.MakeBinaryTyped(go_alternatives, first->Type(), first, second);
  return maker_.MakeQMark(kind, compare.Detach(), pair);
}

void GoConditionalFormation::Number(GoQMarkCvm& conditional) {
  const GoExprCvm* compare = conditional.Op1();
  const GoExprCvm* pair = conditional.Op2();
  const PaType* type = conditional.Type();
  if (!type || !compare->Op1()->Type() || compare->Op1()->Type()->AsFloat()) return;
  std::array<uint32_t, 7> key = {static_cast<uint32_t>(compare->Kind()),
                                 compare->Op1()->Attributes(),
                                 compare->Op2() ? compare->Op2()->Attributes() : 0,
                                 pair->Op1()->Attributes(),
                                 pair->Op2()->Attributes(),
                                 static_cast<uint32_t>(conditional.Selector()),
                                 static_cast<uint32_t>(type->Size() * 2 + (type->IsSigned() ? 1 : 0))};
  for (size_t i = 1; i < 5; ++i)
    if (key[i] == 0) return;
  // c ? a : b and !c ? b : a are one value.
  if (key[0] == go_ne || key[0] == go_ge) {
    key[0] = key[0] == go_ne ? go_eq : go_lt;
    std::swap(key[3], key[4]);
  }
  auto [at, added] = numbers_.emplace(key, 0);
  if (added) at->second = function_.NextSequence();
  conditional.SetAttributes(at->second);
}

bool GoConditionalFormation::FormAssignment(const Branch& branch) {
  GoCmpCvm* compare = branch.test->Op1() ? branch.test->Op1()->AsCmp(go_any_kind) : nullptr;
  if (!compare) return false;
  GoBasicBlock* afterTrue = OnlySuccessor(branch.onTrue, false);
  GoBasicBlock* afterFalse = OnlySuccessor(branch.onFalse, false);
  const bool triangleThen = afterTrue == branch.onFalse;
  const bool triangleElse = afterFalse == branch.onTrue;
  GoQMarkCvm* made = nullptr;
  GoRootCvm* receiver = nullptr;
  GoBasicBlock* join = nullptr;
  GoRootCvm* leftOver = nullptr;
  if (triangleThen != triangleElse) {
    // x = c ? v : x, or x = c ? x : v.
    bool shared = false;
    GoRootCvm* statement = SingleStoreOf(triangleThen ? *branch.onTrue : *branch.onFalse, &shared);
    GoIndExprCvm* store = statement ? StoreOf(statement) : nullptr;
    GoExprCvm* value = store ? store->Op2() : nullptr;
    // The address is computed where the compare was: it may read, not change anything. The
    // store then runs on both paths, which a volatile object must not see.
    if (value && !store->IsVolatileAccess() && IsSimpleValue(value, false) && IsSimpleAddress(store->Op1())) {
      GoExprCvm* y = compare->Op1();
      GoExprCvm* z = compare->Op2();
      const GoExprCvm* address = store->Op1();
      GoCvmAdapterQMarkQuery query(function_);
      int32_t which = 0;
      const bool absolute =
          IsLoad(y) && SameTree(y->Op1(), address) &&
          (triangleThen
               ? query.IsAbsolute(GoCvmAdapter(compare), GoCvmAdapter(value), GoCvmAdapter(y), &which) && which == 2
               : query.IsAbsolute(GoCvmAdapter(compare), GoCvmAdapter(y), GoCvmAdapter(value), &which) && which == 1);
      GoExprCvm* kept = absolute ? y : nullptr;
      if (!kept && IsLoad(y) && IsLoad(z)) {
        if (SameTree(y->Op1(), address) && SameTree(z, value))
          kept = y;
        else if (SameTree(z->Op1(), address) && SameTree(y, value))
          kept = z;
        if (kept && GoClassifyMinMax(*compare, *kept, *value) == 0) kept = nullptr;
      }
      if (kept) {
        made = triangleThen ? MakeConditional(*compare, value, kept, shared, true)
                            : MakeConditional(*compare, kept, value, true, shared);
        if (made) receiver = shared ? maker_.MakeRootExpr(store->Clone(maker_)) : statement;
        join = triangleThen ? branch.onFalse : branch.onTrue;
      }
    }
  }
  if (!made) {
    bool sharedTrue = false;
    bool sharedFalse = false;
    GoRootCvm* first = SingleStoreOf(*branch.onTrue, &sharedTrue);
    GoRootCvm* second = SingleStoreOf(*branch.onFalse, &sharedFalse);
    if (!first || !second || !afterTrue || afterTrue != afterFalse) return false;
    GoIndExprCvm* storeTrue = StoreOf(first);
    GoIndExprCvm* storeFalse = StoreOf(second);
    if (!SameTree(storeTrue->Op1(), storeFalse->Op1()) || !IsSimpleAddress(storeTrue->Op1()) ||
        !IsSimpleValue(storeTrue->Op2(), false) || !IsSimpleValue(storeFalse->Op2(), false))
      return false;
    made = MakeConditional(*compare, storeTrue->Op2(), storeFalse->Op2(), sharedTrue, sharedFalse);
    if (!made) return false;
    if (!sharedTrue) {
      receiver = first;
      if (!sharedFalse) leftOver = second;
    } else if (!sharedFalse) {
      receiver = second;
    } else {
      receiver = maker_.MakeRootExpr(storeTrue->Clone(maker_));
    }
    join = afterTrue;
  }
  Number(*made);
  GoIndExprCvm* store = StoreOf(receiver);
  if (receiver->IsInserted()) receiver->Unlink();
  // A value the conditional copied is still the store's; one it cut has left a hole.
  if (store->Op2())
    delete store->Op2()->ReplaceWith(made);
  else
    made->PasteInto(store, 2);
  receiver->InsertBefore(branch.test);
  branch.test->Unlink();
  delete branch.test;
  branch.closing->SetTarget(join->Roots().First());
  if (leftOver) {
    leftOver->Unlink();
    delete leftOver;
  }
  return true;
}

bool GoConditionalFormation::FormReturn(const Branch& branch) {
  GoCmpCvm* compare = branch.test->Op1() ? branch.test->Op1()->AsCmp(go_any_kind) : nullptr;
  GoRootCvm* first = SingleReturnOf(*branch.onTrue);
  GoRootCvm* second = SingleReturnOf(*branch.onFalse);
  if (!compare || !first || !second) return false;
  GoBasicBlock* after = OnlySuccessor(branch.onTrue, true);
  if (!after || after != OnlySuccessor(branch.onFalse, true)) return false;
  if (!IsSimpleValue(first->Op1(), false) || !IsSimpleValue(second->Op1(), false)) return false;
  GoQMarkCvm* made = MakeConditional(*compare, first->Op1(), second->Op1(), false, false);
  if (!made) return false;
  Number(*made);
  made->PasteInto(first, 1);
  first->Unlink();
  first->InsertBefore(branch.test);
  branch.test->Unlink();
  delete branch.test;
  second->Unlink();
  delete second;
  return true;
}

bool GoConditionalFormation::Run() {
  std::vector<GoBasicBlock*> blocks;
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock()) blocks.push_back(block);
  bool changed = false;
  for (bool returns : {false, true})
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
      GoBasicBlock* block = *it;
      if (!block->Roots().First() || GoBasicBlock::Successors(block) != 2) continue;
      GoRootCvm* last = block->LastRoot();
      GoJumpCvm* closing = last->AsJump(go_jump);
      GoJumpCvm* test = closing && last != block->Roots().First() ? last->Prev()->AsJump(go_jump_if_true) : nullptr;
      if (!test || !test->Target() || !closing->Target()) continue;
      const Branch branch{block, test, closing, test->Target()->Block(), closing->Target()->Block()};
      if (branch.onTrue == block || branch.onFalse == block || branch.onTrue == branch.onFalse) continue;
      if (returns ? FormReturn(branch) : FormAssignment(branch)) changed = true;
    }
  if (changed) function_.MarkChangedAll();
  return changed;
}
