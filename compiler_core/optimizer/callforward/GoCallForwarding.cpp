// The block walk goes up from its last statement: the statement under look (Later) keeps its
// summary while the calls stored just before it move in, and when one cannot, the statement
// before becomes Later and what the old one reads joins the live set.
//
// The call moved runs inside Later's evaluation, after whatever of Later is evaluated before
// it, so the tests ask both ways: nothing Later changes on the way may be touched by the call,
// and nothing the call touches may be read or changed by Later. Later's own final store runs
// last either way and counts for neither.
#include "compiler_core/optimizer/callforward/GoCallForwarding.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

// A call-jump's call would fall under the jump's landing; an assembly statement's operands
// are not an expression a call can stand in.
bool TakesCall(int32_t kind) {
  return kind == go_root_expr || kind == go_jump_if_true || kind == go_jump_if_false || kind == go_return_value ||
         kind == go_switch;
}

bool IsAggregate(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  return plain && (plain->AsStructure() || plain->AsUnion());
}

// Whether an operand of the node may go unevaluated.
bool EvaluatesConditionally(const GoCvm& node, const GoCvm& child) {
  return GoIsConditionalKind(node.Kind()) && (node.Kind() == go_alternatives || node.Op1() != &child);
}

bool Meets(const SmallBitSet& a, const SmallBitSet& b) { return !a.Disjoint(b); }

}  // namespace

GoCallForwarding::GoCallForwarding(GoFunction& function)
    : function_(function),
      flow_(*function.DataFlow()),
      target_(function.TargetControl()),
      levelClass_(function.Settings().Level()),
      anyMemory_(function.DataFlow()->Universe()) {}

bool GoCallForwarding::RunOnFunction(GoFunction& function) {
  const GoCtrlFlow* control = function.ControlFlow();
  if (!control || !control->DominatorTree() || !function.DataFlow()) return false;
  GoCallForwarding pass(function);
  bool changed = false;
  for (GoBasicBlock* block : control->DominatorTree()->PostOrderBlocks()) changed |= pass.ForwardInBlock(*block);
  if (changed) function.MarkChanged();
  return changed;
}

bool GoCallForwarding::IsCallStore(const GoRootCvm& statement) {
  const GoExprCvm* expression = statement.Op1();
  if (statement.Kind() != go_root_expr || !expression || expression->Kind() != go_store) return false;
  const GoIndExprCvm* store = const_cast<GoExprCvm*>(expression)->AsIndExpr(go_store);
  return !store->IsVolatileAccess() && store->Op2() && store->Op2()->AsCall(go_any_kind);
}

bool GoCallForwarding::ForwardInBlock(GoBasicBlock& block) {
  SmallBitSet live(anyMemory_ + 1);
  live.AssignComplement(flow_.DeadAtExit()[static_cast<size_t>(block.Number())], anyMemory_);
  GoRootCvm* later = block.LastRoot();
  while (later && later->Kind() == go_sync) later = block.PrevRoot(later);
  if (!later) return false;
  Summary a = Summarize(*later);
  bool changed = false;
  markers_.clear();
  for (;;) {
    GoRootCvm* earlier = block.PrevRoot(later);
    while (earlier && earlier->Kind() == go_sync) {
      markers_.push_back(earlier);
      earlier = block.PrevRoot(earlier);
    }
    if (!earlier || earlier->Kind() == go_label || earlier->Kind() == go_enter) return changed;
    Summary u = Summarize(*earlier);
    if (GoIndExprCvm* load = Qualifies(*earlier, u, *later, a, live)) {
      const bool thunk = earlier->Op1()->Op2()->Kind() == go_thunk_call;
      Forward(*earlier, *load);
      changed = true;
      if (thunk) return changed;
      a = Summarize(*later);
      continue;
    }
    if (a.variable) live.UnionWith(GoStorageOf(*a.variable));
    live.UnionWith(a.read);
    live.UnionWith(a.clobbered);
    live.UnionWith(a.updated);
    a = std::move(u);
    later = earlier;
    markers_.clear();
  }
}

GoCallForwarding::Summary GoCallForwarding::Summarize(const GoRootCvm& statement) const {
  const uint32_t size = anyMemory_ + 1;
  Summary summary{nullptr, SmallBitSet(size), SmallBitSet(size), SmallBitSet(size), SmallBitSet(size)};
  if (statement.Kind() == go_asm) {
    SmallBitSet read(size), write(size);
    uint8_t clobber = 0;
    flow_.CallEffect(nullptr, read, write, clobber);
    summary.clobbered.UnionWith(read);
    summary.clobbered.UnionWith(write);
    summary.clobbered.Insert(anyMemory_);
  }
  const GoExprCvm* top = statement.Op1();
  for (const GoExprCvm* node = statement.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (node->Kind() == go_stmt_expr) {
      summary.clobbered.Insert(anyMemory_);
      summary.updated.Insert(anyMemory_);
      continue;
    }
    const GoIndExprCvm* access = const_cast<GoExprCvm*>(node)->AsIndExpr(go_any_kind);
    if (access) AddAccess(*access, node == top && statement.Kind() == go_root_expr && node->Kind() == go_store, summary);
  }
  return summary;
}

void GoCallForwarding::AddAccess(const GoIndExprCvm& access, bool finalStore, Summary& summary) const {
  SmallBitSet read(anyMemory_ + 1), write(anyMemory_ + 1);
  GoNodeAccesses(access, flow_, anyMemory_, read, write);
  const int32_t kind = access.Kind();
  if (access.AsCall(go_any_kind) || kind == go_asm) {
    summary.clobbered.UnionWith(read);
    summary.clobbered.UnionWith(write);
    summary.clobbered.Insert(anyMemory_);
    return;
  }
  // A volatile object may change with anything the call does, wherever it lives, and its
  // accesses keep their order with the call's own: a call never moves past one. The final
  // store runs after the call either way.
  if (access.IsVolatileAccess() && !finalStore) summary.readAgain.Insert(anyMemory_);
  const GoVar* variable = access.Variable();
  if (!variable || variable->Number() < 0 || variable->IsIndirectMemory()) read.Insert(anyMemory_);
  if (kind == go_load || kind == go_dependent_load_paired) {
    summary.readAgain.UnionWith(SmallBitSet::Intersection(read, summary.read));
    if (access.IsVolatileAccess() || !access.IsWholeVariable()) summary.readAgain.UnionWith(read);
    summary.read.UnionWith(read);
    return;
  }
  if (kind == go_bit_load) {
    summary.clobbered.UnionWith(read);
    return;
  }
  if (finalStore) {
    summary.variable = GoPlainWholeVariable(access);
    return;
  }
  // Increments, updates, bit-field and nested stores: they change memory on the way.
  if (!variable || variable->Number() < 0 || variable->IsIndirectMemory() || access.IsVolatileAccess())
    write.Insert(anyMemory_);
  summary.updated.UnionWith(read);
  summary.updated.UnionWith(write);
}

GoIndExprCvm* GoCallForwarding::Qualifies(const GoRootCvm& earlier, const Summary& u, const GoRootCvm& later,
                                          const Summary& a, const SmallBitSet& live) const {
  if (!IsCallStore(earlier) || !TakesCall(later.Kind())) return nullptr;
  GoIndExprCvm* store = const_cast<GoRootCvm&>(earlier).Op1()->AsIndExpr(go_store);
  const GoVar* variable = GoPlainWholeVariable(*store);
  if (!variable || variable->Number() < 0 || variable->TestFlag() || variable->KindMark2()) return nullptr;
  if (!a.read.Contains(static_cast<uint32_t>(variable->Number()))) return nullptr;
  const SmallBitSet own = GoStorageOf(*variable);
  if (Meets(own, a.clobbered) || Meets(own, a.readAgain) || Meets(own, a.updated) || Meets(own, live)) return nullptr;
  if (Meets(a.updated, u.read) || Meets(a.updated, u.readAgain) || Meets(a.updated, u.clobbered) ||
      Meets(a.updated, u.updated))
    return nullptr;
  if (Meets(u.updated, a.read) || Meets(u.updated, a.readAgain) || Meets(u.updated, a.clobbered)) return nullptr;
  if (Meets(u.clobbered, a.read) || Meets(u.clobbered, a.readAgain)) return nullptr;
  const Use use = FindSingleUse(const_cast<GoRootCvm&>(later), *variable);
  if (!use.load || (!markers_.empty() && levelClass_ <= go_level_low)) return nullptr;
  GoExprCvm* call = store->Op2();
  if (IsAggregate(call->Type()) && (later.Kind() != go_return_value || use.load->Parent() != &later)) return nullptr;
  if (use.enclosing &&
      (!target_ || !target_->MayForwardCall(reinterpret_cast<GoWord>(use.enclosing), reinterpret_cast<GoWord>(call),
                                            use.links)))
    return nullptr;
  return GoSameType(call->Type(), use.load->Type()) ? use.load : nullptr;
}

void GoCallForwarding::Forward(GoRootCvm& earlier, GoIndExprCvm& load) {
  delete load.ReplaceWith(earlier.Op1()->Op2()->Detach());
  earlier.Unlink();
  delete &earlier;
  MergeSkippedSyncs(markers_);
  markers_.clear();
}

GoCallForwarding::Use GoCallForwarding::FindSingleUse(GoRootCvm& statement, const GoVar& variable) {
  if (!statement.Op1()) GoInternalError("GoCallForwarding::FindSingleUse", "result can't be zero");
  std::vector<const GoExprCvm*> calls;
  Use use;
  for (GoExprCvm* node = statement.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (node->Kind() == go_asm || node->Kind() == go_stmt_expr) return {};
    if (node->AsCall(go_any_kind)) calls.push_back(node);
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access || access->Variable() != &variable) continue;
    if (use.load || node->Kind() != go_load || !GoPlainWholeVariable(*access)) return {};
    use.load = access;
  }
  if (!use.load) return {};
  const GoCvm* child = use.load;
  for (GoCvm* up = use.load->Parent(); up && up != &statement; child = up, up = static_cast<GoExprCvm*>(up)->Parent()) {
    GoExprCvm* node = static_cast<GoExprCvm*>(up);
    // A call that might not run, or run at another time, is not the call that was stored.
    if (EvaluatesConditionally(*node, *child)) return {};
    if (GoCallCvm* call = node->AsCall(go_any_kind)) {
      if (!use.enclosing) use.enclosing = call;
      calls.erase(std::remove(calls.begin(), calls.end(), node), calls.end());
    } else if (node->Kind() == go_arg && !use.enclosing) {
      ++use.links;
    }
  }
  return calls.empty() ? use : Use{};
}
