// Indirect variables for the memory behind pointers: a reaching-definition scan groups the loads
// and stores through a pointer variable by that variable and the one definition of it that
// reaches them; a group with several accesses at one constant place inside the pointed-to
// object gets an indirect variable, and its accesses name it with their offsets. Needs a current
// data flow; leaves the new variables live in the table, so the data flow must be computed again.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

class GoCtrlFlow;
class GoIndExprCvm;
class GoVarTab;

class GoVarPointerScan final : public GoReachingDef {
public:
  // Runs the scan over the function's blocks and makes the variables it allows; answers whether
  // it made any.
  static bool CreatePointerVariables(GoCtrlFlow& flow, GoDataFlowImpl& dataFlow, GoVarTab& table);

private:
  // (pointer variable number, whether a definition reaches, its creation number, nesting flag).
  using Key = std::tuple<uint32_t, bool, uint64_t, bool>;
  // (offset, access size in bytes).
  using Place = std::pair<int64_t, uint64_t>;
  struct Group {
    uint32_t pointer;
    std::map<Place, std::vector<GoIndExprCvm*>> places;
  };

  GoVarPointerScan(GoDataFlowImpl& dataFlow, GoVarTab& table);

  void BlockBegin(const GoBasicBlock& block) override { block_ = &block; }
  void Visit(const GoRootCvm& root) override;
  void Record(const GoIndExprCvm& access, const SmallBitSet& writtenInside);
  bool NestedIn(const GoRootCvm* definition) const;
  // The variables that the statement's accesses may write before the statement itself stores.
  SmallBitSet WrittenInside(const GoRootCvm& root) const;
  bool Worthwhile(const Group& group, uint64_t objectSize) const;

  GoVarTab& table_;
  uint32_t variableCount_;
  const GoBasicBlock* block_ = nullptr;
  std::map<Key, size_t> index_;
  std::deque<Group> groups_;
};
