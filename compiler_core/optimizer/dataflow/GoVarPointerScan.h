// Indirect variables for the memory behind pointers: a reaching-definition scan groups the loads
// and stores through a pointer variable by that variable and the one definition of it that
// reaches them; a group with several accesses at one constant place inside the pointed-to
// object, or at whole elements before or past a scalar one, gets an indirect variable, and its
// accesses name it with their offsets. Accesses at a
// place computed at run time are grouped per loop: those of one loop whose addresses are the
// same expression of the same definitions get one variable, which every variable of the address
// then reaches, so that a change of any of them is a change of the memory. Needs a current data
// flow; leaves the new variables live in the table, so the data flow must be computed again.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <vector>

class GoCtrlFlow;
class GoExprCvm;
class GoIndExprCvm;
class GoLoop;
class GoVarTab;
class PaType;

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
  // (variable number, whether a definition reaches, its creation number).
  using Operand = std::tuple<uint32_t, bool, uint64_t>;
  // The accesses of one loop at a place computed at run time.
  struct LoopGroup {
    const GoExprCvm* address;
    uint64_t size;
    std::vector<GoIndExprCvm*> accesses;
    std::set<Operand> operands;
    // Every access so far has the first one's address and size, from the same definitions.
    bool same;
  };
  struct Group {
    uint32_t pointer;
    std::map<Place, std::vector<GoIndExprCvm*>> places;
    // By loop number.
    std::map<int32_t, LoopGroup> loops;
    // The loops holding an access at a constant place.
    std::set<int32_t> placedLoops;
  };

  GoVarPointerScan(GoDataFlowImpl& dataFlow, GoVarTab& table);

  void BlockBegin(const GoBasicBlock& block) override { block_ = &block; }
  void Visit(const GoRootCvm& root) override;
  void Record(const GoIndExprCvm& access, const SmallBitSet& writtenInside);
  void RecordInLoop(Group& group, GoIndExprCvm& access, const SmallBitSet& writtenInside);
  // The variables and definitions the address is computed from; false when it reads anything
  // else or a variable the statement may change first.
  bool AddressOperands(const GoExprCvm& address, const SmallBitSet& writtenInside, std::set<Operand>& operands) const;
  bool NestedIn(const GoRootCvm* definition) const;
  // The variables that the statement's accesses may write before the statement itself stores.
  SmallBitSet WrittenInside(const GoRootCvm& root) const;
  // `outside`: some place lies before the object or past its end.
  static bool Worthwhile(const Group& group, PaType& object, bool& outside);
  // Lets the group of a loop take those of the loops inside it when all read the same place.
  static void MergeNestedLoops(Group& group, GoLoop* root);
  static bool LoopGroupsWorthwhile(const Group& group, uint64_t objectSize);
  static void CreateLoopVariables(const Group& group, PaType* object, GoVarTab& table);

  GoVarTab& table_;
  uint32_t variableCount_;
  const GoBasicBlock* block_ = nullptr;
  std::map<Key, size_t> index_;
  std::deque<Group> groups_;
};
