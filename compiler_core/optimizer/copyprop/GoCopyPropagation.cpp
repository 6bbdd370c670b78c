/*
 * Replaces loads of a copied variable by the value that was stored into it. A scan over the
 * dominator tree records eligible stores as candidates and attaches to each the loads its
 * definition reaches; one unfit load or a merge drops the candidate. Only after the scan does
 * RunIteration change the trees, taking the surviving candidates in the order they were found and
 * cloning the stored value over each use. The scan and the rewriting share the candidate map and
 * the order queue, whose entries point into the statement trees, so nodes deleted on the way have
 * to be tracked.
 */
#include "compiler_core/optimizer/copyprop/GoCopyPropagation.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <set>

namespace {

// Function flag 28: address computations are propagated too.
constexpr int32_t kAddressFlag = 28;

// Takes null and answers null for another kind. The const is cast away because the loads recorded
// by the scan are replaced later.
GoIndExprCvm* AsAccess(const GoExprCvm* node, int32_t kind) {
  return node && node->Kind() == kind ? const_cast<GoExprCvm*>(node)->AsIndExpr(kind) : nullptr;
}

// A whole, non-volatile store to a variable at the top of an expression statement.
const GoIndExprCvm* CopyStore(const GoRootCvm& root) {
  if (root.Kind() != go_root_expr) return nullptr;
  const GoIndExprCvm* store = AsAccess(root.Op1(), go_store);
  // A partial store leaves some of the old value in place, so its operand would not stand for the
  // whole variable.
  if (!store || !store->Variable() || !store->IsWholeVariable() || store->IsVolatileAccess()) return nullptr;
  return store;
}

// The declared type wins over the current one. With neither known the size is 0, which matches no
// store of a real size.
uint64_t DeclaredSize(const GoVar& variable) {
  PaType* type = variable.DeclaredType() ? variable.DeclaredType() : variable.Type();
  return type ? type->Size() : 0;
}

bool IsScalar(PaType* type) { return type && type->Unqualified()->AsScalar(); }

}  // namespace

// Matches q = p; x = *q; q = q + 4: one use sits under an access, the other in an addition of a
// constant stored back to q itself. Each role can be filled once, so two accesses or two
// increments answer false.
bool GoCopyCandidate::IsIncrementPair() const {
  if (uses.size() != 2) return false;
  bool access = false, increment = false;
  for (const GoIndExprCvm* use : uses) {
    GoCvm* parent = use->Parent();
    const GoExprCvm* expr = parent ? parent->AsExpr(go_any_kind) : nullptr;
    if (expr && expr->AsIndExpr(go_any_kind) && !access) {
      access = true;
      continue;
    }
    const bool addition = expr && (expr->Kind() == go_add || expr->Kind() == go_addr_add) && expr->Op2() &&
                          expr->Op2()->AsConst();
    const GoIndExprCvm* store = addition ? AsAccess(expr->Parent() ? expr->Parent()->AsExpr(go_any_kind) : nullptr,
                                                     go_store)
                                         : nullptr;
    if (store && store->IsWholeVariable() && store->Variable() == use->Variable() && !increment) {
      increment = true;
      continue;
    }
    return false;
  }
  return access && increment;
}

// The map and the queue are held by reference and must outlive the scan.
GoCopyPropagationScan::GoCopyPropagationScan(GoFunction& function, std::map<GoCopyKey, GoCopyCandidate>& candidates,
                                             std::deque<GoCopyKey>& order)
    : GoReachingDef(*function.DataFlow(), function.DataFlow()->Universe(), false), candidates_(candidates),
      order_(order), addresses_(function.Settings().IsEnabled(kAddressFlag)),
      high_(function.Settings().Level() >= go_level_high) {}

GoCopyKey GoCopyPropagationScan::KeyOf(const GoVar& variable, const GoRootCvm* definition) const {
  // The serial keeps several copies into one variable apart: variable 3 assigned by statements 12
  // and 20 gives {3, 12} and {3, 20}. Zero stands for no definition.
  return {variable.Number(), definition ? static_cast<uint32_t>(definition->CreationNumber()) : 0};
}

void GoCopyPropagationScan::Visit(const GoRootCvm& root) {
  if (const GoPhiCvm* merge = const_cast<GoRootCvm&>(root).AsPhi()) {
    // A copy that flows into a merge stays a copy (merges are made only where the variable is
    // still read).
    GoVar* variable = merge->Variable();
    if (variable) candidates_.erase(KeyOf(*variable, LastFullDefinition(*variable)));
    return;
  }
  // One statement can play both parts: c = b opens a candidate for c, and its load of b is a use
  // of an earlier b = a.
  if (const GoIndExprCvm* store = CopyStore(root)) Candidate(root, *store);
  Uses(root);
}

const GoIndExprCvm* GoCopyPropagationScan::MatchAddressComputation(const GoExprCvm* value) {
  const GoExprCvm* sum = value ? value->StripNoOps() : nullptr;
  if (!sum || sum->Kind() != go_addr_add || !sum->Op1() || !sum->Op2()) return nullptr;
  const GoExprCvm* base = sum->Op1()->StripNoOps();
  if (!base || base->Kind() != go_var_addr) return nullptr;
  const GoExprCvm* index = sum->Op2();
  // One conversion around the index is looked through, so the address of t plus a converted load
  // of i yields the load of i.
  if (index->Kind() == go_convert) index = index->Op1();
  return AsAccess(index, go_load);
}

void GoCopyPropagationScan::Candidate(const GoRootCvm& root, const GoIndExprCvm& store) {
  GoVar* destination = store.Variable();
  const GoExprCvm* value = store.Op2() ? store.Op2()->StripNoOps() : nullptr;
  GoVar* source = nullptr;
  if (const GoIndExprCvm* load = AsAccess(value, go_load)) {
    source = load->Variable();
    if (!source || !load->IsWholeVariable() || load->IsVolatileAccess()) return;
    // A temporary is copied into a named variable's uses only at the high level; the address form
    // below refuses this at every level.
    if (source->IsTemporary() && !destination->IsTemporary() && !high_) return;
    if (!source->IsLocal()) return;
  } else if (const GoIndExprCvm* index = addresses_ ? MatchAddressComputation(value) : nullptr) {
    // A variable's address stays the same, so the index is the part whose definition has to be
    // followed.
    source = index->Variable();
    if (!source || index->IsVolatileAccess()) return;
    if (source->IsTemporary() && !destination->IsTemporary()) return;
  } else {
    return;
  }
  if (!destination->IsLocal() || (destination->AsReal() && !source->AsReal())) return;
  if (DeclaredSize(*destination) != store.Type()->Size()) return;
  const GoCopyKey key = KeyOf(*destination, &root);
  GoCopyCandidate candidate;
  candidate.sourceVariable = source;
  // This is the snapshot that later uses are checked against. If a was defined by statement 5 when
  // b = a ran and statement 9 assigns it again, a load of b after that sees 9 instead of 5 and
  // drops the candidate.
  candidate.sourceDefinition = LastFullDefinition(*source);
  candidate.root = &root;
  // The key is queued only when newly inserted, so it is handled once, in scan order rather than
  // in the map's key order.
  if (candidates_.emplace(key, std::move(candidate)).second) order_.push_back(key);
}

void GoCopyPropagationScan::Uses(const GoRootCvm& root) {
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    GoIndExprCvm* load = AsAccess(node, go_load);
    GoVar* variable = load ? load->Variable() : nullptr;
    const GoRootCvm* definition = variable ? LastFullDefinition(*variable) : nullptr;
    if (!definition) continue;
    auto found = candidates_.find(KeyOf(*variable, definition));
    if (found == candidates_.end()) continue;
    GoCopyCandidate& candidate = found->second;
    const GoIndExprCvm* store = CopyStore(*definition);
    // The source need not be live here: a merge of it where it is dead changes it too.
    const bool unchanged = LastFullDefinition(*candidate.sourceVariable) == candidate.sourceDefinition &&
                           !LatestClobber(*variable) && !LatestClobber(*candidate.sourceVariable) &&
                           !DeadMergeSince(*candidate.sourceVariable, candidate.sourceDefinition);
    // The load must lie inside the variable: with 8 declared bytes, an 8-byte load at offset 0
    // fits, while at offset 4 it would end at 12 and fails.
    const bool fits = store && GoSameType(load->Type(), store->Type()) &&
                      IsScalar(load->Type()) == IsScalar(store->Type()) &&
                      load->Type()->Size() + static_cast<uint64_t>(static_cast<int64_t>(load->Offset())) <=
                          DeclaredSize(*variable);
    // All or nothing: a single unfit load discards the candidate along with the uses gathered
    // before it.
    if (unchanged && fits && !load->IsVolatileAccess() && !variable->KindMark2())
      candidate.uses.push_back(load);
    else
      candidates_.erase(found);
  }
}

bool GoCopyPropagation::RunIteration(GoFunction& function) {
  GoCtrlFlow* flow = function.ControlFlow();
  if (!flow || !flow->DominatorTree() || !function.DataFlow()) return false;
  std::map<GoCopyKey, GoCopyCandidate> candidates;
  std::deque<GoCopyKey> order;
  GoCopyPropagationScan scan(function, candidates, order);
  scan.Scan(flow->DominatorTree());
  GoSimpleMaker& maker = function.SimpleMaker();
  // Set when a chain is shortened. For b = a; c = b; d = c, handling b turns the second copy into
  // c = a and erases the record of c, which still names b as its source; d can take a only in a
  // next iteration.
  bool cut = false;
  // The nodes deleted so far: a use inside a replaced one went with it. Membership only.
  std::set<const GoCvm*> gone;
  for (const GoCopyKey& key : order) {
    // Looked up afresh because the scan or an earlier turn of this loop may have erased the entry.
    auto found = candidates.find(key);
    if (found == candidates.end() || found->second.uses.empty() || found->second.IsIncrementPair()) continue;
    const GoCopyCandidate& candidate = found->second;
    const GoExprCvm* value = candidate.root->Op1()->Op2();
    bool replaced = false;
    for (GoIndExprCvm* use : candidate.uses) {
      if (gone.count(use)) continue;
      // A use that is the value of another copy makes that copy's record stale.
      const GoExprCvm* parent = use->Parent() ? use->Parent()->AsExpr(go_any_kind) : nullptr;
      const GoIndExprCvm* store = AsAccess(parent, go_store);
      if (store && store->IsWholeVariable() && store->Variable() && parent->Parent() &&
          candidates.erase(GoCopyKey{store->Variable()->Number(),
                                     static_cast<uint32_t>(parent->Parent()->RootCvm()->CreationNumber())}))
        cut = true;
      // Each use gets its own clone, since the original value remains part of the copy statement.
      GoExprCvm* copy = value->Clone(maker);
      use->ReplaceWith(copy);
      // The nodes are noted before the delete, as the walk reads the subtree about to be freed.
      for (const GoExprCvm* node = use->FirstLeaf(); node; node = node->PostOrderNext()) gone.insert(node);
      delete use;
      replaced = true;
    }
    if (replaced) function.MarkChanged();
  }
  // This does not tell whether anything was replaced: a lone copy propagated without a chain marks
  // the function changed and still answers false.
  return cut;
}
