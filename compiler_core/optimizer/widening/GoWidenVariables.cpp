/*
 * Decides for each narrow local integer whether keeping it in 4 bytes saves conversions, and
 * rewrites the function where it does. Building a WideningInfo scans the function once, linking
 * loads to the definitions that reach them and sorting them by how their value is used; uses seen
 * through phis are then passed back to the stores that feed them. Widen weighs the costs variable
 * by variable from those tables and rewrites the winners. Definitions and uses are known by index,
 * with 0 standing for no definition, meaning the value the variable has at entry. The tables hold
 * plain node pointers, so replaced nodes are deleted only after the last rewrite.
 */
#include "compiler_core/optimizer/widening/GoWidenVariables.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

constexpr uint64_t kWideSize = 4;
// Each loop level weighs eight times the one around it, up to this depth.
constexpr uint32_t kDeepestWeight = 8;

uint64_t SizeOf(const PaType* type) { return type ? const_cast<PaType*>(type)->Size() : 0; }

bool IsInteger(const PaType* type) { return type && const_cast<PaType*>(type)->AsInteger(); }

// The store or value-less volatile use that a definition of the variable is, when it is whole.
GoIndExprCvm* WholeDefinition(const GoRootCvm& root, const GoVar& variable) {
  GoExprCvm* expression = const_cast<GoRootCvm&>(root).Op1();
  if (!expression || (expression->Kind() != go_store && expression->Kind() != go_volatile_use)) return nullptr;
  GoIndExprCvm* access = expression->AsIndExpr(go_any_kind);
  return access && access->Variable() == &variable && access->IsWholeVariable() ? access : nullptr;
}

}  // namespace

template <typename Node>
uint32_t WideningInfo::IndexTable<Node>::Index(Node* node) {
  // The number is taken from nodes.size() before the push, so numbers and positions in `nodes`
  // agree. The first real node gets 1, a known node gets its old number back, and null gives 0
  // because both containers start with that entry.
  auto [found, added] = numbers.emplace(node, static_cast<uint32_t>(nodes.size()));
  if (added) nodes.push_back(node);
  return found->second;
}

WideningInfo::WideningInfo(GoFunction& function)
    : GoReachingDef(*function.DataFlow(), static_cast<uint32_t>(function.VarTab().LiveCount()), false),
      function_(function) {
  // The scan has to finish first, since propagation needs the complete set of phi inputs and of
  // uses per definition. Neither the control flow nor the data flow is checked here;
  // GoWidenVariables does that before making the object.
  Scan(function.ControlFlow()->DominatorTree());
  PropagateThroughPhis();
}

bool WideningInfo::IsCandidate(const GoVar* variable) const {
  if (!variable || !variable->AsReal() || !variable->IsLocal() || variable->TestFlag()) return false;
  const PaType* type = variable->DeclaredType();
  // Leaves integers of 1 to 3 bytes; a missing type has size 0 and is refused too.
  if (!IsInteger(type) || SizeOf(type) >= kWideSize || SizeOf(type) == 0) return false;
  // A parameter arrives at the width of its declaration.
  PaSymbol* symbol = variable->Symbol();
  if (symbol && symbol->AsDataSymbol() && symbol->AsDataSymbol()->IsParameter()) return false;
  PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  return !data || !data->HasVariableMark();
}

void WideningInfo::Visit(const GoRootCvm& root) {
  GoRootCvm& node = const_cast<GoRootCvm&>(root);
  if (const GoPhiCvm* phi = node.AsPhi()) {
    GoVar* variable = phi->Variable();
    if (!IsCandidate(variable)) return;
    const uint32_t p = definitions_.Index(&root);
    phisOf_[variable->Number()].Add(p);
    const GoRootCvm* reaching = ReachingDefinition(*variable);
    // The value reaching the phi comes from something other than a phi or a whole store or
    // volatile use, so there is no single value to convert and the variable is given up.
    if (reaching && !const_cast<GoRootCvm*>(reaching)->AsPhi() && !WholeDefinition(*reaching, *variable))
      excluded_.insert(variable->Number());
    // A phi reached by itself adds no input. Otherwise the reaching definition is recorded, as 0
    // when there is none, and it leaves openPhis_: if it is a phi, propagation gets to it through
    // this one and need not start there.
    if (reaching != &root) {
      const uint32_t d = definitions_.Index(reaching);
      phiInputs_[p].Add(d);
      openPhis_.Add(p);
      openPhis_.Remove(d);
    }
    return;
  }
  GoExprCvm* expression = node.Op1();
  if (!expression) return;
  if (SizeOf(expression->Type()) > 0)
    ScanExpression(expression, SizeOf(expression->Type()), true);
  else if (GoIsCallKind(expression->Kind()))
    ScanExpression(expression, 0, true);
}

// Walks the tree with an explicit stack, carrying two facts down to each load: `width`, how many
// bytes of the value matter above it, and `direct`, whether no conversion lies between the load
// and the top. For `i = (int)n + 1` with a 2-byte n, the store and the add pass down 4 and true,
// the conversion clears `direct`, and n is recorded with width 4 as a widened use.
void WideningInfo::ScanExpression(GoExprCvm* top, uint64_t topWidth, bool topDirect) {
  struct Item {
    GoExprCvm* node;
    uint64_t width;
    bool direct;
  };
  std::vector<Item> work{{top, topWidth, topDirect}};
  while (!work.empty()) {
    auto [node, width, direct] = work.back();
    work.pop_back();
    if (!node) continue;
    GoIndExprCvm* load = node->Kind() == go_load ? node->AsIndExpr(go_load) : nullptr;
    if (load && IsCandidate(load->Variable())) {
      RecordLoad(*load, width, direct);
      // The load's address is still walked, so that variables used to compute it are seen as well.
      work.push_back({load->Op1(), SizeOf(load->Op1()->Type()), false});
      continue;
    }
    // The address of a variable taken other than for its own load or store lets it be
    // reached where the scan does not see.
    if (GoVarAddrCvm* address = node->AsVarAddr()) {
      const GoIndExprCvm* access = address->Parent() ? address->Parent()->AsIndExpr(go_any_kind) : nullptr;
      if (IsCandidate(address->Variable()) && (!access || access->Op1() != address))
        excluded_.insert(address->Variable()->Number());
      continue;
    }
    if (GoIsCallKind(node->Kind())) {
      // The arguments first, so that the callee is walked first.
      if (node->Op2()) work.push_back({node->Op2(), SizeOf(node->Op2()->Type()), true});
      if (node->Op1()) work.push_back({node->Op1(), SizeOf(node->Op1()->Type()), true});
      continue;
    }
    switch (node->Kind()) {
      case go_negate:
      case go_complement:
      case go_add:
      case go_mul:
      case go_shl:
      case go_and:
      case go_or:
      case go_xor:
        // Only the same low bytes of the operands reach the result.
        if (!IsInteger(node->Type())) width = std::max(width, SizeOf(node->Type()));
        break;
      case go_convert:
        direct = false;
        // A narrowing conversion lets only its low bytes through: in `(short)((int)n + 1)` the
        // width drops to 2 at the outer conversion and stays 2 down to n, which is then not a
        // widened use.
        if (node->Op1() && SizeOf(node->Op1()->Type()) > SizeOf(node->Type())) width = SizeOf(node->Type());
        break;
      // For the remaining operators, high bytes of an operand may affect the result, so at least
      // the full size of the node's type counts.
      default: width = std::max(width, SizeOf(node->Type())); break;
    }
    if (node->Op2()) work.push_back({node->Op2(), width, direct});
    if (node->Op1()) work.push_back({node->Op1(), width, direct});
  }
}

// Files one load under the definition that reaches it. A load is put in widenedUses_ or
// directUses_ or neither, but not in both, and a partial, volatile or structure access rules the
// whole variable out.
void WideningInfo::RecordLoad(GoIndExprCvm& load, uint64_t width, bool direct) {
  GoVar& variable = *load.Variable();
  const int32_t number = variable.Number();
  if (!load.IsWholeVariable() || load.IsVolatileAccess() || load.Type()->AsStructure()) {
    excluded_.insert(number);
    return;
  }
  const uint32_t u = uses_.Index(&load);
  if (!direct && SizeOf(variable.DeclaredType()) < width) widenedUses_.Add(u);
  if (direct) directUses_.Add(u);
  const GoRootCvm* reaching = ReachingDefinition(variable);
  // No definition reaches this load, so it reads the value at entry, where there is no store to
  // put a conversion on.
  if (!reaching) {
    entryUses_[number].Add(u);
    return;
  }
  const bool phi = const_cast<GoRootCvm*>(reaching)->AsPhi() != nullptr;
  // A definition that is not a whole store of the variable (a write through a call or a part
  // of it) gives it no value the rewrite could convert.
  if (!phi && !WholeDefinition(*reaching, variable)) {
    excluded_.insert(number);
    return;
  }
  const uint32_t d = definitions_.Index(reaching);
  usesOf_[d].Add(u);
  // Phis are left out because Decide and Rewrite need real stores; PropagateThroughPhis brings the
  // phi's uses to those.
  if (!phi) definitionsOf_[number].Add(d);
}

// Sends the uses of each phi back to its inputs until nothing changes. If d1 and d2 meet in a phi
// whose value is read by u, both end up with u among their uses and both enter definitionsOf_,
// although neither reaches the load directly.
void WideningInfo::PropagateThroughPhis() {
  std::deque<std::pair<uint32_t, SmallBitSet>> work;
  std::map<uint32_t, SmallBitSet> result;
  const auto variableOf = [&](uint32_t phi) {
    return const_cast<GoRootCvm*>(definitions_.nodes[phi])->AsPhi()->Variable()->Number();
  };
  const auto feed = [&](uint32_t phi, const SmallBitSet& uses) {
    for (uint32_t input : phiInputs_[phi]) {
      if (input != 0)
        work.emplace_back(input, uses);
      else
        entryUses_[variableOf(phi)].UnionWith(uses);
    }
  };
  for (uint32_t phi : openPhis_) feed(phi, usesOf_[phi]);
  while (!work.empty()) {
    auto [d, uses] = std::move(work.front());
    work.pop_front();
    uses.UnionWith(usesOf_[d]);
    auto [entry, added] = result.emplace(d, uses);
    // A definition is passed on again only when its set of uses has grown, which makes the loop
    // end even where phis feed each other in a cycle.
    if (!added && !entry->second.UnionWithChanged(uses)) continue;
    if (const_cast<GoRootCvm*>(definitions_.nodes[d])->AsPhi()) feed(d, entry->second);
  }
  for (auto& [d, uses] : result) {
    usesOf_[d].UnionWith(uses);
    GoRootCvm* root = const_cast<GoRootCvm*>(definitions_.nodes[d]);
    if (root->AsPhi() || uses.Empty()) continue;
    GoExprCvm* expression = root->Op1();
    GoIndExprCvm* access = expression ? expression->AsIndExpr(go_any_kind) : nullptr;
    if (access && access->Variable()) definitionsOf_[access->Variable()->Number()].Add(d);
  }
}

uint32_t WideningInfo::ConversionCost(const GoCvm& node) const {
  const uint32_t depth = static_cast<uint32_t>(GoLoopDepth(node.Block()));
  // Eight to the power of the loop depth: 1 outside loops, 8 at depth 1, 64 at depth 2. The cap
  // keeps the shift at 24 or less.
  return 1u << (3 * std::min(depth, kDeepestWeight));
}

uint32_t WideningInfo::TotalCost(const SmallBitSet& uses) const {
  uint32_t total = 0;
  for (uint32_t u : uses) total += ConversionCost(*uses_.nodes[u]);
  return total;
}

// Compares the conversions that widening adds with those it removes. `all` receives the uses to
// rewrite and `narrow` those that must still see the old type. With a store of a sum outside loops
// and one converted use at depth 1, the cost is 1 against 8 saved, so the variable is widened; one
// more direct use in that loop raises the cost to 9 and it is not.
bool WideningInfo::Decide(const GoVar& variable, SmallBitSet& all, SmallBitSet& narrow) const {
  const int32_t number = variable.Number();
  uint32_t added = 0;
  const auto definitions = definitionsOf_.find(number);
  if (definitions != definitionsOf_.end()) {
    for (uint32_t d : definitions->second) {
      const GoRootCvm& root = *definitions_.nodes[d];
      const auto found = usesOf_.find(d);
      const SmallBitSet uses = found == usesOf_.end() ? SmallBitSet() : found->second;
      const GoExprCvm* expression = const_cast<GoRootCvm&>(root).Op1();
      const GoExprCvm* stored = expression->Kind() == go_store ? expression->Op2() : nullptr;
      const SmallBitSet widened = SmallBitSet::Intersection(uses, widenedUses_);
      // A stored value that is neither a conversion nor a constant needs a new conversion to the
      // wide type at the store.
      if (stored && stored->Kind() != go_convert && stored->Kind() != go_const) {
        added += ConversionCost(root);
      } else if (!widened.Empty()) {
        // Here there is a choice: pay once at the definition, or let its widened uses keep
        // converting from the narrow type. The cheaper one is taken, and a tie keeps the uses
        // narrow.
        if (ConversionCost(root) < TotalCost(widened)) {
          added += ConversionCost(root);
        } else {
          narrow.UnionWith(widened);
        }
      }
      narrow.UnionWith(SmallBitSet::Intersection(uses, directUses_));
      all.UnionWith(uses);
    }
  }
  const auto entry = entryUses_.find(number);
  if (entry != entryUses_.end()) {
    // Entry values have no store to convert at, so even their widened uses stay narrow.
    narrow.UnionWith(SmallBitSet::Intersection(entry->second, SmallBitSet::Union(widenedUses_, directUses_)));
    all.UnionWith(entry->second);
  }
  const uint32_t saved = TotalCost(SmallBitSet::Difference(all, directUses_));
  // The comparison is strict, so a variable without recorded uses (0 against 0) is left alone.
  return TotalCost(narrow) + added < saved;
}

bool WideningInfo::Widen() {
  bool changed = false;
  GoVarTab& table = function_.VarTab();
  for (int32_t index = 0; index < table.LiveCount(); ++index) {
    GoVar::Common& variable = *table.At(index);
    // The scan can exclude a variable after some of its loads are already recorded, so the
    // exclusions are consulted only now, when they are complete.
    if (excluded_.count(variable.Number()) || !IsCandidate(&variable)) continue;
    SmallBitSet all, narrow;
    if (!Decide(variable, all, narrow)) continue;
    Rewrite(variable, all, narrow);
    changed = true;
  }
  for (GoExprCvm* node : detached_) delete node;
  detached_.clear();
  if (changed) function_.MarkChanged();
  return changed;
}

void WideningInfo::Rewrite(GoVar::Common& variable, const SmallBitSet& all, const SmallBitSet& narrow) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  PaType* wide = variable.DeclaredType();
  while (SizeOf(wide) < kWideSize) wide = wide->NextLargerInteger();
  wide = wide->Unqualified();
  // The storage grows with the declared type (and its alignment with it).
  variable.SetDeclaredType(wide);
  variable.SetType(wide);
  PaType* pointer = wide->PointerTo();
  // Makes a fresh address node per call, since each access needs its own operand.
  const auto address = [&] { return maker.MakeVarAddr(&variable, pointer); };
  const auto definitions = definitionsOf_.find(variable.Number());
  if (definitions != definitionsOf_.end()) {
    for (uint32_t d : definitions->second) {
      GoRootCvm& root = const_cast<GoRootCvm&>(*definitions_.nodes[d]);
      GoIndExprCvm* old = root.Op1()->AsIndExpr(go_any_kind);
      // A volatile use stores no value, so replacing the access with a wide one is enough.
      if (old->Kind() == go_volatile_use) {
        detached_.push_back(old->ReplaceWith(maker.MakeAccessLike(go_volatile_use, wide, address(), nullptr, old)));
        continue;
      }
      // Detached before the store is replaced, because the old store is deleted later while the
      // value lives on in the new one.
      GoExprCvm* value = old->Op2()->Detach();
      if (GoIsCallKind(value->Kind())) {
        // The call keeps its own type; its result reaches the variable through a temporary.
        GoVarAddrCvm* temporary = maker.MakeTemporaryAddress(value->Type(), 0, 0);
        maker.MakeRootExpr(maker.MakeStore(value->Type(), temporary, value, nullptr))->InsertBefore(&root);
        value = maker.MakeLoad(value->Type(), temporary->Clone(maker), nullptr);
      }
      // The narrow value is kept even where a wide one is converted down to it: the variable
      // must still wrap where the narrow one did.
      value = maker.MakeUnary(value, wide, 1);
      detached_.push_back(old->ReplaceWith(maker.CloneStore(wide, address(), value, old)));
    }
  }
  const auto phis = phisOf_.find(variable.Number());
  if (phis != phisOf_.end()) {
    for (uint32_t p : phis->second) {
      GoRootCvm& phi = const_cast<GoRootCvm&>(*definitions_.nodes[p]);
      // The phi's access must carry the same type as the variable it merges.
      if (GoBinaryExprCvm* access = phi.Op1()->AsBinaryExpr(go_any_kind)) access->SetType(wide);
    }
  }
  for (uint32_t u : all) {
    GoIndExprCvm* load = uses_.nodes[u];
    GoExprCvm* parent = load->Parent() ? load->Parent()->AsExpr(go_any_kind) : nullptr;
    if (!narrow.Contains(u) && parent && parent->Kind() == go_convert) {
      // The load now yields the type the conversion was for, so the conversion goes away
      // altogether.
      if (parent->Type()->IsSame(wide)) {
        detached_.push_back(parent->ReplaceWith(maker.CloneLoad(wide, address(), load)));
        continue;
      }
      // Another 4-byte integer, such as one of the other signedness, still needs a conversion, but
      // now between types of equal size.
      if (IsInteger(parent->Type()) && SizeOf(parent->Type()) == kWideSize) {
        GoExprCvm* wideLoad = maker.CloneLoad(wide, address(), load);
        detached_.push_back(parent->ReplaceWith(maker.MakeUnary(wideLoad, parent->Type()->Unqualified(), 1)));
        continue;
      }
    }
    // In the remaining cases the wide load is converted back to the old type, so the surrounding
    // expression sees the type it had before.
    PaType* old = load->Type()->Unqualified();
    GoExprCvm* wideLoad = maker.CloneLoad(wide, address(), load);
    detached_.push_back(load->ReplaceWith(maker.MakeUnary(wideLoad, old, 1)));
  }
}

bool GoWidenVariables(GoFunction& function) {
  GoCtrlFlow* flow = function.ControlFlow();
  // The WideningInfo constructor dereferences all of these unchecked, so this test must come
  // first.
  if (!flow || !flow->DominatorTree() || !function.DataFlow()) return false;
  WideningInfo info(function);
  return info.Widen();
}
