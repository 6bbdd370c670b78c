// The grouping of pointer accesses and the indirect variables made for the worthwhile groups.
// Only plain, non-volatile scalar loads and stores that name no variable yet are grouped; an
// access the scan leaves alone keeps naming nothing, which every analysis answers with everything
// the pointer may reach.
#include "compiler_core/optimizer/dataflow/GoVarPointerScan.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Offsets beyond this are left alone: no object the target can address is that large.
constexpr int64_t kPointerScanOffsetLimit = std::numeric_limits<int32_t>::max();

const GoExprCvm* StrippedOperand(const GoExprCvm* node) { return node ? node->StripNoOps() : nullptr; }

// The object a pointer variable points to, or null.
PaType* PointedToObject(const GoVar& pointer) {
  PaType* type = pointer.Type();
  PaPointerType* view = type ? type->AsPointer() : nullptr;
  PaType* target = view ? view->PointedToType() : nullptr;
  return target ? target->AsData() : nullptr;
}

}  // namespace

GoVarPointerScan::GoVarPointerScan(GoDataFlowImpl& dataFlow, GoVarTab& table)
    : GoReachingDef(dataFlow, static_cast<uint32_t>(table.LiveCount()), false), table_(table),
      variableCount_(static_cast<uint32_t>(table.LiveCount())) {}

bool GoVarPointerScan::CreatePointerVariables(GoCtrlFlow& flow, GoDataFlowImpl& dataFlow, GoVarTab& table) {
  if (!flow.DominatorTree()) return false;
  GoVarPointerScan scan(dataFlow, table);
  scan.Scan(flow.DominatorTree());
  bool made = false;
  for (Group& group : scan.groups_) {
    GoVar::Common* pointer = table.At(static_cast<int32_t>(group.pointer));
    PaType* object = PointedToObject(*pointer);
    if (!object) continue;
    if (!group.loops.empty()) {
      MergeNestedLoops(group, flow.LoopTree());
      if (!LoopGroupsWorthwhile(group, object->Size())) continue;
      CreateLoopVariables(group, object, table);
      made = true;
      continue;
    }
    bool outside = false;
    if (!Worthwhile(group, *object, outside)) continue;
    GoVar* memory = table.NewIndirectVariable(pointer, object, outside);
    for (const auto& [place, accesses] : group.places)
      for (GoIndExprCvm* access : accesses) access->SetVariableAndOffset(memory, static_cast<int32_t>(place.first));
    made = true;
  }
  table.AdmitPending();
  return made;
}

void GoVarPointerScan::Visit(const GoRootCvm& root) {
  if (root.Kind() == go_phi) return;
  // What the statement writes costs an effects question per access: asked only once an access
  // through a pointer needs it, which most statements lack.
  std::optional<SmallBitSet> writtenInside;
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    const int32_t kind = node->Kind();
    if (kind != go_load && kind != go_store) continue;
    const GoIndExprCvm& access = *node->AsIndExpr(go_any_kind);
    PaType* type = access.Type();
    if (access.HasVariable() || access.IsVolatileAccess() || !type || !type->AsScalar()) continue;
    if (!writtenInside) writtenInside = WrittenInside(root);
    Record(access, *writtenInside);
  }
}

SmallBitSet GoVarPointerScan::WrittenInside(const GoRootCvm& root) const {
  SmallBitSet written(variableCount_);
  const GoExprCvm* own = root.Op1() && root.Op1()->Kind() == go_store ? root.Op1() : nullptr;
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access || node == own || node->Kind() == go_load) continue;
    SmallBitSet read(variableCount_), write(variableCount_);
    GoNodeAccesses(*access, DataFlow(), variableCount_, read, write);
    written.UnionWith(write);
  }
  return written;
}

void GoVarPointerScan::Record(const GoIndExprCvm& access, const SmallBitSet& writtenInside) {
  int64_t offset = 0;
  bool exact = true;
  const GoExprCvm* address = StrippedOperand(access.Op1());
  while (address && address->Kind() == go_addr_add) {
    const GoExprCvm* step = StrippedOperand(address->Op2());
    if (const GoConstCvm* constant = step ? step->AsConst() : nullptr) {
      offset += constant->Value64();
      if (offset > kPointerScanOffsetLimit || offset < -kPointerScanOffsetLimit) return;
    } else {
      exact = false;
    }
    address = StrippedOperand(address->Op1());
  }
  const GoIndExprCvm* load = address ? address->AsIndExpr(go_load) : nullptr;
  const GoVar* pointer = load ? load->Variable() : nullptr;
  if (!pointer || pointer->IsIndirectMemory() || pointer->Number() < 0 || !load->IsWholeVariable() ||
      load->IsVolatileAccess())
    return;
  const uint32_t number = static_cast<uint32_t>(pointer->Number());
  // The pointer may change inside the statement before the access: the reaching definition
  // would then not be the one the access sees.
  if (number >= variableCount_ || writtenInside.Contains(number)) return;
  const GoRootCvm* definition = ReachingDefinition(*pointer);
  const Key key{number, definition != nullptr, definition ? definition->CreationNumber() : 0, NestedIn(definition)};
  auto [entry, made] = index_.try_emplace(key, groups_.size());
  if (made) groups_.push_back(Group{number, {}, {}, {}});
  Group& group = groups_[entry->second];
  auto& node = const_cast<GoIndExprCvm&>(access);
  if (!exact) return RecordInLoop(group, node, writtenInside);
  group.places[{offset, access.Type()->Size()}].push_back(&node);
  if (const GoLoop* loop = block_ ? block_->Loop() : nullptr) group.placedLoops.insert(loop->Number());
}

void GoVarPointerScan::RecordInLoop(Group& group, GoIndExprCvm& access, const SmallBitSet& writtenInside) {
  const GoLoop* loop = block_ ? block_->Loop() : nullptr;
  if (!loop) return;
  const GoExprCvm* address = access.Op1();
  std::set<Operand> operands;
  const bool plain = AddressOperands(*address, writtenInside, operands);
  const uint64_t size = access.Type()->Size();
  auto found = group.loops.find(loop->Number());
  if (found == group.loops.end()) {
    group.loops.emplace(loop->Number(), LoopGroup{address, size, {&access}, std::move(operands), plain});
    return;
  }
  LoopGroup& loopGroup = found->second;
  loopGroup.accesses.push_back(&access);
  loopGroup.same = loopGroup.same && plain && size == loopGroup.size && address->Compare(loopGroup.address) == 0 &&
                   operands == loopGroup.operands;
}

// Only loads of whole, unsplit automatics whose address is never taken: a change of such a
// variable is always a store naming it, and each such store then writes the memory's variable.
bool GoVarPointerScan::AddressOperands(const GoExprCvm& address, const SmallBitSet& writtenInside,
                                       std::set<Operand>& operands) const {
  for (const GoExprCvm* node = address.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (const GoIndExprCvm* access = node->AsIndExpr(go_any_kind)) {
      const GoVar* variable = node->Kind() == go_load ? access->Variable() : nullptr;
      if (!variable || !variable->AsReal() || !variable->IsLocal() || variable->HasSubVariables() ||
          variable->Number() < 0 || !access->IsWholeVariable() || access->IsVolatileAccess())
        return false;
      const uint32_t number = static_cast<uint32_t>(variable->Number());
      if (number >= variableCount_ || writtenInside.Contains(number) || variable->UseFlag(true)) return false;
      const GoRootCvm* definition = ReachingDefinition(*variable);
      operands.insert({number, definition != nullptr, definition ? definition->CreationNumber() : 0});
    }
    if (node == &address) return true;
  }
  return false;
}

// Whether the loop of a merge definition of the pointer holds the access: accesses after the loop
// see the pointer's value at the exit, those inside one per round.
bool GoVarPointerScan::NestedIn(const GoRootCvm* definition) const {
  if (!definition || definition->Kind() != go_phi) return true;
  const GoBasicBlock* defining = definition->Block();
  const GoTreeNode* merged = defining ? defining->Loop() : nullptr;
  if (!merged) return true;
  return block_ && GoTreeNode::IsAncestorOf(merged, block_->Loop());
}

// Places before the object or past its end are those of its neighbours in an array: the
// variable then stands for every element the pointer reaches, so each place must be one whole
// element of a scalar type.
bool GoVarPointerScan::Worthwhile(const Group& group, PaType& object, bool& outside) {
  const uint64_t objectSize = object.Size();
  if (objectSize == 0 || objectSize > static_cast<uint64_t>(kPointerScanOffsetLimit)) return false;
  bool repeated = false;
  outside = false;
  for (const auto& [place, accesses] : group.places) {
    const auto [offset, size] = place;
    if (offset < 0 || static_cast<uint64_t>(offset) + size > objectSize) {
      if (!object.AsScalar()) return false;
      outside = true;
    }
    repeated = repeated || accesses.size() > 1;
  }
  if (outside)
    for (const auto& [place, accesses] : group.places)
      if (place.second != objectSize) return false;
  return repeated;
}

void GoVarPointerScan::MergeNestedLoops(Group& group, GoLoop* root) {
  if (!root) return;
  // A loop holding, itself or further in, an access at a constant place keeps its own group:
  // one variable for all would stand for that place too.
  std::set<int32_t> placed;
  for (BlockTree* node : GoPostorder(root)) {
    bool holds = group.placedLoops.count(node->Order()) != 0;
    for (BlockTree* child = node->FirstChild(); child && !holds; child = child->NextSibling())
      holds = placed.count(child->Order()) != 0;
    if (holds) placed.insert(node->Order());
  }
  std::vector<GoLoop*> work{root};
  while (!work.empty()) {
    GoLoop* loop = work.back();
    work.pop_back();
    for (GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) work.push_back(child);
    auto own = group.loops.find(loop->Order());
    if (own == group.loops.end() || !own->second.same || placed.count(loop->Order())) continue;
    LoopGroup& outer = own->second;
    std::vector<int32_t> taken;
    bool merges = true;
    std::vector<GoLoop*> inside;
    for (GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) inside.push_back(child);
    while (!inside.empty() && merges) {
      GoLoop* nested = inside.back();
      inside.pop_back();
      for (GoLoop* child = nested->FirstChild(); child; child = child->NextSibling()) inside.push_back(child);
      auto found = group.loops.find(nested->Order());
      if (found == group.loops.end()) continue;
      const LoopGroup& inner = found->second;
      merges = inner.same && inner.size == outer.size && inner.address->Compare(outer.address) == 0 &&
               inner.operands == outer.operands;
      taken.push_back(nested->Order());
    }
    if (!merges) {
      outer.same = false;
      continue;
    }
    std::sort(taken.begin(), taken.end());
    for (int32_t number : taken) {
      auto found = group.loops.find(number);
      outer.accesses.insert(outer.accesses.end(), found->second.accesses.begin(), found->second.accesses.end());
      group.loops.erase(found);
    }
  }
}

// A variable for memory at a place computed at run time stands for one access size at its
// start: wider accesses than the object are left alone.
bool GoVarPointerScan::LoopGroupsWorthwhile(const Group& group, uint64_t objectSize) {
  for (const auto& [loop, loopGroup] : group.loops)
    if (loopGroup.same && loopGroup.size <= objectSize && loopGroup.accesses.size() > 1) return true;
  return false;
}

void GoVarPointerScan::CreateLoopVariables(const Group& group, PaType* object, GoVarTab& table) {
  GoVar::Common* pointer = table.At(static_cast<int32_t>(group.pointer));
  for (const auto& [loop, loopGroup] : group.loops) {
    if (!loopGroup.same || loopGroup.size > object->Size()) continue;
    GoVar* memory = table.NewIndirectVariable(pointer, object, false);
    for (GoIndExprCvm* access : loopGroup.accesses) access->SetVariableAndOffset(memory, 0);
    for (const Operand& operand : loopGroup.operands)
      table.At(static_cast<int32_t>(std::get<0>(operand)))->AddIndirectVariable(memory->AsIndirect());
  }
}
