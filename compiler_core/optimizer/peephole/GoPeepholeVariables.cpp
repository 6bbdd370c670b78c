// The variables the peephole pass follows at the high level class: automatic integer variables,
// and statics that this function alone uses, that only whole, plain loads and stores reach (the
// walk itself finds every other use of their address, so their use flags are not asked). The
// bits every store may give such a variable are joined over all its stores, and for a static
// its start value (iterated downwards from "anything" until they settle, each step a sound
// answer); its loads take them; and a variable whose values all fit a narrower unsigned type
// is declared in it, or for a static accessed in it, its accesses rewritten to match.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"
#include "compiler_core/optimizer/peephole/GoPeepholeScan.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoInitializerExplorer.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A plain whole access of the variable its address names, in the variable's own type.
bool IsPlainAccessOf(const GoExprCvm* access, const GoVar* variable) {
  if (access->Kind() != go_load && access->Kind() != go_store) return false;
  const GoIndExprCvm* indirect = access->AsIndExpr(go_any_kind);
  return indirect->Variable() == variable && indirect->IsWholeVariable() && !indirect->IsVolatileAccess() &&
         GoSameType(access->Type(), variable->Type());
}

// Every node of the function's statement trees, in block and statement order; false when a
// tree holds statements of its own, which the walk does not see.
template <class Visit>
bool ForEachNodeOf(GoFunction& function, Visit visit) {
  std::vector<GoExprCvm*> work;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (root->Kind() == go_phi) return false;
      if (root->Op2()) work.push_back(root->Op2());
      if (root->Op1()) work.push_back(root->Op1());
      while (!work.empty()) {
        GoExprCvm* node = work.back();
        work.pop_back();
        if (node->Kind() == go_stmt_expr) return false;
        visit(node);
        if (node->Op2()) work.push_back(node->Op2());
        if (node->Op1()) work.push_back(node->Op1());
      }
    }
  return true;
}

// The bits a static that only this function uses starts with: zeros without an initializer;
// false when it is no such static or the initializer lookup cannot read the value.
bool StartOfOwnStatic(const GoVar& variable, GoMakerBase& maker, uint64_t* bits) {
  PaSymbol* symbol = variable.Symbol();
  PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  if (!data || !GoFunctionEffectsTable::Instance().IsLocalStatic(symbol)) return false;
  *bits = 0;
  if (!data->HasInitializer() || !data->Initializer()) return true;
  // The initializer's pieces carry the plain type, without the object's memory or qualifiers.
  GoInitializerExplorer explorer(0, variable.Type()->Unqualified(), maker);
  data->Initializer()->TraverseBasicTypes(explorer);
  const std::unique_ptr<GoExprCvm> value(explorer.Result());
  if (!value || !value->AsConst()) return false;
  *bits = static_cast<uint64_t>(value->AsConst()->Value64()) & GoBitWidthMask(GoPeepholeBits(variable.Type()));
  return true;
}

}  // namespace

bool GoPeepholeImpl::CollectTrackedVariables() {
  const std::vector<GoVar*>& parameters = function_.Parameters();
  std::vector<const GoVar*> rejected;
  auto track = [&](GoVar* variable) -> Tracked* {
    if (std::find(rejected.begin(), rejected.end(), variable) != rejected.end()) return nullptr;
    if (const auto found = trackedIndex_.find(variable); found != trackedIndex_.end()) return &tracked_[found->second];
    PaType* type = variable->Type();
    uint64_t start = 0;
    if (!variable->AsReal() || !GoPeepholeIsInteger(type) || GoPeepholeBits(type) > 32 || type->IsVolatile() ||
        std::find(parameters.begin(), parameters.end(), variable) != parameters.end() ||
        (!variable->IsLocal() && !StartOfOwnStatic(*variable, maker_, &start))) {
      rejected.push_back(variable);
      return nullptr;
    }
    trackedIndex_.emplace(variable, tracked_.size());
    tracked_.push_back({variable, {}, {}, {}, false, false, !variable->IsLocal(), start});
    return &tracked_.back();
  };
  const bool complete = ForEachNodeOf(function_, [&](GoExprCvm* node) {
    GoVarAddrCvm* address = node->AsVarAddr();
    if (!address || !address->Variable()) return;
    GoVar* variable = address->Variable();
    Tracked* entry = track(variable);
    if (!entry) return;
    GoCvm* parent = address->Parent();
    GoExprCvm* access = parent ? parent->AsExpr(go_any_kind) : nullptr;
    // A static reached through its cluster's base lies in another object's memory.
    if (!access || access->Op1() != address || !IsPlainAccessOf(access, variable) ||
        (entry->isStatic && address->ParentVar())) {
      // Reached some other way: no longer followed.
      rejected.push_back(variable);
      entry->rejected = true;
      return;
    }
    (access->Kind() == go_store ? entry->stores : entry->loads).push_back(access->AsIndExpr(go_any_kind));
  });
  if (!complete) tracked_.clear();
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                [](const Tracked& t) { return t.rejected || t.stores.empty(); }),
                 tracked_.end());
  trackedIndex_.clear();
  for (size_t i = 0; i < tracked_.size(); ++i) trackedIndex_.emplace(tracked_[i].variable, i);
  return !tracked_.empty();
}

const GoPeepholeInfo* GoPeepholeImpl::VariableFactsOf(const GoExprCvm* load) const {
  if (load->Kind() != go_load) return nullptr;
  const GoIndExprCvm* access = load->AsIndExpr(go_load);
  const auto found = trackedIndex_.find(access->Variable());
  if (found == trackedIndex_.end() || !IsPlainAccessOf(load, access->Variable())) return nullptr;
  if (const auto flow = loadFacts_.find(load->CreationNumber()); flow != loadFacts_.end()) return &flow->second;
  const Tracked& entry = tracked_[found->second];
  return entry.settled ? &entry.facts : nullptr;
}

void GoPeepholeImpl::ComputeVariableFacts() {
  std::vector<GoExprCvm*> order;
  bool changed = true;
  for (int sweep = 0; changed && sweep < kSweepBudget; ++sweep) {
    changed = false;
    for (Tracked& entry : tracked_) {
      GoPeepholeInfo joined;
      joined.known = GoBitWidthMask(GoPeepholeBits(entry.variable->Type()));
      joined.possible = 0;
      if (entry.isStatic) {
        joined.known &= entry.start;
        joined.possible |= entry.start;
      }
      for (GoIndExprCvm* store : entry.stores) {
        // The stored value bottom-up, its loads with what is known of their variables so far.
        info_.clear();
        order.clear();
        std::vector<GoExprCvm*> work{store->Op2()};
        while (!work.empty()) {
          GoExprCvm* node = work.back();
          work.pop_back();
          order.push_back(node);
          if (node->Op1()) work.push_back(node->Op1());
          if (node->Op2()) work.push_back(node->Op2());
        }
        for (auto node = order.rbegin(); node != order.rend(); ++node) Analyse(*node, FullDemand((*node)->Type()));
        const GoPeepholeInfo* value = InfoOf(store->Op2());
        joined.known &= value->known;
        joined.possible |= value->possible;
        if (scan_) storeFacts_[store] = *value;
      }
      joined.known &= joined.possible;
      if (entry.settled && joined.known == entry.facts.known && joined.possible == entry.facts.possible) continue;
      entry.facts = joined;
      entry.settled = true;
      changed = true;
    }
    if (scan_ && PropagateDefinitions()) changed = true;
  }
  // Each sweep's facts are sound, settled or not: the last ones stand.
  factsCapped_ = changed;
  info_.clear();
  scan_.reset();
  storeFacts_.clear();
}

void GoPeepholeImpl::NarrowVariables() {
  for (Tracked& entry : tracked_) {
    GoVar* variable = entry.variable;
    PaType* wide = variable->Type();
    PaType* narrow = GoPeepholeNarrowUnsigned(wide, entry.facts.possible);
    if (!narrow || !AllowsNarrowing(entry.stores.front(), narrow)) continue;
    // Every access of the variable moves to the narrow type; the values it held all fit there.
    // A static's data object keeps its size: its accesses reach the bytes that hold the value,
    // the last ones on a big-endian target.
    const int32_t offset =
        entry.isStatic && !target_types.little_endian ? static_cast<int32_t>(wide->Size() - narrow->Size()) : 0;
    auto narrowAddress = [&](GoIndExprCvm* access) -> GoExprCvm* {
      GoVarAddrCvm* address = access->Op1()->AsVarAddr();
      PaType* pointed = address->Type()->PointedToType();
      PaType* target = pointed->HasMemoryAttribute() ? narrow->WithMemoryAttribute(pointed->MemoryAttribute()) : narrow;
      if (!entry.isStatic || offset == 0)
        return new GoVarAddrCvm(target->PointerToAsIs(), address->Variable(), address->ParentVar(), address->Symbol(),
                                address->Offset(), address->Flag());
      PaType* pointer = target->PointerToAsIs();
      return maker_.MakeBinary59Typed(pointer, address->Clone(maker_),
                                      maker_.MakeConst(offset, pointer->PointerIndexType()));
    };
    // The access of a static in fewer bytes than its own is a part of it.
    auto placed = [&](GoIndExprCvm* access) {
      if (entry.isStatic) access->SetVariableAndOffset(variable, offset);
      return access;
    };
    for (GoIndExprCvm* store : entry.stores) {
      GoExprCvm* value = maker_.MakeUnary(store->Op2()->Detach(), narrow, 1);
      GoExprCvm* narrowed = placed(maker_.CloneStore(narrow, narrowAddress(store), value, store));
      const bool valueUsed = store->Parent() && !store->Parent()->AsRoot(go_any_kind);
      Replace(store, valueUsed ? maker_.MakeUnary(narrowed, store->Type(), 1) : narrowed);
    }
    // The widened value takes the type object its consumer saw: the chain and operator rules
    // compare operand types by identity, and the variable's own type may be another object of
    // the same integer type.
    for (GoIndExprCvm* load : entry.loads)
      Replace(load, maker_.MakeUnary(placed(maker_.CloneLoad(narrow, narrowAddress(load), load)), load->Type(), 1));
    if (!entry.isStatic) variable->AsReal()->SetType(narrow);
    NoteChange();
  }
}
