// Drives the phases of a function over its blocks and trees: each phase is a tree rewriter that
// the runner lends its record pool and hands, block by block, the variables live on entry and
// the loop depth, and, tree by tree, the debug records before the tree. The runner also labels
// every node with the target's terminal before the first allocation pass and recomputes every
// node's selection state after each live-range pass; a tree the table cannot match stops the
// compilation with "Illegal state" after a report on standard error.
#pragma once

#include "compiler_core/codegen/regal/CgRegalMemoryPool.h"

#include <iosfwd>

class CgBlockLiveness;
class CgCvm;
class CgFlowGraph;
class CgInterface;
class CgTable;
class CgTreeRewriter;

class CgForestPhaseRunner {
 public:
  explicit CgForestPhaseRunner(CgInterface& target);

  // Both give every record back to the pool.
  void BeginFunction();
  void EndFunction();
  // False when the target could not label some node; every tree is labelled all the same.
  bool LabelTerminals(CgFlowGraph& blocks);
  // The answer of the phase's EndForest.
  bool Run(CgFlowGraph& blocks, const CgBlockLiveness& liveness, CgTreeRewriter& phase);
  void RelabelStates(CgFlowGraph& blocks);
  // "(state:kind:type)" per node in pre-order, without separators.
  static void DumpTree(const CgCvm& node, std::ostream& out);

 private:
  const CgTable& table_;
  CgInterface& target_;
  CgRegalMemoryPool pool_;
};
