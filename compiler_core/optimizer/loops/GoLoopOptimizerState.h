// Where the loop optimizer of a function is: a state word driven by events. A run rebuilds
// the loop analysis and the loop information, then carries out the passes of its states in
// order (nesting, per loop, unrolling, final); after the passes whose changes need fresh
// trees it ends early, the caller brings the function up to date and runs it again.
#pragma once

#include "compiler_core/optimizer/loops/GoLoopTransforms.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

class GoBasicBlock;
class GoFunction;
class GoJumpCvm;
class GoLoop;
class GoLoopAnalysis;
class GoRootCvm;

// What the loop transformations record for one another across the runs of a function.
struct GoLoopOptimizerData {
  // Creation numbers of conditional jumps that a transformation found always false or no
  // longer needed; the latch tests among them are removed after the last run.
  std::set<uint64_t> redundantTests;
  // Creation numbers of the header labels of the loops that unrolling with a remainder made;
  // they are left alone, as each repeated pass would multiply their factor again.
  std::set<uint64_t> remainderLoops;
};

class GoLoopOptimizerState {
public:
  // The events.
  static constexpr int32_t kStep = 0;
  static constexpr int32_t kChanged = 1;
  static constexpr int32_t kRepeat = 2;
  // Unrolling passes one function may take.
  static constexpr int32_t kUnrollLimit = 8;

  explicit GoLoopOptimizerState(GoFunction& function);
  ~GoLoopOptimizerState();
  GoLoopOptimizerState(const GoLoopOptimizerState&) = delete;
  GoLoopOptimizerState& operator=(const GoLoopOptimizerState&) = delete;

  bool Run() { return Optimize(); }
  // True when the run ended early: the caller updates the function and calls again.
  bool Optimize();
  // Moves the state by the table and answers the new one; an illegal transition stops.
  int32_t Event(int32_t event);
  void MarkChanged();
  void ReplaceAndMarkChanged(GoJumpCvm* jump, GoRootCvm* label);
  void SignalEvent2() { Event(kRepeat); }
  bool InUnrollRepeat() const { return *state_ == 8; }
  bool NeedsRestart() const;
  void RemoveRecordedLatchTests(GoFunction& function);
  // The jump entering `block` from the one predecessor whose loop strictly encloses its own.
  static GoJumpCvm* EntryJump(GoBasicBlock* block);

  int32_t State() const { return *state_; }
  GoLoopOptimizerData& Data() { return *data_; }
  GoLoopAnalysis* Analysis() const { return analysis_.get(); }
  GoFunction& Function() const { return function_; }
  // Each line the optimizer traces: state changes and the transformations it skipped.
  void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

private:
  void AttachLoopInformation();
  void DetachLoopInformation();
  // Runs a transformation when its switch is on and it is built; answers its result.
  bool Apply(GoLoopTransformId id, GoLoop* loop);
  void Trace(const std::string& line) const;
  void NestingPass();
  void PerLoopPass();
  void UnrollingPass();
  void FinalPass();
  void SkipFirstTest(GoLoop* loop);
  bool EndEarly();

  GoFunction& function_;
  std::unique_ptr<int32_t> state_;
  std::unique_ptr<GoLoopOptimizerData> data_;
  std::unique_ptr<GoLoopAnalysis> analysis_;
  std::function<void(const std::string&)> trace_;
  // Loops of this run by loop number: collapsed by the nesting pass, done by the per-loop pass.
  std::set<int32_t> collapsed_;
  std::set<int32_t> done_;
  // Skipped transformations already traced in this run's state.
  std::set<int32_t> traced_;
  int32_t unrollPasses_ = 0;
};

// The last statement of the one block outside the header's loop that jumps to the header,
// when that block has no other successor; null when several blocks enter or it has more.
GoRootCvm* GoLoopEntryPredecessor(GoBasicBlock* header);
// The jump in the one outside predecessor that targets the header; null when several enter
// or neither of its jumps does.
GoJumpCvm* GoLoopEntryJump(GoBasicBlock* header);
// The first statement of a block after its label and the debug syncs; null for an empty block.
GoRootCvm* GoLeadingStatement(const GoBasicBlock* block);
