// The grouping of pointer accesses and the indirect variables made for the worthwhile groups.
// Only plain, non-volatile scalar loads and stores at a constant offset that name no variable yet
// are grouped; an access the scan leaves alone keeps naming nothing, which every analysis answers
// with everything the pointer may reach.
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

#include <limits>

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
  for (const Group& group : scan.groups_) {
    GoVar::Common* pointer = table.At(static_cast<int32_t>(group.pointer));
    PaType* object = PointedToObject(*pointer);
    if (!object || !scan.Worthwhile(group, object->Size())) continue;
    GoVar* memory = table.NewIndirectVariable(pointer, object, false);
    for (const auto& [place, accesses] : group.places)
      for (GoIndExprCvm* access : accesses) access->SetVariableAndOffset(memory, static_cast<int32_t>(place.first));
    made = true;
  }
  table.AdmitPending();
  return made;
}

void GoVarPointerScan::Visit(const GoRootCvm& root) {
  if (root.Kind() == go_phi) return;
  const SmallBitSet writtenInside = WrittenInside(root);
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    const int32_t kind = node->Kind();
    if (kind != go_load && kind != go_store) continue;
    const GoIndExprCvm& access = *node->AsIndExpr(go_any_kind);
    PaType* type = access.Type();
    if (access.HasVariable() || access.IsVolatileAccess() || !type || !type->AsScalar()) continue;
    Record(access, writtenInside);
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
  const GoExprCvm* address = StrippedOperand(access.Op1());
  while (address && address->Kind() == go_addr_add) {
    const GoExprCvm* step = StrippedOperand(address->Op2());
    const GoConstCvm* constant = step ? step->AsConst() : nullptr;
    // A place computed at run time would need the loop sub-groups, which are not made.
    if (!constant) return;
    offset += constant->Value64();
    if (offset > kPointerScanOffsetLimit || offset < -kPointerScanOffsetLimit) return;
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
  if (made) groups_.push_back(Group{number, {}});
  groups_[entry->second].places[{offset, access.Type()->Size()}].push_back(const_cast<GoIndExprCvm*>(&access));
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

// Places before the object or past its end are left alone: a variable of the object would then
// stand for memory outside it.
bool GoVarPointerScan::Worthwhile(const Group& group, uint64_t objectSize) const {
  if (objectSize == 0 || objectSize > static_cast<uint64_t>(kPointerScanOffsetLimit)) return false;
  bool repeated = false;
  for (const auto& [place, accesses] : group.places) {
    const auto [offset, size] = place;
    if (offset < 0 || static_cast<uint64_t>(offset) + size > objectSize) return false;
    repeated = repeated || accesses.size() > 1;
  }
  return repeated;
}
