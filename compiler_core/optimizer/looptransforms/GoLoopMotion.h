// Code motion out of one loop: every largest invariant expression gets the loop mark that
// tells global CSE where to compute it, stores of an invariant value to a variable nothing
// else in the loop touches go in front of the loop, induction updates x = x + c of such a
// variable go there with c multiplied by the trip count, and a loop of nothing but such
// updates and the exit test reading them stops iterating.
#pragma once

#include "compiler_core/optimizer/rootaccess/GoAccessSets.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

struct GoAnnotation;
class GoBasicBlock;
class GoExprCvm;
class GoJumpCvm;
class GoLoop;
class GoLoopAnalysis;
class GoLoopInfo;
class GoLoopOptimizerState;
class GoMakerBase;
class GoRootCvm;

class GoLoopMotion : public GoAccessSets {
public:
  GoLoopMotion(GoFunction& function, GoLoopInfo& info, GoLoopOptimizerState& state, GoLoopAnalysis* analysis,
               GoMakerBase& maker);

  // True when the loop was emptied: it no longer iterates.
  bool Run(GoLoop* loop);

private:
  // How the statement is used by the loop's other roots; mode 1 lets induction updates of the
  // same variable and an exit test that reads it pass.
  bool UsedElsewhere(GoRootCvm* statement, int mode);
  void CollectBlocks(GoLoop* loop);
  // Marks the largest invariant parts of the expression; `record` keeps them by statement.
  void CollectInvariants(GoExprCvm* expression, bool record);
  bool LoadDefinedInInnerLoop(const GoExprCvm* expression) const;
  // Marks the expression for global CSE to compute it in front of the loop.
  void MarkForHoisting(GoExprCvm* expression);
  void Hoist(GoRootCvm* statement);
  bool CanMoveUpdateOut(GoRootCvm* statement) const;
  void MoveUpdateOut(GoRootCvm* statement, int32_t kind, GoExprCvm* c);
  // The invariant operand of an update of the store's own address, with the operator kind.
  GoExprCvm* UpdateStep(GoExprCvm* store, bool firstFormToo, int32_t* kind) const;
  bool InLoop(const GoBasicBlock* block) const;

  GoFunction& function_;
  GoLoopInfo& info_;
  GoLoopOptimizerState& state_;
  GoLoopAnalysis* analysis_;
  GoMakerBase& maker_;
  GoLoop* loop_ = nullptr;
  GoJumpCvm* entryJump_ = nullptr;
  GoRootCvm* currentRoot_ = nullptr;
  const GoAnnotation* mark_ = nullptr;
  // Recorded invariants of the candidate blocks' statements; looked up only.
  std::map<const GoRootCvm*, std::vector<GoExprCvm*>> invariants_;
  std::vector<GoBasicBlock*> loopBlocks_;
  std::deque<GoBasicBlock*> candidateBlocks_;
  // The walk's stack, kept between statements.
  std::vector<GoExprCvm*> pending_;
  std::set<const GoRootCvm*> exitFedUpdates_;
  GoJumpCvm* exitTest_ = nullptr;
};

// Answers whether the loop no longer iterates (the later steps of the pass skip it).
bool GoMoveLoopCode(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker);
