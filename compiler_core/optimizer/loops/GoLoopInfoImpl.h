// The loop information of one loop for one run of the loop optimizer: its exit arcs and the
// variables dead behind them, the analysed exit test with the trip count, its bound, the
// entry test and the counter's final value, and the value ranges the trip-count analysis
// needs. Nothing here changes the IR.
#pragma once

#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GoDataFlowImpl;
class GoFunction;
class GoJumpCvm;
class GoLoopAnalysis;
class GoLoopOptimizerState;
class GoMakerBase;
class GoRootCvm;

// One conditional exit jump: the counter side as a form, the invariant other side, and the
// compare kind under which the loop goes on (38, 39, 41, 42); side 1 when the counter side is
// the second operand.
struct GoExitTest {
  GoLoop* loop = nullptr;
  const GoJumpCvm* jump = nullptr;
  GoLinearForm form;
  const GoExprCvm* limit = nullptr;
  int32_t kind = 0;
  uint8_t side = 0;
};

class GoLoopInfoImpl final : public GoLoopInfo {
public:
  GoLoopInfoImpl(GoLoopAnalysis* analysis, GoLoopInfo* outer, GoFunction& function, GoLoopOptimizerState* state);
  ~GoLoopInfoImpl() override;

  void Build(GoLoop* loop) override;
  int32_t ExitCount() const override { return exitCount_; }
  int32_t FlaggedExitCount() const override { return flaggedExitCount_; }
  GoExprCvm* TripCount() const override;
  GoExprCvm* SingleExitTripCount() const override;
  void SetTripCount(GoExprCvm* count) override { tripCount_ = count; }
  bool HasTripBound() const override { return hasTripBound_; }
  uint32_t TripBound() const override { return tripBound_; }
  void NoteTripBound(uint32_t bound) override;
  GoExprCvm* EntryTest() const override;
  bool HasSingleExitTripCount() const override { return exitCount_ == 1 && tripCount_; }
  PaType* TripCountType() const override { return tripCountType_; }
  bool IsEntered() const override { return entered_; }
  bool IsInvariant(const GoExprCvm* expression) const override;
  const GoCvm* InvariantLoadSource(const GoExprCvm* expression) const override;
  bool CounterForm(const GoExprCvm* expression, GoLinearForm& form, bool checkRange, bool symbolic,
                   PaType* indexType) override;
  bool CounterFormInRange(const GoExprCvm* expression, GoLinearForm& form) override;
  bool IsCounterExpr(const GoExprCvm* expression) override;
  bool IsCounterIndexedLoadForm(const GoExprCvm* expression, GoLinearForm& form) override;
  bool IsCounterIndexedLoad(const GoExprCvm* expression) override;
  bool CannotOverflow(const GoLinearForm& form) const override;
  bool BlockLeavesLoop(const GoBasicBlock* block) const override;
  bool JumpLeavesLoop(const GoCvm* node) const override;
  bool IsInnermost() const override;
  bool HasCounter() const override;
  bool CounterFormsReach(const GoLoop* inner) const override;
  GoBasicBlock* Header() const override;
  bool IsDeadAtExits(const GoVar& variable) const override;
  bool IsDeadAtFlaggedExits(const GoVar& variable) const override;
  void SetExitReplacement(GoExprCvm* expression, GoExprCvm* value) override;
  GoExprCvm* TakeExitReplacementExpr() override { return std::exchange(replacementExpr_, nullptr); }
  GoExprCvm* TakeExitReplacementValue() override { return std::exchange(replacementValue_, nullptr); }
  int32_t NestValue() const override { return nestValue_; }
  void SetNestValue(int32_t value) override { nestValue_ = value; }
  GoCanonicalize* Canonicalizer() const override { return canonicalizer_.get(); }
  void Remember(uint32_t object, uint64_t number, const GoExprCvm* expression, uint64_t key) override;
  bool RecallNumber(uint32_t object, uint64_t& number) const override;
  uint32_t RecallObject(const GoExprCvm* expression, uint64_t key, GoLoopInfo* other) override;
  void MarkEntered() override { entered_ = true; }
  GoLoopCounter* TripCounter() const override { return tripCounter_; }
  uint32_t UnrollPragmaFactor() const override;
  const DiSourceRange& UnrollPragmaPosition() const override;
  GoPragmaUnroll* DisableUnrollPragma() override;
  GoBasicBlock* ExitBlock() const override { return exitBlock_; }

  // Beyond the interface, for the loop analysis, the optimizer and the dumps.
  GoLoop* Loop() const { return loop_; }
  GoLoopInfoImpl* Outer() const { return outer_; }
  GoLoopCounter* OwnCounter() const { return tripCounter_; }
  // A trip count that is a constant, and its value.
  bool HasTripCount() const;
  uint64_t ConstantTripCount() const;
  const SsValue* ExitValue() const { return exitValue_ ? &*exitValue_ : nullptr; }
  const SsValue* FinalValue() const { return finalValue_ ? &*finalValue_ : nullptr; }
  void NoteCounterMultiple(uint32_t multiple) { counterMultiple_ = multiple; }
  uint32_t CounterMultiple() const { return counterMultiple_; }
  // The block of the analysed exit test, whether a jump leaves the loop, and whether the
  // test lets the loop go on for the counter's first value.
  GoBasicBlock* TestBlock() const { return exitBlock_; }
  bool LeavesLoop(const GoCvm* jump) const { return JumpLeavesLoop(jump); }
  bool TestHoldsInitially() const { return entered_; }
  // Whether `address`, a form over this loop's counter, is read or written through on every
  // trip at a new element: only then may the indexed array's length bound the trips.
  bool IndexesEveryTrip(const GoExprCvm* address, const GoLinearForm& form) const;
  // Whether `width` trips advancing by `advance` in `type` stay short of half its wrap.
  static bool AdvanceSpansWidth(const SsValue& advance, const SsAbstractType& type, uint32_t width);
  // Whether a statement on a path from the header to `access`, the access's own included,
  // may end the trip there.
  bool MayLeaveBefore(const GoRootCvm* access) const;

  // The trip-count analysis of an exit test (entry: the test is the first the loop makes).
  void FindTripCount(GoExitTest& test, bool entry);
  void CheckConstantVsConstant(GoExitTest& test, const SsValue& initial, const SsValue& limit, const SsValue& step,
                               PaType* stopType);
  // The exit and final values; the counter's range is left to the caller, which knows
  // whether the loop can pass its type's end on the way.
  void FindFinalCounterValue(const SsValue& value, const GoLinearForm& form, int32_t compensation);

  // Value ranges: of an expression in type `type`, of a form over an enclosing loop's
  // counter as seen in a block, and narrowed by the test that guards entry into this loop.
  void Range(const GoExprCvm* expression, SsValue& minimum, SsValue& maximum, PaType* type, bool refine) const;
  void CounterRangeAtBlock(const GoLinearForm& form, const GoBasicBlock* block, SsValue& minimum,
                           SsValue& maximum) const;
  void RefineByDominatingTest(const GoExprCvm* expression, SsValue& minimum, SsValue& maximum, PaType* type) const;

  // Exposed for tests that set up an exit test by hand.
  void SetLoopForTest(GoLoop* loop, GoBasicBlock* exitBlock, int32_t exitCount) {
    loop_ = loop;
    exitBlock_ = exitBlock;
    exitCount_ = exitCount;
  }
  const GoExprCvm* TripCountNode() const { return tripCount_; }
  const GoExprCvm* EntryTestNode() const { return entryTest_; }

private:
  struct TripWork;
  void CollectExits(GoLoop* loop, std::vector<GoBasicBlock*>& exiting);
  bool AnalyseExitTest(GoExitTest& test, bool negate);
  bool DominatesAllLatches(const GoBasicBlock* block) const;
  bool HasSingleLatch() const;
  bool FindEntryGuard(GoBasicBlock* block, const GoJumpCvm* exitJump);
  bool GuardMatches(const GoExprCvm* exit, const GoJumpCvm* guard, bool negate) const;
  bool IsFirstStatement(const GoRootCvm* node) const;
  bool SameAcrossLoops(const GoExprCvm* stored, const GoExprCvm* expression, GoLoopInfo* other);
  // The closing conditional jump of a block (before its final jump); null when it has none.
  static const GoJumpCvm* ClosingTest(const GoBasicBlock* block);
  void AnalyseClosingTest(const GoJumpCvm* jump, bool entry);
  // The steps of the trip-count analysis.
  void RangeTest(GoExitTest& test, TripWork& work);
  void SymbolicCount(GoExitTest& test, TripWork& work);
  void ConstantCount(GoExitTest& test, TripWork& work);
  void NarrowCounterRange(const TripWork& work);
  // Whether the test is the first statement of the header of a loop of several blocks: only
  // then does every other use of the counter follow a pass of the test, so that the last
  // value passing it bounds the counter.
  bool TestOpensLoop(const GoExitTest& test) const;
  void WrapMark(GoExitTest& test, TripWork& work);
  bool TripFromValues(const GoExitTest& test, const TripWork& work, SsValue start, SsValue limit,
                      uint64_t& count) const;
  void FinalFromLimitRange(const GoExprCvm* limit, const GoLinearForm& form, bool useMaximum, int32_t compensation,
                           const SsValue& step);
  void ReplaceTripCount(GoExprCvm* count);
  void ReplaceEntryTest(GoExprCvm* test);
  GoMakerBase& Maker() const;
  // Whether the block lies in the loop or one of its inner loops.
  bool Inside(const GoLoop* loop, const GoBasicBlock* block) const;

  GoLoopAnalysis* analysis_;
  GoLoop* loop_ = nullptr;
  int32_t exitCount_ = 0;
  int32_t flaggedExitCount_ = 0;
  SmallBitSet deadAtExits_;
  SmallBitSet deadAtFlaggedExits_;
  bool haveDeadAtExits_ = false;
  bool haveDeadAtFlaggedExits_ = false;
  bool entered_ = false;
  bool finalBoundsCounter_ = false;
  PaType* tripCountType_ = nullptr;
  GoExprCvm* tripCount_ = nullptr;
  GoExprCvm* entryTest_ = nullptr;
  // The counter's value at entry is a constant, so the entry test reads only the limit.
  bool constantStart_ = false;
  std::optional<SsValue> exitValue_;
  std::optional<SsValue> finalValue_;
  GoExprCvm* replacementExpr_ = nullptr;
  GoExprCvm* replacementValue_ = nullptr;
  GoLoopInfoImpl* outer_;
  GoBasicBlock* exitBlock_ = nullptr;
  bool hasTripBound_ = false;
  uint32_t tripBound_ = 0;
  int32_t nestValue_ = 0;
  GoFunction& function_;
  std::unique_ptr<GoCanonicalize> canonicalizer_;
  GoDataFlowImpl* dataFlow_;
  std::map<uint32_t, uint64_t> numberMemo_;
  std::vector<std::pair<std::pair<uint64_t, GoExprCvm*>, uint32_t>> objectMemo_;
  GoLoopOptimizerState* optimizerState_;
  GoLoopCounter* tripCounter_ = nullptr;
  uint32_t counterMultiple_ = 0;
};

// The range of a & b for a in [a1, b1] and b in [a2, b2], one type; false for the full range.
bool GoAndRange(const SsValue& a1, const SsValue& b1, const SsValue& a2, const SsValue& b2, SsValue& low,
                SsValue& high);

// Fresh loop information for every loop under the root, built in order from the outside in,
// and the nest values; and taking it all away again.
void GoAttachLoopInformation(GoLoop* root, GoLoopAnalysis* analysis, GoFunction& function,
                             GoLoopOptimizerState* state);
void GoDetachLoopInformation(GoLoop* root);
