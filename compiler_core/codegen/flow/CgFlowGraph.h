// The block list of one function's forest: its basic blocks in list order and by number, the
// start and exit blocks, the blocks' forward and backward depth-first orders, the dominator and
// post-dominator trees, the loops with their nesting, the separation of exception code from
// normal code with veneers between them, and the layout that orders the blocks for
// fall-through. The tree factory fills it root by root; the forest builds it before the
// allocation rounds. Blocks, loops and veneers are numbered by creation, and every order that
// decides code follows those numbers. All walks are iterative.
#pragma once

#include "compiler_core/codegen/CgBasicBlock.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class CgCvm;
class CgCvmMaker;
class CgLabelCvm;
class CgRootCvm;
class CgVariableLocation;

class CgFlowGraph {
 public:
  CgFlowGraph() = default;
  CgFlowGraph(const CgFlowGraph&) = delete;
  CgFlowGraph& operator=(const CgFlowGraph&) = delete;
  // Deletes the roots of every block, then every label.
  ~CgFlowGraph();

  // A new empty block numbered by the vector size; linked at the end of the list when asked
  // (the first linked block is the start block).
  CgBasicBlock* AppendBlock(bool link);
  // A new block linked after `after` in list order.
  CgBasicBlock* InsertBlockAfter(CgBasicBlock* after);
  // The graph owns every label of the function, placed or not.
  void AdoptLabel(CgLabelCvm* label);
  // A new label of the kind, owned by the graph, with empty debug information, in no block yet.
  CgLabelCvm* MakeLabel(CgCvmMaker& maker, int32_t kind);
  // Ends the block with a goto to the label, with empty debug information.
  void AppendGoto(CgBasicBlock* block, CgCvmMaker& maker, CgLabelCvm* label);
  // Unlinks the label root from its block and deletes it.
  void DeleteLabel(CgLabelCvm* label);

  // The layout, the veneers, the region flags of jumps and the removal of unused labels.
  void Build(CgCvmMaker& maker, bool loopLayout, bool moveExceptionCode, bool switchSafe);
  // Picks the one returning block or appends an exit block, then the loop data and regions.
  void FindExit();
  void RecomputeLoopData();
  // Predecessor lists and the two depth-first orders.
  void OrderBlocks();
  void IntroduceVeneers(CgCvmMaker& maker);
  // A block whose way on is no longer the next block in list order goes there by a jump (to
  // a label made at the front of the target when it has none).
  void KeepFallThroughs(CgCvmMaker& maker);
  void MarkNormalCode();

  struct Uses {
    CgBasicBlock* commonBlock = nullptr;
    CgCvm* singleUse = nullptr;
    // The roots of the uses that lie in the common block, with that block.
    std::vector<std::pair<CgRootCvm*, CgBasicBlock*>> inCommonBlock;
  };
  // The uses of a variable except `ignore`: their nearest common dominator block, the use when
  // there is one, and the uses in that block.
  Uses CollectUses(const CgVariableLocation& location, const CgCvm* ignore) const;

  CgBasicBlock* StartBlock() const { return start_; }
  CgBasicBlock* ExitBlock() const { return exit_; }
  CgBasicBlock* LastBlock() const { return last_; }
  void SetLastBlock(CgBasicBlock* block) { last_ = block; }
  uint32_t BlockCount() const { return uint32_t(blocks_.size()); }
  CgBasicBlock* Block(uint32_t number) const { return blocks_.at(number).get(); }
  CgBasicBlock* FirstForward() const { return firstForward_; }
  CgBasicBlock* FirstBackward() const { return firstBackward_; }
  // The whole-function loop, the root of the loop tree.
  CgLoop* FunctionLoop() const { return functionLoop_.get(); }
  // Blocks in list order.
  std::vector<CgBasicBlock*> ListOrder() const;

 private:
  void ClearLoopData();
  void BuildDominators();
  void BuildPostDominators();
  void FindLoops();
  void MarkModeChangingJumps();
  void RemoveUnusedLabels();

  std::vector<std::unique_ptr<CgBasicBlock>> blocks_;
  CgBasicBlock* start_ = nullptr;
  CgBasicBlock* exit_ = nullptr;
  CgBasicBlock* last_ = nullptr;
  CgBasicBlock* firstForward_ = nullptr;
  CgBasicBlock* firstBackward_ = nullptr;
  // The roots of the two trees: nodes without a parent own their subtrees.
  std::vector<CgBasicBlock::Tree*> dominatorRoots_;
  std::vector<CgBasicBlock::Tree*> postDominatorRoots_;
  std::unique_ptr<CgLoop> functionLoop_;
  // Only owned here, never walked for output.
  std::unordered_set<CgLabelCvm*> labels_;
};
