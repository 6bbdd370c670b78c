// The variables a statement reads, added to a set that a backward walk over a block keeps:
// what may still be read after the statement being looked at. Loads call a hook first, for the
// passes that note which loads of a statement read what.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

class GoIndExprCvm;
class GoRootCvm;

class GoLiveTemporaryChecker {
public:
  GoLiveTemporaryChecker() = default;
  GoLiveTemporaryChecker(const GoLiveTemporaryChecker&) = delete;
  GoLiveTemporaryChecker& operator=(const GoLiveTemporaryChecker&) = delete;
  virtual ~GoLiveTemporaryChecker() = default;

  // Adds every variable the statement's accesses read; a plain store reads none.
  void Collect(const GoRootCvm& statement);

  SmallBitSet& Live() { return live_; }
  const SmallBitSet& Live() const { return live_; }

protected:
  virtual void OnLoad(GoIndExprCvm&) {}

private:
  SmallBitSet live_;
};
