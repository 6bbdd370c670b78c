// The live ranges of a function's common-subexpression temporaries: the definitions and reads
// of one temporary form a range, and per range and per read the control decides whether the
// temporary is worth keeping (materialised: the definition stores it, the reads load it) or
// given up (transparent: each read evaluates the expression again). After every allocation
// round it revisits the ranges whose temporaries did not get a register; a changed decision
// asks the per-function loop for another round.
#pragma once

#include "compiler_core/codegen/CgReachingExpression.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class CgCseControl;
class CgCseCvmBase;
class CgCvm;
class CgFlowGraph;
class CgVariableLocation;
class CgVariableTab;

class CseLiveRange final : public CgReachingExpression {
 public:
  enum State : int32_t { kMaterialised = 1, kInFrame = 2, kGivenUp = 3 };

  CseLiveRange(uint32_t number, CgVariableLocation& temporary) : number_(number), temporary_(temporary) {}
  ~CseLiveRange() override;

  BeCvm* ReachingExpression() const override;
  void Register(CgCseCvmBase& part) override;
  void RegisterCopy(CgCseCvmBase& copy, const CgCseCvmBase& source) override;

  void AddDefinition(CgCseCvmBase& part);
  void AddRead(CgCseCvmBase& part);
  // Reads load and definitions store the temporary; their roots come back.
  void Materialise();
  // Reads and definitions evaluate the expression; a definition's root is emptied.
  void MakeTransparent();

  uint32_t Number() const { return number_; }
  CgVariableLocation& Temporary() const { return temporary_; }
  bool IsEmpty() const { return definitions_.empty() && reads_.empty(); }
  const std::vector<CgCseCvmBase*>& Reads() const { return reads_; }
  const std::vector<CgCseCvmBase*>& Definitions() const { return definitions_; }
  State RangeState() const { return state_; }
  void SetState(State state) { state_ = state; }
  bool SecondForm() const { return secondForm_; }

 private:
  void NoteForm(int32_t kind);

  uint32_t number_;
  CgVariableLocation& temporary_;
  std::vector<CgCseCvmBase*> definitions_;
  std::vector<CgCseCvmBase*> reads_;
  State state_ = kMaterialised;
  bool secondForm_ = false;
};

class CgCseLiveRanges {
 public:
  CgCseLiveRanges(CgFlowGraph& blocks, CgVariableTab& table, CgCseControl& handler)
      : blocks_(blocks), table_(table), handler_(handler) {}
  CgCseLiveRanges(const CgCseLiveRanges&) = delete;
  CgCseLiveRanges& operator=(const CgCseLiveRanges&) = delete;

  // Builds the ranges and takes the first decisions; once per function, before the first round.
  void Collect();
  // After a round: when the reallocation moved nothing, the decisions are revisited with the
  // temporaries' storage known; true when one changed.
  bool NeedsNewIteration(bool reallocationQuiet);
  // From now on a given-up range stays given up: storage only moves forward.
  void KeepGivenUp() { keepGivenUp_ = true; }

  const std::vector<std::unique_ptr<CseLiveRange>>& Ranges() const { return ranges_; }
  // The range of a temporary; null when it has none.
  CseLiveRange* RangeOf(const CgVariableLocation& temporary) const;
  // Whether the definition of `range` reads the temporary of `read`.
  bool DependsOn(const CseLiveRange& range, const CseLiveRange& read) const {
    return dependencies_[range.Number()].Contains(read.Number());
  }

 private:
  using Position = std::list<CseLiveRange*>::iterator;

  // The range of the temporary, made in front of `before` (at the end without one).
  CseLiveRange* Find(CgVariableLocation& temporary, CseLiveRange* before);
  void ScanDependencies(CseLiveRange& range, CgCvm* expression);
  void CollectReads(CseLiveRange& range);
  // True when nothing changed.
  bool Decide(bool afterAllocation);
  bool DecideRange(CseLiveRange& range, bool afterAllocation, bool& changed);
  // The nearest enclosing read of another range that is not materialised and does not
  // depend on `range`; null when there is none.
  CseLiveRange* EnclosingRange(const CgCseCvmBase& read, const CseLiveRange& range) const;

  CgFlowGraph& blocks_;
  CgVariableTab& table_;
  CgCseControl& handler_;
  std::map<int32_t, CseLiveRange*> byTemporary_;  // by location number
  std::vector<std::unique_ptr<CseLiveRange>> ranges_;
  std::vector<SmallBitSet> dependencies_;
  std::list<CseLiveRange*> order_;
  std::vector<Position> positions_;  // by range number
  bool keepGivenUp_ = false;
};
