// The order of a function's blocks while the layout moves them: loops are placed so that their
// latch falls into their header, blocks are pulled behind a predecessor that then falls into
// them, and exception code can move behind normal code. Moves change only this order; Apply
// writes it into the blocks' list links.
#pragma once

#include <cstdint>
#include <vector>

class CgBasicBlock;
class CgFlowGraph;
class CgLoop;

class CgBlockOrder {
 public:
  // Starts from the graph's list order.
  explicit CgBlockOrder(CgFlowGraph& graph);

  // Every real loop, inner loops first, then the fall-through arrangement.
  void LayoutLoops(bool switchSafe);
  void MoveExceptionCodeToEnd();
  // Writes the order into the blocks; answers the last block.
  CgBasicBlock* Apply();

  CgBasicBlock* Next(const CgBasicBlock* block) const;
  CgBasicBlock* Previous(const CgBasicBlock* block) const;

 private:
  void PlaceLoop(CgLoop& loop, bool switchSafe);
  // The chain ending at `latch` to move before the header, or false.
  bool FindChain(CgBasicBlock* latch, const CgBasicBlock* header, bool switchSafe, CgBasicBlock*& first) const;
  void ArrangeFallThroughs();
  void Unlink(CgBasicBlock* first, CgBasicBlock* last);
  void MoveBefore(CgBasicBlock* block, CgBasicBlock* first, CgBasicBlock* last);
  void MoveAfter(CgBasicBlock* block, CgBasicBlock* first, CgBasicBlock* last);
  CgBasicBlock* Last() const;

  CgFlowGraph& graph_;
  // The list order before any move.
  std::vector<CgBasicBlock*> original_;
  CgBasicBlock* first_ = nullptr;
  std::vector<CgBasicBlock*> next_;
  std::vector<CgBasicBlock*> previous_;
};
