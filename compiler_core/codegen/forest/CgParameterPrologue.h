// The parameter prologue of a forest: the run of parameter copies behind the entry of the
// start block. Before each allocation round it is reset; once storage is known it is pruned:
// copies that only move a value from one frame slot to another are disabled, and where the
// target places parameters itself a copy from a register into the frame records its
// destination as the parameter's partner instead of running.
#pragma once

#include <cstdint>
#include <vector>

class CgBlockLiveness;
class CgFlowGraph;
class CgRootCvm;
class CgVariableTab;

class CgParameterPrologue {
 public:
  CgParameterPrologue(CgFlowGraph& blocks, CgVariableTab& table, bool parametersByTarget)
      : blocks_(blocks), table_(table), parametersByTarget_(parametersByTarget) {}

  // Every copy runs again, ordered by destination.
  void Reset();
  // The liveness, when given, forgets what a disabled partner copy touched in the start block.
  void Prune(CgBlockLiveness* liveness);

  // 3, 2, 5, 8 or 4 for a copy by where its source and destination live (register to register,
  // register to memory, memory to register, memory to memory without and with a conversion);
  // 9 for any other disabled root, 10 for any other root.
  static int32_t ClassOf(CgRootCvm& root);
  std::vector<CgRootCvm*> Roots() const;

 private:
  // Orders the prologue by exchanging neighbours, so equal keys keep their order.
  template <class Less>
  void Sort(Less less);

  CgFlowGraph& blocks_;
  CgVariableTab& table_;
  bool parametersByTarget_;
};
