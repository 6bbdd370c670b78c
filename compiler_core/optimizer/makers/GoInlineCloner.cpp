#include "compiler_core/optimizer/makers/GoInlineCloner.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

#include <set>

namespace {

// The leave kinds of the callee's leaves: 0 ends the body, 1 has several exits, 2 to 5
// leave by one exit of their own number; 6 to 8 never stand in a callee's body.
constexpr int32_t kEndLeave = 0;
constexpr int32_t kJoinLeave = 1;
constexpr int32_t kEntryLeave = 6;
constexpr int32_t kLastIllegalLeave = 8;
constexpr uint8_t kFallThroughExit = 7;

// The ways a leave's block is reached: a block ending in a leave by that leave's kind, any
// other by falling through (7).
std::set<uint8_t> ArrivingExits(const GoLeaveCvm* leave) {
  std::set<uint8_t> exits{kFallThroughExit};
  for (GoBasicBlock* predecessor : GoPredecessorBlocks(leave->Block())) {
    GoRootCvm* first = predecessor->Roots().First();
    const GoLeaveCvm* closing = first ? first->Prev()->AsLeave(go_any_leave) : nullptr;
    if (closing) exits.insert(static_cast<uint8_t>(closing->LeaveKind()));
  }
  return exits;
}

}  // namespace

std::unique_ptr<GoInlineCloner> GoInlineCloner::New(GoExprCvm* resultAddress, const GoInlineExits& exits,
                                                    PaType* resultType, const GoNodeMap* nodeMap,
                                                    DiInlineMapper* mapper, int32_t mapSteps, GoFunction* caller,
                                                    const std::vector<uint32_t>& instanceTable, uint8_t labelFlag) {
  std::unique_ptr<GoInlineCloner> cloner(
      new GoInlineCloner(resultAddress, exits, resultType, nodeMap, caller, instanceTable, labelFlag));
  cloner->SetMapper(mapper);
  cloner->SetMapSteps(mapSteps);
  return cloner;
}

GoInlineCloner::GoInlineCloner(GoExprCvm* resultAddress, const GoInlineExits& exits, PaType* resultType,
                               const GoNodeMap* nodeMap, GoFunction* caller,
                               const std::vector<uint32_t>& instanceTable, uint8_t labelFlag)
    : GoUnrollMaker(caller, nullptr, instanceTable, nullptr, true), resultAddress_(resultAddress), exits_(exits),
      resultType_(resultType), nodeMap_(nodeMap), labels_(*this, {}, labelFlag) {
  if (GoVar* result = resultAddress ? GoAddressedVariable(resultAddress) : nullptr) KeepVariable(result);
}

GoCvm* GoInlineCloner::MappedNode(const GoCvm* node) const {
  if (!node || !nodeMap_) return nullptr;
  auto found = nodeMap_->find(node);
  return found == nodeMap_->end() ? nullptr : found->second;
}

GoAccessDescriptor GoInlineCloner::AccessDescriptor(const GoIndExprCvm*, const GoExprCvm* copiedAddress) {
  bool valid = true;
  int32_t offset = 0;
  GoVar* variable = GoAddressedVariableAndOffset(copiedAddress, &valid, &offset);
  return {variable, valid, offset};
}

GoInlineCloner::~GoInlineCloner() {
  for (const auto& [calleeGroup, callerGroup] : groups_) {
    for (GoVar* variable : calleeGroup->Entries())
      if (GoVar* copy = MappedVariable(variable)) callerGroup->Add(copy);
  }
}

GoAccessGroup* GoInlineCloner::MapAccessGroup(GoAccessGroup* group) {
  if (!group) return nullptr;
  GoAccessGroup*& copy = groups_[group];
  if (!copy) copy = function_->PushQueue();
  return copy;
}

GoRootCvm* GoInlineCloner::AfterClone(const GoRootCvm* source, GoRootCvm* copy) {
  copy = GoUnrollMaker::AfterClone(source, copy);
  if (!copy) return copy;
  for (GoExprCvm* node = copy->FirstLeaf(); node; node = node->PostOrderNext()) {
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access) continue;
    if (GoCvm* associated = MappedNode(access->Associated())) access->SetAssociated(associated->AsIndExpr(go_any_kind));
  }
  return copy;
}

void GoInlineCloner::MapVariable(GoVar* copy, const GoVar* source) {
  GoVar::Common* copied = copy->CommonPart();
  if (!copied->LinkedNode()) copied->SetLinkedNode(MappedNode(source->CommonPart()->LinkedNode()));
}

GoRootCvm* GoInlineCloner::Clone(const GoRootExprConcreteCvm* node) {
  if (node->Kind() != go_return_value) return GoUnrollMaker::Clone(node);
  GoExprCvm* value = CloneExpr(node);
  // Without a result address the caller does not want the value; it is still computed.
  if (resultAddress_) value = MakeStore(resultType_, resultAddress_->Clone(*this), value, nullptr);
  return AfterClone(node, MakeRootExpr(value));
}

GoExprCvm* GoInlineCloner::Clone(const GoDependentLoadCvm*) {
  GoInternalError("GoInlineCloner::Clone(GoDependentLoadCvm *)", "Should not happen");
}

GoLeaveCvm* GoInlineCloner::CloneEndLeave(const GoLeaveCvm* node) {
  std::set<uint8_t> exits = ArrivingExits(node);
  if (!exits_.exit3) exits.erase(3);
  GoLeaveCvm* copy = MakeLeave(kJoinLeave);
  for (uint8_t exit : exits) {
    switch (exit) {
    case 1:
    case kFallThroughExit: copy->SetExit(kFallThroughExit, exits_.exit7); break;
    case 2: copy->SetExit(2, exits_.exit2); break;
    case 3: copy->SetExit(3, exits_.exit3); break;
    case 4:
    case 5: copy->SetExit(exit, LandingBlock(exit)); break;
    default: FatalGeneralError("GoInlineCloner::CloneLeave - this cannot happen");
    }
  }
  return copy;
}

// A rethrow (4) or an unexpected exception (5) in the callee still leaves the caller's code
// by its own kind, so it gets a block of its own that leaves that way to the fall-through.
GoRootCvm* GoInlineCloner::LandingBlock(uint8_t exit) {
  GoLabelCvm* label = MakeLabel(0);
  GoLeaveCvm* leave = MakeLeave(exit);
  leave->SetExit(exit, exits_.exit7);
  leave->LinkAfter(label);
  function_->Blocks().InsertBlocksBefore(label, exits_.exit7->Block());
  return label;
}

GoRootCvm* GoInlineCloner::Clone(const GoLeaveCvm* node) {
  const int32_t kind = node->LeaveKind();
  if (kind == kEndLeave) return CloneEndLeave(node);
  if (kind == kJoinLeave) {
    GoLeaveCvm* copy = MakeLeave(kJoinLeave);
    for (const auto& [exit, link] : node->Exits()) copy->SetExit(exit, RemapLabel(node->ExitTarget(exit)));
    return copy;
  }
  if (kind > kLastIllegalLeave) return AfterClone(node, MakeLeave(kind));
  if (kind >= kEntryLeave) FatalGeneralError("CloneLeave - illegal kind");
  const uint8_t exit = static_cast<uint8_t>(kind);
  GoRootCvm* target = node->ExitTarget(exit);
  // Leaving by exit 3 back to the callee's first label has no exit 3 of the caller to go to
  // when the inliner gave none: it leaves by kind 6 to the copy of that label.
  if (kind == 3 && !exits_.exit3 && target && target == calleeEntryLabel_) {
    GoLeaveCvm* copy = MakeLeave(kEntryLeave);
    copy->SetExit(kEntryLeave, RemapLabel(target));
    return copy;
  }
  GoLeaveCvm* copy = MakeLeave(kind);
  copy->SetExit(exit, RemapLabel(target));
  return copy;
}
