// One copy of a loop's blocks behind a block of the same function, for the transformations
// that replicate loop bodies. The copy gets fresh labels and inline-call numbers and, when
// asked, fresh per-iteration variables; its back edge goes where the caller says and the
// loop's exit test can be left out.
#pragma once

#include "compiler_core/optimizer/makers/GoUnrollMaker.h"

#include <cstdint>
#include <vector>

class GoBasicBlock;
class GoFunction;
class GoLabelCvm;
class GoLoopInfo;
class GoMakerBase;
class GoRootCvm;

struct UnrollCopyArgs {
  // The new blocks go behind this one, each behind the previous.
  GoBasicBlock* after = nullptr;
  // The one root not copied (the exit test), or null.
  const GoRootCvm* skip = nullptr;
  // Stands in the copy where the header's label stood.
  GoRootCvm* headerReplacement = nullptr;
  // The body's back edge and where its copy jumps.
  const GoRootCvm* backEdge = nullptr;
  GoRootCvm* backEdgeTarget = nullptr;
  // Receives each new block when given.
  std::vector<GoBasicBlock*>* newBlocks = nullptr;
  // Blocks copied ahead of the loop's own, when given.
  const std::vector<GoBasicBlock*>* extraBlocks = nullptr;
  // The copy ends at the skip node with a jump to the back-edge target; syncs are left out.
  bool stopAtSkip = false;
  // Makes the replacement temporaries.
  GoMakerBase* maker = nullptr;
  // Per-iteration variables get fresh copies.
  bool renameVariables = false;
};

class UnrollCopier {
public:
  // The blocks are the loop's, in flow order; the exit labels those outside the loop that
  // they jump to; the variable map is shared by every copy of one unrolling.
  UnrollCopier(GoLabelCvm* headerLabel, const std::vector<GoBasicBlock*>& blocks, GoFunction& function,
               const std::vector<GoRootCvm*>& exitLabels, GoVariableMap& variableMap, GoLoopInfo& info);

  // Answers the last new block, `after` when nothing was copied.
  GoBasicBlock* CopyBlocks(const UnrollCopyArgs& args);
  // The renumbering of inline-call numbers the last copy used; empty when it needed none.
  const std::vector<uint32_t>& NumberMap() const { return numberMap_; }

private:
  void ReplacePerIterationVariables(GoMakerBase& maker);

  GoLabelCvm* headerLabel_;
  const std::vector<GoBasicBlock*>& blocks_;
  GoFunction& function_;
  const std::vector<GoRootCvm*>& exitLabels_;
  GoVariableMap& variableMap_;
  GoLoopInfo& info_;
  std::vector<uint32_t> numberMap_;
};
