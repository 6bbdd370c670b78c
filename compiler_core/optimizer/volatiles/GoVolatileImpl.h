// Moves the value of a compiler temporary into the statement right after its store when that
// statement reads the temporary once and nothing later does: `t = *p; x = t + 1;` becomes
// `x = *p + 1;`. At the higher levels only temporaries holding a volatile read move, so that
// the read sits in the statement that consumes it; below them every qualifying temporary does.
// Needs the dominator tree and a current data flow; leaves the data flow stale.
#pragma once

#include "compiler_core/optimizer/rootaccess/GoLiveTemporaryChecker.h"

#include <vector>

class GoBasicBlock;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoVar;

class GoVolatileImpl final : public GoLiveTemporaryChecker {
public:
  GoVolatileImpl(GoFunction& function, bool allTemporaries);

  // Answers whether a statement changed.
  static bool RunOnFunction(GoFunction& function, bool allTemporaries);
  bool Run();
  // Forwards the temporaries stored just before the statement into it.
  void ForwardInto(GoRootCvm& statement, GoBasicBlock& block);

protected:
  void OnLoad(GoIndExprCvm& load) override;

private:
  void Sweep(GoBasicBlock& block);
  // The plain store to a whole temporary that the statement is, when it may move.
  GoIndExprCvm* MovableStore(GoRootCvm& root, bool structures) const;
  // The loads in the statement that read the whole variable: 3 stands for three or more.
  int32_t CountReads(GoRootCvm& statement, const GoVar& variable, GoIndExprCvm** only) const;

  GoFunction& function_;
  bool allTemporaries_;
  bool secondSweep_ = false;
  bool changed_ = false;
  // The debug markers skipped between a store and its reader in the second sweep, last first.
  std::vector<GoRootCvm*> markers_;
  // The blocks where a volatile read went into a temporary, each run of one block once.
  std::vector<GoBasicBlock*> volatileBlocks_;
};
