// The groups of global CSE in the IR: a temporary per group, every occurrence replaced by a
// dependent load that still carries it, the loads the pass itself keeps, the expressions of
// rejected loads put back, and per group one store per block of loads for the connector.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/gcse/GoGcseConnector.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/gcse/GoGcseLoopMarks.h"
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

bool IsFloat(PaType* type) { return type && type->AsFloat(); }

// The shapes a load may stand under without ending its nesting: conversions between equal
// pointer types and additions of 0 to a pointer.
bool IsPassedOver(const GoExprCvm* node) {
  if (node->Kind() == go_convert && node->Op1() && node->Type()->AsPointer() && node->Op1()->Type()->AsPointer())
    return GoSameType(node->Type(), node->Op1()->Type());
  return node->Kind() == go_addr_add && node->Type()->AsPointer() && node->Op2() && node->Op2()->AsConstValue(0);
}

// The expression a load is nested in, for the counts between groups; null at a statement.
GoExprCvm* EnclosingOf(GoExprCvm* load) {
  GoExprCvm* above = load->Parent() ? load->Parent()->AsExpr(go_any_kind) : nullptr;
  while (above && IsPassedOver(above)) above = above->Parent() ? above->Parent()->AsExpr(go_any_kind) : nullptr;
  // A plain store also counts as no enclosing expression, so a load directly under one adds
  // nothing to the nesting counts.
  return above && above->Kind() != go_store ? above : nullptr;
}

// The dependent loads directly inside an expression, not looking into them.
std::vector<GoDependentLoadCvm*> NestedLoads(GoExprCvm* expression) {
  std::vector<GoDependentLoadCvm*> found;
  std::vector<GoExprCvm*> pending;
  for (GoExprCvm* operand : {expression->Op1(), expression->Op2()})
    if (operand) pending.push_back(operand);
  while (!pending.empty()) {
    GoExprCvm* node = pending.back();
    pending.pop_back();
    if (GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind)) {
      found.push_back(load);
      continue;
    }
    for (GoExprCvm* operand : {node->Op1(), node->Op2()})
      if (operand) pending.push_back(operand);
  }
  // The stack yields operands in an order that depends on the walk; sorting gives callers a fixed
  // one.
  std::sort(found.begin(), found.end(), GoDependentNodeLess);
  return found;
}

void Uncount(std::map<uint32_t, int32_t>& counts, uint32_t number) {
  auto place = counts.find(number);
  // An entry that reaches zero is erased, so GroupDepth no longer sees that group as a child.
  if (place != counts.end() && --place->second <= 0) counts.erase(place);
}

}  // namespace

bool GoGcseDivisorKnownSafe(const GoExprCvm& division) {
  const GoExprCvm* divisor = division.Op2();
  // x / 4 passes; x / y, x / 0 and a floating x / 2.0 do not.
  return divisor && divisor->AsConst() && !divisor->AsConstValue(0) && !IsFloat(divisor->Type()) &&
         !IsFloat(division.Type());
}

void GoGcseImpl::IntroduceTemporaries() {
  // All groups are made before the first load, because CountNesting dereferences the group of the
  // enclosing expression, which may have a higher number than the one being handled.
  for (auto& [number, entry] : candidates_) {
    PaType* type = entry.occurrences.front()->Type()->Unqualified();
    GoVarAddrCvm* temporary = maker_.MakeTemporaryAddress(type, 0, 0);
    AddTemporary(*temporary->Variable());
    temporaryGroups_[temporary->Variable()->Number()] = number;
    groups_[number] = std::make_unique<GoCseGroup>(number, temporary);
  }
  for (auto& [number, entry] : candidates_) {
    GoCseGroup& group = *groups_[number];
    for (GoExprCvm* occurrence : entry.occurrences) CountNesting(group, MakeDependentLoad(group, occurrence));
  }
  changed_ = true;
}

GoExprCvm* GoGcseImpl::Converted(GoExprCvm* value, PaType* type) {
  return canonicalizer_->Expression(maker_.MakeUnary(value, type, 0));
}

// Puts a load of the group's temporary where the occurrence stood and hangs the occurrence below
// it as second operand. UndoLoad can therefore take the expression back, and MakeDependentStore
// can clone it.
GoDependentLoadCvm* GoGcseImpl::MakeDependentLoad(GoCseGroup& group, GoExprCvm* occurrence) {
  int32_t kind = go_dependent_load;
  if (const GoAnnotation* mark = occurrence->Annotation()) {
    const GoCtrlFlow& flow = *function_.ControlFlow();
    const GoBasicBlock* marked = flow.Block(flow.MergedInto(GoLoopMarkBlock(*mark)));
    // A mark naming a block of another loop than the occurrence's selects the paired kind.
    if (marked && marked->Loop() != occurrence->Block()->Loop()) kind = go_dependent_load_paired;
  }
  PaType* own = occurrence->Type();
  PaType* temporaryType = group.Temporary()->Type()->PointedToType()->Unqualified();
  // Constants of different types may share a temporary, so a constant is loaded in the temporary's
  // type and converted back outside the load. Other occurrences keep their own type and are not
  // converted.
  PaType* loadType = occurrence->AsConst() ? temporaryType : own;
  GoExprCvm* hole = maker_.MakeLeaf();
  // The leaf holds the occurrence's place in the parent while the occurrence moves under the new
  // load; the load, or the conversion around it, then replaces the leaf.
  occurrence->ReplaceWithQuiet(hole);
  GoExprCvm* carried = occurrence;
  const bool retyped = !GoSameType(loadType, own);
  if (retyped) {
    // Going through the unsigned type first keeps a widening from copying the sign: a 32-bit -1
    // becomes 4294967295 and keeps that value in a 64-bit temporary. Converting the load back to
    // the signed type gives -1 again.
    if (own->AsInteger() && own->IsSigned()) carried = Converted(carried, own->AsInteger()->UnsignedType());
    carried = Converted(carried, loadType);
  }
  GoDependentLoadCvm* load = maker_.MakeDependentLoad(kind, group.Temporary()->Clone(maker_), carried);
  const bool pairBit = kind == go_dependent_load || function_.Settings().Goal() == go_goal_size;
  GoCseGroup::SetMask(load, go_cse_mark_made | (pairBit ? go_cse_mark_pair : 0));
  SetNumber(load, group.ValueNumber());
  group.Loads().insert(load);
  GoExprCvm* standing = load;
  if (retyped) standing = maker_.MakeUnary(load, own, 0);
  delete hole->ReplaceWithQuiet(standing);
  return load;
}

void GoGcseImpl::CountNesting(GoCseGroup& group, GoDependentLoadCvm* load) {
  GoExprCvm* enclosing = EnclosingOf(load);
  const uint32_t number = enclosing ? NumberOf(enclosing) : 0;
  // Just the nearest enclosing expression is considered, and it counts only if it is a candidate
  // itself. If a+b has number 5 and (a+b)*c number 9, group 9 gets Children[5] = 1 and group 5
  // gets Parents[9] = 1.
  if (number == 0 || !candidates_.count(number)) return;
  ++groups_[number]->Children()[group.ValueNumber()];
  ++group.Parents()[number];
}

void GoGcseImpl::MarkKeptLoads() {
  std::set<uint32_t> visited;
  for (auto& [number, group] : groups_) MarkGroup(*group, visited);
}

namespace {

bool KeepsByKind(const GoDependentLoadCvm& load, const std::vector<GoDependentLoadCvm*>& nested) {
  const GoExprCvm* value = load.Op2();
  // With no nested loads this is true, so an expression without any is judged by its kind alone.
  const bool nestedKept = std::all_of(nested.begin(), nested.end(), [](const GoDependentLoadCvm* inner) {
    return (GoCseGroup::GetMask(inner) & go_cse_mark_kept) != 0;
  });
  switch (value->Kind()) {
  case go_div:
  case go_rem: {
    return GoGcseDivisorKnownSafe(*value) && nestedKept;
  }
  case go_negate:
  case go_add:
  case go_sub:
  case go_mul:
    return !IsFloat(value->Type()) && nestedKept;
  // A plain load is judged by its variable and offset; loads nested in it play no part.
  case go_load: {
    const GoIndExprCvm* access = value->AsIndExpr(go_any_kind);
    return access->HasVariable() && access->HasOffset() && access->Variable()->AsReal();
  }
  default:
    return nestedKept;
  }
}

}  // namespace

void GoGcseImpl::MarkGroup(GoCseGroup& first, std::set<uint32_t>& visited) {
  // Groups nested in a group's loads are marked before it.
  std::vector<std::pair<GoCseGroup*, bool>> stack{{&first, false}};
  while (!stack.empty()) {
    auto [group, expanded] = stack.back();
    if (!expanded) {
      // A group can be pushed more than once before it is expanded; later copies are dropped here.
      if (!visited.insert(group->ValueNumber()).second) {
        stack.pop_back();
        continue;
      }
      // Set on the stack entry, not on the local copy, and before the nested groups are pushed,
      // since back() then means another entry.
      stack.back().second = true;
      for (GoDependentLoadCvm* load : group->Loads())
        for (GoDependentLoadCvm* inner : NestedLoads(load->Op2()))
          if (GoCseGroup* nestedGroup = GroupOf(inner); nestedGroup && !visited.count(nestedGroup->ValueNumber()))
            stack.emplace_back(nestedGroup, false);
      continue;
    }
    stack.pop_back();
    for (GoDependentLoadCvm* load : group->Loads())
      if (KeepsByKind(*load, NestedLoads(load->Op2()))) GoCseGroup::AddMask(load, go_cse_mark_kept);
  }
}

void GoGcseImpl::UndoRejected() {
  for (auto& [number, group] : groups_) {
    // Collected first, because UndoLoad erases from the set being walked.
    std::vector<GoDependentLoadCvm*> rejected;
    for (GoDependentLoadCvm* load : group->Loads())
      if (GoCseGroup::GetMask(load) == 0) rejected.push_back(load);
    for (GoDependentLoadCvm* load : rejected) UndoLoad(*group, load);
  }
}

// Puts the carried expression back in the load's place. The nesting counts are taken back first,
// while the parent links that EnclosingOf follows still stand.
void GoGcseImpl::UndoLoad(GoCseGroup& group, GoDependentLoadCvm* load) {
  if (GoExprCvm* enclosing = EnclosingOf(load))
    if (GoCseGroup* outer = GroupOf(enclosing->Parent())) {
      Uncount(group.Parents(), outer->ValueNumber());
      Uncount(outer->Children(), group.ValueNumber());
    }
  GoExprCvm* carried = load->Op2();
  // Nested loads were counted against this group because its load carried their enclosing
  // expression. Once that stands in the code by itself, those counts must go too.
  for (GoDependentLoadCvm* inner : NestedLoads(carried))
    if (GoCseGroup* innerGroup = GroupOf(inner); innerGroup && EnclosingOf(inner) == carried) {
      Uncount(innerGroup->Parents(), group.ValueNumber());
      Uncount(group.Children(), innerGroup->ValueNumber());
    }
  group.Loads().erase(load);
  // Read before the replacement, after which the load no longer stands under this parent.
  GoCvm* parent = load->Parent();
  // The expression must leave the load before it can take the load's place, and so that deleting
  // the load leaves it alone.
  carried->Detach();
  GoExprCvm* taken = load->ReplaceWith(carried);
  FoldRestored(parent, carried, group.ValueNumber());
  delete taken;
}

// May replace and delete `above`, the expression's parent, so the caller must not use the carried
// expression afterwards.
void GoGcseImpl::FoldRestored(GoCvm* parent, GoExprCvm* carried, uint32_t number) {
  GoExprCvm* above = parent ? parent->AsExpr(go_any_kind) : nullptr;
  if (!above) return;
  // This undoes the conversion MakeDependentLoad put around the load of a retyped constant: the
  // pair becomes a single constant under the group's number.
  if (above->Kind() == go_convert && carried->AsConst()) {
    GoExprCvm* folded = canonicalizer_->Expression(above->Clone(maker_));
    SetNumber(folded, number);
    delete above->ReplaceWith(folded);
    return;
  }
  const GoConstCvm* second = above->Kind() == go_addr_add && above->Op2() ? above->Op2()->AsConst() : nullptr;
  const GoConstCvm* first = carried->Kind() == go_addr_add && carried->Op2() ? carried->Op2()->AsConst() : nullptr;
  // Handles (p + 8) + 16, which becomes p + 24. The inner addition must be the address operand and
  // both offsets must have the same type, so that they can be added directly.
  if (!second || !first || carried != above->Op1() || !GoSameType(first->Type(), second->Type())) return;
  const SsValue sum = first->ValueStorage().Add(second->ValueStorage());
  GoExprCvm* base = carried->Op1();
  base->Detach();
  GoExprCvm* replacement = maker_.MakeBinaryTyped(go_addr_add, above->Type(), base, maker_.CreateConst(sum, second->Type()));
  // The value is unchanged, so the outer addition's number carries over.
  SetNumber(replacement, NumberOf(above));
  delete above->ReplaceWith(replacement);
}

// A group without children has depth 1, any other one more than its deepest child: a+b gives 1,
// (a+b)*c gives 2. Depth 0 means not computed yet, and results stay in the groups for later calls.
int32_t GoGcseImpl::GroupDepth(GoCseGroup& first) {
  std::vector<GoCseGroup*> stack{&first};
  while (!stack.empty()) {
    GoCseGroup* group = stack.back();
    if (group->depth != 0) {
      stack.pop_back();
      continue;
    }
    int32_t deepest = 0;
    bool ready = true;
    for (const auto& [number, count] : group->Children()) {
      auto child = groups_.find(number);
      if (child == groups_.end() || child->second.get() == group) continue;
      if (child->second->depth == 0) {
        // A cycle cannot arise from nesting; a child under way counts as a leaf.
        if (std::find(stack.begin(), stack.end(), child->second.get()) == stack.end()) {
          stack.push_back(child->second.get());
          ready = false;
        }
        continue;
      }
      deepest = std::max(deepest, child->second->depth);
    }
    // The group stays on the stack below its children and is scanned again once they have their
    // depths.
    if (!ready) continue;
    group->depth = deepest + 1;
    stack.pop_back();
  }
  return first.depth;
}

void GoGcseImpl::ConnectGroups() {
  std::vector<std::pair<int32_t, uint32_t>> order;
  for (auto& [number, group] : groups_)
    if (group->verdict != go_cse_rejected && !group->Loads().empty()) order.emplace_back(GroupDepth(*group), number);
  std::sort(order.begin(), order.end());
  // Deepest groups go first. Storing (a+b)*c clones its value and thereby adds a load of a+b to
  // that group, which must happen before the inner group places its own stores.
  for (auto place = order.rbegin(); place != order.rend(); ++place) {
    auto found = groups_.find(place->second);
    // Work on earlier groups may have taken away the last load.
    if (found == groups_.end() || found->second->Loads().empty()) continue;
    GoCseGroup& group = *found->second;
    // A copy, since the group's set can change while stores are made and connected.
    const std::vector<GoDependentLoadCvm*> loads(group.Loads().begin(), group.Loads().end());
    const bool allKept = std::all_of(loads.begin(), loads.end(), [](const GoDependentLoadCvm* load) {
      return (GoCseGroup::GetMask(load) & go_cse_mark_kept) != 0;
    });
    GoGcseConnector connector(*this, controller_.get(), function_.Settings().Goal() == go_goal_size, allKept);
    SetConnector(&connector);
    for (GoDependentLoadCvm* load : loads) connector.AddLoad(load);
    // Per block, ascending, a store before the first statement that holds one of the loads.
    std::map<int32_t, std::vector<GoDependentLoadCvm*>> byBlock;
    for (GoDependentLoadCvm* load : loads) byBlock[load->BlockNumber()].push_back(load);
    for (auto& [blockNumber, inBlock] : byBlock) {
      GoBasicBlock* block = inBlock.front()->Block();
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
        auto holds = [root](const GoDependentLoadCvm* load) { return load->RootOfOrNull() == root; };
        if (std::none_of(inBlock.begin(), inBlock.end(), holds)) continue;
        // The group's loads in a block share a value number, so the first one can supply the
        // expression. One store before the earliest statement precedes them all, hence the break.
        connector.AddStore(MakeDependentStore(group, inBlock.front(), root));
        break;
      }
    }
    connector.ConnectNodes();
    // The connector is a local object, so the pointer is cleared before it dies and before
    // RestoreUnserved deletes loads.
    SetConnector(nullptr);
    RestoreUnserved(group);
  }
}

GoDependentStoreCvm* GoGcseImpl::MakeDependentStore(GoCseGroup& group, GoDependentLoadCvm* load, GoRootCvm* before) {
  // A clone, because the load keeps its own expression in case no store ends up serving it.
  GoExprCvm* value = load->Op2()->Clone(maker_);
  PaType* temporaryType = group.Temporary()->Type()->PointedToType()->Unqualified();
  if (value->AsConst() && !GoSameType(value->Type(), temporaryType)) value = Converted(value, temporaryType);
  GoDependentStoreCvm* store = maker_.MakeDependentStore(go_dependent_store, group.Temporary()->Clone(maker_), value);
  SetNumber(store, group.ValueNumber());
  maker_.MakeRootExpr(store)->InsertBefore(before);
  // Loads inside the clone are new nodes that their groups do not know yet; unregistered, they
  // would get no store.
  RegisterLoads(value);
  return store;
}

void GoGcseImpl::RegisterLoads(GoExprCvm* expression) {
  GoGcseForEachNode(expression, [&](GoExprCvm* node) {
    GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind);
    if (!load || !load->Variable()) return;
    auto place = temporaryGroups_.find(load->Variable()->Number());
    // Loads of variables other than this run's temporaries are left alone.
    if (place == temporaryGroups_.end()) return;
    SetNumber(load, place->second);
    groups_[place->second]->Loads().insert(load);
  });
}

void GoGcseImpl::RestoreUnserved(GoCseGroup& group) {
  std::vector<GoDependentLoadCvm*> unserved;
  for (GoDependentLoadCvm* load : group.Loads())
    if (load->Links().empty()) unserved.push_back(load);
  for (GoDependentLoadCvm* load : unserved) UndoLoad(group, load);
}

GoCseGroup* GoGcseImpl::GroupOf(const GoCvm* node) {
  const GoDependentLoadCvm* load = node ? node->AsDependentLoad(go_any_kind) : nullptr;
  if (!load || !load->Variable()) return nullptr;
  // The temporary's variable identifies the group, not the node's value number, so this also works
  // for a cloned load that has no number yet.
  auto place = temporaryGroups_.find(load->Variable()->Number());
  if (place == temporaryGroups_.end()) return nullptr;
  auto group = groups_.find(place->second);
  return group == groups_.end() ? nullptr : group->second.get();
}
