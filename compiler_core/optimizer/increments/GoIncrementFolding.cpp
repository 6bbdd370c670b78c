// Blocks from the dominator tree's leaves up; in each, the stepping statements from the last to
// the first. A fold moves the step into the access, so nothing between the step's old place and
// the access may read or write the variable: any statement that does, other than the one use
// the fold takes, ends the search.
#include "compiler_core/optimizer/increments/GoIncrementFolding.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

bool IsSearchedStatement(int32_t kind) {
  return kind == go_jump_if_false || kind == go_jump_if_true || kind == go_call_with_exit || kind == go_switch ||
         kind == go_return_value || kind == go_root_expr;
}


// A plain whole access of a variable the data flow numbers.
const GoVar* PlainVariable(const GoIndExprCvm& access) {
  const GoVar* variable = GoPlainWholeVariable(access);
  return variable && variable->Number() >= 0 ? variable : nullptr;
}

bool IsPlainLoadOf(const GoExprCvm* node, const GoVar& variable) {
  const GoIndExprCvm* load = node && node->Kind() == go_load ? const_cast<GoExprCvm*>(node)->AsIndExpr(go_load) : nullptr;
  return load && PlainVariable(*load) == &variable;
}

// The statement's store of a whole variable, when that is all the statement is.
GoIndExprCvm* PlainStore(GoRootCvm& statement) {
  GoExprCvm* expression = statement.Kind() == go_root_expr ? statement.Op1() : nullptr;
  GoIndExprCvm* store = expression && expression->Kind() == go_store ? expression->AsIndExpr(go_store) : nullptr;
  return store && store->Op2() && PlainVariable(*store) ? store : nullptr;
}

// V = x + k or x +addr k with k an integer constant: k, when it fits in 32 bits signed.
const GoConstCvm* StepConstant(const GoExprCvm* value) {
  if (!value || (value->Kind() != go_add && value->Kind() != go_addr_add) || !value->Op1()) return nullptr;
  const GoConstCvm* constant = value->Op2() ? value->Op2()->AsConst() : nullptr;
  if (!constant || !constant->IsInteger()) return nullptr;
  const int64_t step = constant->Value64();
  return step == static_cast<int32_t>(step) ? constant : nullptr;
}

// A use's offset: the constant its address addition adds.
int64_t OffsetOf(const GoIndExprCvm& use) {
  const GoExprCvm* parent = use.Parent() ? use.Parent()->AsExpr(go_any_kind) : nullptr;
  if (!parent || parent->Kind() != go_addr_add || parent->Op1() != &use) return 0;
  const GoConstCvm* constant = parent->Op2() ? parent->Op2()->AsConst() : nullptr;
  return constant && constant->IsInteger() ? constant->Value64() : 0;
}

// Whether a call or assembly in the statement may read v on its own: the fold takes the step
// at the use, which need not come where that reader sees it (a post-increment in an argument
// is taken before the callee runs).
bool ReadByCall(GoDataFlowImpl& flow, const GoRootCvm& statement, const GoVar& variable) {
  const uint32_t universe = flow.Universe();
  for (const GoExprCvm* node = statement.FirstLeaf(); node; node = node->PostOrderNext()) {
    const GoIndExprCvm* access =
        node->AsCall(go_any_kind) || node->Kind() == go_asm ? node->AsIndExpr(go_any_kind) : nullptr;
    if (!access) continue;
    SmallBitSet read(universe), write(universe);
    GoNodeAccesses(*access, flow, universe, read, write);
    if (read.Contains(static_cast<uint32_t>(variable.Number()))) return true;
  }
  return false;
}

bool InAssembly(const GoExprCvm& node) {
  for (const GoCvm* up = node.Parent(); up; up = up->AsExpr(go_any_kind) ? up->AsExpr(go_any_kind)->Parent() : nullptr)
    if (up->Kind() == go_asm || up->Kind() == go_asm_arg) return true;
  return false;
}

}  // namespace

GoIncrementFolding::GoIncrementFolding(GoFunction& function)
    : function_(function), dataFlow_(*function.DataFlow()), target_(*function.TargetControl()),
      maker_(function.SimpleMaker()), summaries_(function) {}

bool GoIncrementFolding::RunOnFunction(GoFunction& function) {
  if (function.Settings().Level() < go_level_medium) return false;
  const GoCtrlFlow* flow = function.ControlFlow();
  if (!flow || !flow->DominatorTree() || !function.TargetControl() || !function.DataFlow()) return false;
  GoIncrementFolding pass(function);
  return pass.Run();
}

bool GoIncrementFolding::Run() {
  if (!target_.WantsIncrementFolding()) return false;
  const std::vector<GoBasicBlock*> blocks = function_.ControlFlow()->DominatorTree()->PostOrderBlocks();
  for (GoBasicBlock* block : blocks) {
    summaries_.ComputeBlock(*block);
    CountLoadsOfLoads(*block);
  }
  for (GoBasicBlock* block : blocks) FoldBlock(*block);
  if (changed_) function_.MarkChanged();
  return changed_;
}

void GoIncrementFolding::CountLoadsOfLoads(const GoBasicBlock& block) {
  for (const GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root))
    for (const GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext())
      if (node->Kind() == go_load && node->Op1() && node->Op1()->Kind() == go_load && node->Attributes() != 0)
        ++loadOfLoads_[node->Attributes()];
}

void GoIncrementFolding::FoldBlock(GoBasicBlock& block) {
  excluded_.clear();
  candidates_.clear();
  for (GoRootCvm* root = block.LastRoot(); root; root = block.PrevRoot(root)) {
    GoIndExprCvm* store = PlainStore(*root);
    const GoAccessRecord* record = store ? summaries_.Record(*root) : nullptr;
    if (!record) continue;
    const uint32_t t = static_cast<uint32_t>(store->Variable()->Number());
    if (record->reads.Count() == 1 && record->reads.Contains(t) && !(record->flags & GoAccessRecord::kAliasedRead))
      TryStepping(block, *root, *store);
    else
      TryCopyAndStep(block, *root, *store);
  }
  for (const Candidate& candidate : candidates_) Rewrite(candidate);
}

bool GoIncrementFolding::Touches(const GoRootCvm& statement, const GoVar& variable, bool reads, bool writes) const {
  const GoAccessRecord* record = summaries_.Record(statement);
  if (!record) return false;
  const uint32_t number = static_cast<uint32_t>(variable.Number());
  return (reads && record->reads.Contains(number)) || (writes && record->writes.Contains(number));
}

GoIndExprCvm* GoIncrementFolding::FoldableUse(const GoRootCvm& statement, const GoVar& variable) const {
  if (!IsSearchedStatement(statement.Kind()) || Touches(statement, variable, false, true)) return nullptr;
  const GoIndExprCvm* load = GoSingleVariableLoad(dataFlow_, statement, variable);
  if (!load || !PlainVariable(*load) || excluded_.count(load) || InAssembly(*load) ||
      ReadByCall(dataFlow_, statement, variable))
    return nullptr;
  // Loads of one value number through one address would no longer be one value.
  const GoExprCvm* parent = load->Parent() ? load->Parent()->AsExpr(go_any_kind) : nullptr;
  if (parent && parent->Kind() == go_load && parent->Attributes() != 0) {
    const auto found = loadOfLoads_.find(parent->Attributes());
    if (found != loadOfLoads_.end() && found->second > 1) return nullptr;
  }
  return const_cast<GoIndExprCvm*>(load);
}

bool GoIncrementFolding::Allows(GoIndExprCvm& use, const GoIndExprCvm& stepped, int32_t op, int32_t step,
                                int32_t accumulated) {
  return target_.AllowsAutoModify(GoCvmAdapter(&use), reinterpret_cast<GoWord>(&stepped), op, step, accumulated);
}

void GoIncrementFolding::TryStepping(GoBasicBlock& block, GoRootCvm& statement, GoIndExprCvm& store) {
  const GoVar& variable = *store.Variable();
  PaType* type = variable.Type();
  if (!PaIsPointer(type) && !GoIsIntegerType(type)) return;
  const GoConstCvm* constant = StepConstant(store.Op2());
  if (!constant || !IsPlainLoadOf(store.Op2()->Op1(), variable)) return;
  Candidate candidate{&statement, nullptr, static_cast<int32_t>(constant->Value64()), kUpdateOfLaterUse, {}, constant};
  if (!FoldForward(block, candidate, variable)) FoldBackward(block, std::move(candidate), variable);
}

bool GoIncrementFolding::FoldForward(GoBasicBlock& block, Candidate& candidate, const GoVar& variable) {
  for (GoRootCvm* root = block.NextRoot(candidate.stepping); root; root = block.NextRoot(root)) {
    if (!Touches(*root, variable, true, true)) continue;
    GoIndExprCvm* use = FoldableUse(*root, variable);
    if (!use) return false;
    const int32_t op = GoKindToCvmOperator(PaIsPointer(use->Type()) ? go_addr_add_assign : go_add_assign);
    if (!Allows(*use, *use, op, candidate.step, 0)) return false;
    excluded_.insert(use);
    candidate.uses.push_back({use, root});
    candidates_.push_back(std::move(candidate));
    return true;
  }
  return false;
}

void GoIncrementFolding::FoldBackward(GoBasicBlock& block, Candidate candidate, const GoVar& variable) {
  candidate.form = kPostModifyOfEarlierUses;
  const GoBasicBlock* searched = &block;
  GoRootCvm* root = block.PrevRoot(candidate.stepping);
  while (searched) {
    for (; root && root->Kind() != go_label; root = searched->PrevRoot(root)) {
      if (!Touches(*root, variable, true, true)) continue;
      GoIndExprCvm* use = FoldableUse(*root, variable);
      if (!use) break;
      candidate.uses.insert(candidate.uses.begin(), {use, root});
    }
    if (root && root->Kind() != go_label) break;
    searched = OnlyPredecessor(*searched, variable);
    root = searched ? searched->LastRoot() : nullptr;
  }
  if (candidate.uses.empty()) return;
  // The offsets, with the step after the last use, must move by one amount each time.
  std::vector<int64_t> offsets;
  for (const Use& use : candidate.uses) offsets.push_back(OffsetOf(*use.load));
  offsets.push_back(candidate.step);
  for (size_t i = 2; i < offsets.size(); ++i)
    if (offsets[i] - offsets[i - 1] != offsets[1] - offsets[0]) return;
  std::vector<Use> kept;
  int64_t accumulated = 0;
  for (size_t i = 0; i < candidate.uses.size(); ++i) {
    const int64_t difference = offsets[i + 1] - offsets[i];
    if (difference == 0 && !kept.empty()) continue;
    GoIndExprCvm& load = *candidate.uses[i].load;
    const int32_t op = GoKindToCvmOperator(difference < 0 ? go_post_dec : go_post_inc);
    if (difference != static_cast<int32_t>(difference) || accumulated != static_cast<int32_t>(accumulated) ||
        !Allows(load, load, op, static_cast<int32_t>(difference), static_cast<int32_t>(accumulated)))
      break;
    accumulated += difference;
    kept.push_back(candidate.uses[i]);
  }
  if (accumulated != candidate.step) return;
  candidate.uses = std::move(kept);
  for (const Use& use : candidate.uses) excluded_.insert(use.load);
  candidates_.push_back(std::move(candidate));
}

// At the high level the uses may lie up a chain of blocks each entered from one block only,
// in its loop, where the variable is dead wherever else that block goes: there the step
// taken early changes nothing.
const GoBasicBlock* GoIncrementFolding::OnlyPredecessor(const GoBasicBlock& block, const GoVar& variable) const {
  if (function_.Settings().Level() < go_level_high || GoCountUses(&block, 2) != 1) return nullptr;
  const GoBasicBlock* above = GoPredecessorIterator::Begin(&block).Current();
  if (!above || above == &block || above->Loop() != block.Loop()) return nullptr;
  for (GoSuccessorIterator next = GoSuccessorIterator::Begin(above, false); next.Current(); next.Next())
    if (next.Current() != &block && !dataFlow_.IsDeadAtEntry(*next.Current(), variable)) return nullptr;
  return above;
}

// v = t; ...; t = v + k; ...; W(v) becomes ...; W(t++) when nothing else reads v.
void GoIncrementFolding::TryCopyAndStep(GoBasicBlock& block, GoRootCvm& statement, GoIndExprCvm& store) {
  const GoVar& stepped = *store.Variable();
  PaType* type = stepped.Type();
  if (!PaIsPointer(type) && !GoIsIntegerType(type)) return;
  const GoConstCvm* constant = StepConstant(store.Op2());
  GoExprCvm* added = store.Op2()->Op1();
  if (!constant || !added || added->Kind() != go_load) return;
  const GoIndExprCvm& copied = *added->AsIndExpr(go_load);
  const GoVar* copy = PlainVariable(copied);
  if (!copy || copy == &stepped || !GoSameType(copy->Type(), type) || excluded_.count(&copied)) return;
  // The copy: the nearest statement before that touches v or t.
  GoRootCvm* previous = block.PrevRoot(&statement);
  while (previous && previous->Kind() != go_label && !Touches(*previous, stepped, true, true) &&
         !Touches(*previous, *copy, true, true))
    previous = block.PrevRoot(previous);
  GoIndExprCvm* copyStore = previous ? PlainStore(*previous) : nullptr;
  if (!copyStore || copyStore->Variable() != copy || !IsPlainLoadOf(copyStore->Op2(), stepped)) return;
  const GoAccessRecord* copyRecord = summaries_.Record(*previous);
  if (!copyRecord || copyRecord->reads.Count() != 1 || excluded_.count(copyStore->Op2())) return;
  // The one reader of v after the step; nothing between touches t or writes v.
  GoRootCvm* reader = block.NextRoot(&statement);
  for (; reader; reader = block.NextRoot(reader)) {
    if (Touches(*reader, *copy, true, false)) break;
    if (Touches(*reader, stepped, true, true) || Touches(*reader, *copy, false, true)) return;
  }
  if (!reader || Touches(*reader, stepped, true, true)) return;
  GoIndExprCvm* use = FoldableUse(*reader, *copy);
  if (!use) return;
  // After the reader v is dead: written whole before any read, or dead at the block's end.
  GoRootCvm* after = block.NextRoot(reader);
  for (; after; after = block.NextRoot(after)) {
    if (Touches(*after, *copy, true, false)) return;
    const GoIndExprCvm* kill = PlainStore(*after);
    if (kill && kill->Variable() == copy) break;
  }
  if (!after && !dataFlow_.IsDeadAtExit(block, *copy)) return;
  const int32_t step = static_cast<int32_t>(constant->Value64());
  const int32_t op = GoKindToCvmOperator(step < 1 ? go_post_dec : go_post_inc);
  GoIndExprCvm& stepLoad = *copyStore->Op2()->AsIndExpr(go_load);
  if (!Allows(*use, stepLoad, op, step, 0)) return;
  excluded_.insert(use);
  excluded_.insert(&stepLoad);
  excluded_.insert(&copied);
  candidates_.push_back({&statement, previous, step, kCopyAndStep, {{use, reader}}, constant});
}

GoExprCvm* GoIncrementFolding::UpdateAccess(const Candidate& candidate, GoIndExprCvm& use) {
  PaType* type = use.Type()->Unqualified();
  const bool pointer = PaIsPointer(type);
  GoExprCvm* step = maker_.MakeConst(candidate.step, pointer ? candidate.stepConstant->Type() : use.Type());
  GoIndExprCvm* access = maker_.MakeAccessLike(pointer ? go_addr_add_assign : go_add_assign, type,
                                               use.Op1()->Detach(), step, &use);
  if (!access) GoInternalError("GoIncrementFolding", "newCvm must have a value");
  access->SetAttributes(0);
  return access;
}

GoExprCvm* GoIncrementFolding::PostModify(const Candidate& candidate, GoIndExprCvm& use, int32_t difference) {
  const int32_t kind = difference < 0 ? go_post_dec : go_post_inc;
  GoExprCvm* made = nullptr;
  if (candidate.form == kCopyAndStep) {
    // t in the place of v, read through a copy of the stepping statement's address.
    const GoIndExprCvm& store = *candidate.stepping->Op1()->AsIndExpr(go_store);
    PaType* type = store.Type()->Unqualified();
    GoExprCvm* address = store.Op1()->Clone(maker_);
    made = difference == 0 ? static_cast<GoExprCvm*>(maker_.MakeLoad(type, address, use.Associated()))
                           : maker_.MakeIncDec(kind, type, address, difference, use.Associated());
  } else if (difference != 0) {
    made = maker_.MakeIncDecLike(kind, use.Type()->Unqualified(), use.Op1()->Detach(), difference, &use);
  } else {
    return nullptr;
  }
  if (!made) GoInternalError("GoIncrementFolding", "newCvm must have a value");
  return made;
}

void GoIncrementFolding::Rewrite(const Candidate& candidate) {
  int64_t accumulated = 0;
  for (size_t i = 0; i < candidate.uses.size(); ++i) {
    GoIndExprCvm& use = *candidate.uses[i].load;
    const int64_t offset = candidate.form == kPostModifyOfEarlierUses ? OffsetOf(use) : 0;
    const int64_t next = i + 1 < candidate.uses.size() ? OffsetOf(*candidate.uses[i + 1].load) : candidate.step;
    const int32_t difference = static_cast<int32_t>(next - offset);
    GoExprCvm* made = candidate.form == kUpdateOfLaterUse ? UpdateAccess(candidate, use)
                                                           : PostModify(candidate, use, difference);
    GoExprCvm* node = &use;
    if (made) {
      delete use.ReplaceWith(made);
      node = made;
    }
    GoExprCvm* parent = node->Parent() ? node->Parent()->AsExpr(go_any_kind) : nullptr;
    GoConstCvm* constant = parent && parent->Kind() == go_addr_add && parent->Op1() == node && parent->Op2()
                               ? parent->Op2()->AsConst()
                               : nullptr;
    if (constant && constant->IsInteger() && accumulated != 0) {
      // The address addition counted from t's value before the fold; the node's value has
      // moved on by the steps applied so far.
      const int64_t rest = constant->Value64() - accumulated;
      if (rest == 0 && GoSameType(parent->Type(), node->Type())) {
        node->SetAttributes(parent->Attributes());
        delete parent->ReplaceWith(node->Detach());
      } else {
        delete constant->ReplaceWith(maker_.MakeConst(rest, constant->Type()));
        node->SetAttributes(0);
        parent->SetAttributes(0);
      }
    }
    accumulated += difference;
    // The statement now writes the variable too, which a later search must see.
    summaries_.ComputeRoot(*candidate.uses[i].statement);
  }
  candidate.stepping->Unlink();
  delete candidate.stepping;
  if (candidate.copy) {
    candidate.copy->Unlink();
    delete candidate.copy;
  }
  changed_ = true;
}
