// What the loop passes may ask of a loop: its exits, its counter, its trip count, the values
// the counter reaches and whether the body always runs. The loop optimizer attaches one to
// every loop of the loop tree for the length of a run; the loop analysis implements it.
#pragma once

#include <cstdint>

class DiSourceRange;
class GoBasicBlock;
class GoCanonicalize;
class GoCvm;
class GoExprCvm;
class GoLinearForm;
class GoLoop;
class GoLoopCounter;
class GoPragmaUnroll;
class GoVar;
class PaType;

class GoLoopInfo {
public:
  virtual ~GoLoopInfo() = default;

  virtual void Build(GoLoop* loop) = 0;
  virtual int32_t ExitCount() const = 0;
  virtual int32_t FlaggedExitCount() const = 0;
  // Clones that belong to the caller; null when unknown.
  virtual GoExprCvm* TripCount() const = 0;
  virtual GoExprCvm* SingleExitTripCount() const = 0;
  virtual void SetTripCount(GoExprCvm* count) = 0;
  virtual bool HasTripBound() const = 0;
  virtual uint32_t TripBound() const = 0;
  // Keeps the smaller of two bounds.
  virtual void NoteTripBound(uint32_t bound) = 0;
  virtual GoExprCvm* EntryTest() const = 0;
  virtual bool HasSingleExitTripCount() const = 0;
  virtual PaType* TripCountType() const = 0;
  virtual bool IsEntered() const = 0;
  virtual bool IsInvariant(const GoExprCvm* expression) const = 0;
  virtual const GoCvm* InvariantLoadSource(const GoExprCvm* expression) const = 0;
  virtual bool CounterForm(const GoExprCvm* expression, GoLinearForm& form, bool checkRange, bool symbolic,
                           PaType* indexType) = 0;
  virtual bool CounterFormInRange(const GoExprCvm* expression, GoLinearForm& form) = 0;
  virtual bool IsCounterExpr(const GoExprCvm* expression) = 0;
  virtual bool IsCounterIndexedLoadForm(const GoExprCvm* expression, GoLinearForm& form) = 0;
  virtual bool IsCounterIndexedLoad(const GoExprCvm* expression) = 0;
  virtual bool CannotOverflow(const GoLinearForm& form) const = 0;
  virtual bool BlockLeavesLoop(const GoBasicBlock* block) const = 0;
  virtual bool JumpLeavesLoop(const GoCvm* node) const = 0;
  virtual bool IsInnermost() const = 0;
  // A usable counter of this very loop exists (none of an inner loop counts).
  virtual bool HasCounter() const = 0;
  // Whether a load in the inner loop, or in one inside it, is a form over a counter of this
  // loop: only such loops can hold expressions that move with this loop's counters.
  virtual bool CounterFormsReach(const GoLoop* inner) const = 0;
  virtual GoBasicBlock* Header() const = 0;
  virtual bool IsDeadAtExits(const GoVar& variable) const = 0;
  virtual bool IsDeadAtFlaggedExits(const GoVar& variable) const = 0;
  virtual void SetExitReplacement(GoExprCvm* expression, GoExprCvm* value) = 0;
  virtual GoExprCvm* TakeExitReplacementExpr() = 0;
  virtual GoExprCvm* TakeExitReplacementValue() = 0;
  virtual int32_t NestValue() const = 0;
  virtual void SetNestValue(int32_t value) = 0;
  virtual GoCanonicalize* Canonicalizer() const = 0;
  virtual void Remember(uint32_t object, uint64_t number, const GoExprCvm* expression, uint64_t key) = 0;
  virtual bool RecallNumber(uint32_t object, uint64_t& number) const = 0;
  virtual uint32_t RecallObject(const GoExprCvm* expression, uint64_t key, GoLoopInfo* other) = 0;
  virtual void MarkEntered() = 0;
  virtual GoLoopCounter* TripCounter() const = 0;
  virtual uint32_t UnrollPragmaFactor() const = 0;
  virtual const DiSourceRange& UnrollPragmaPosition() const = 0;
  virtual GoPragmaUnroll* DisableUnrollPragma() = 0;
  virtual GoBasicBlock* ExitBlock() const = 0;
};
