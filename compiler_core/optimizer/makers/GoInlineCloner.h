// The maker that copies a callee's body into a caller. Every variable is renamed except the
// caller's result variable; labels get fresh copies carrying the inliner's label flag; a
// return of a value stores the value into the caller's result; the callee's leaves become
// jumps, by their exit numbers, to the caller's roots that continue after the call.
#pragma once

#include "compiler_core/optimizer/makers/GoLabelMapper.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Callee node to its copy, filled by the inliner while it copies; looked up only.
using GoNodeMap = std::map<const GoCvm*, GoCvm*>;

// The caller's roots that the callee's leave exits 2, 3 and 7 lead to; exit 3 may have none.
struct GoInlineExits {
  GoRootCvm* exit2;
  GoRootCvm* exit3;
  GoRootCvm* exit7;
};

class GoInlineCloner final : public GoUnrollMaker {
public:
  // The result address (null when the call's value is not wanted) stays the caller's own.
  // Hands the entries of the callee's access groups to the groups that replaced them.
  ~GoInlineCloner() override;

  static std::unique_ptr<GoInlineCloner> New(GoExprCvm* resultAddress, const GoInlineExits& exits,
                                             PaType* resultType, const GoNodeMap* nodeMap, DiInlineMapper* mapper,
                                             int32_t mapSteps, GoFunction* caller,
                                             const std::vector<uint32_t>& instanceTable, uint8_t labelFlag);

  // The label that starts the callee's first block.
  void SetCalleeEntryLabel(GoRootCvm* label) { calleeEntryLabel_ = label; }

  GoRootCvm* RemapLabel(GoRootCvm* root) override { return labels_.Map(root); }
  GoAccessDescriptor AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) override;
  GoAccessGroup* MapAccessGroup(GoAccessGroup* group) override;
  GoRootCvm* AfterClone(const GoRootCvm* source, GoRootCvm* copy) override;
  void MapVariable(GoVar* copy, const GoVar* source) override;
  GoRootCvm* Clone(const GoRootExprConcreteCvm* node) override;
  GoExprCvm* Clone(const GoDependentLoadCvm* node) override;
  GoRootCvm* Clone(const GoLeaveCvm* node) override;
  using GoUnrollMaker::Clone;

private:
  GoInlineCloner(GoExprCvm* resultAddress, const GoInlineExits& exits, PaType* resultType, const GoNodeMap* nodeMap,
                 GoFunction* caller, const std::vector<uint32_t>& instanceTable, uint8_t labelFlag);

  // The callee's end: one exit for each way the leave's block is reached, to the caller.
  GoLeaveCvm* CloneEndLeave(const GoLeaveCvm* node);
  GoCvm* MappedNode(const GoCvm* node) const;

  GoExprCvm* resultAddress_;
  GoInlineExits exits_;
  GoRootCvm* calleeEntryLabel_ = nullptr;
  PaType* resultType_;
  // A new block of the caller, before the fall-through's, that leaves by `exit` to it.
  GoRootCvm* LandingBlock(uint8_t exit);

  const GoNodeMap* nodeMap_;
  GoLabelMapper labels_;
  // Callee group to the caller's group that replaces it; looked up, and walked only to hand
  // entries over, whose order within a group is kept.
  std::map<const GoAccessGroup*, GoAccessGroup*> groups_;
};
