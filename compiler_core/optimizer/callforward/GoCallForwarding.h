// Moves a call whose result a statement stores into a variable (v = f(a)) into the statement
// right after it when that statement is the one reader of v: `t = f(a); x = t + 1;` becomes
// `x = f(a) + 1;`. Each statement's summary of what it reads, writes and clobbers decides
// whether the call may run in the middle of the reader's evaluation instead of before it.
// Needs the dominator tree and a current data flow; leaves the data flow stale.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class GoBasicBlock;
class GoCallCvm;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoTargetControlAdvanced;
class GoVar;

class GoCallForwarding {
public:
  // What one statement touches, by variable number; one index past the variables stands for
  // memory that no variable describes.
  struct Summary {
    // The variable the statement stores whole, else null.
    const GoVar* variable = nullptr;
    SmallBitSet read;
    // Read a second time, in part, or by a volatile read; any volatile access but the final
    // store also reads memory that no variable describes.
    SmallBitSet readAgain;
    // What calls and assembly may touch, and what bit-field reads read.
    SmallBitSet clobbered;
    // What accesses other than plain loads and the statement's own final store change, and
    // what they read.
    SmallBitSet updated;
  };

  // The single load of v in a statement that may take a call in its place.
  struct Use {
    GoIndExprCvm* load = nullptr;
    // The innermost call around the load and the argument links passed on the way up to it.
    GoCallCvm* enclosing = nullptr;
    int32_t links = 0;
  };

  explicit GoCallForwarding(GoFunction& function);

  // Answers whether a statement changed.
  static bool RunOnFunction(GoFunction& function);
  bool ForwardInBlock(GoBasicBlock& block);
  // Null load when the statement reads v more than once or otherwise than whole, holds
  // assembly, or holds a call that does not enclose the load.
  static Use FindSingleUse(GoRootCvm& statement, const GoVar& variable);
  // A plain statement whose expression is a non-volatile store of a call.
  static bool IsCallStore(const GoRootCvm& statement);

private:
  Summary Summarize(const GoRootCvm& statement) const;
  void AddAccess(const GoIndExprCvm& access, bool finalStore, Summary& summary) const;
  // The load of v in Later that the call E stores into v may replace, else null.
  GoIndExprCvm* Qualifies(const GoRootCvm& earlier, const Summary& u, const GoRootCvm& later, const Summary& a,
                          const SmallBitSet& live) const;
  void Forward(GoRootCvm& earlier, GoIndExprCvm& load);

  GoFunction& function_;
  GoDataFlowImpl& flow_;
  GoTargetControlAdvanced* target_;
  int32_t levelClass_;
  uint32_t anyMemory_;
  // The debug markers passed between the store and its reader, last first.
  std::vector<GoRootCvm*> markers_;
};
