// The loop counters of a function (one per phi of a counter variable at a loop header) and
// the linear forms known for loads, and the analysis that writes an expression as a linear
// form over one counter when it can. Counters and forms are kept by the creation numbers of
// their phi and load nodes, so walks over them do not depend on addresses.
#pragma once

#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

class GoExprCvm;
class GoLoop;
class GoLoopExpressionMap;
class GoRootCvm;
class PaType;

// The array that `address`, an addition to an array variable's address, indexes when the
// load or store through it moves one element (not a byte of an int array through a char
// pointer); null otherwise.
PaType* GoElementIndexedArray(const GoExprCvm& address);

class GoCounterTable {
public:
  explicit GoCounterTable(const GoLoopExpressionMap& expressions) : expressions_(expressions) {}

  // A phi that has a counter already keeps it; a different definition leaves it without one.
  GoLoopCounter* AddCounter(GoRootCvm* phi, GoRootCvm* definition);
  GoLoopCounter* CounterOf(const GoRootCvm* phi) const;
  void UpdateCounter(const GoRootCvm* phi, const GoLinearForm& form);
  void InvalidateCounter(const GoRootCvm* phi);
  void NoteLoadForm(const GoExprCvm* load, const GoLinearForm& form);
  // A load in loop `at` has a form over a counter of `formLoop`, which encloses it: every
  // loop from `at` up to below `formLoop` holds such a form.
  void NoteFormReach(const GoLoop* formLoop, const GoLoop* at);
  // Whether some load in `inner`, or in a loop inside it, has a form over a counter of
  // `formLoop` (of which `inner` is a strict descendant).
  bool FormsReach(const GoLoop* formLoop, const GoLoop* inner) const;
  // An address into an array of `count` elements, indexed by a counter form.
  void NoteArrayIndex(const GoExprCvm* address, uint32_t count);
  // In the order of the addresses' creation.
  template <class Visit>
  void ForEachArrayIndex(Visit visit) const {
    for (const auto& [number, index] : arrayIndexes_) visit(index.first, index.second);
  }
  // In the order of their phis' creation.
  template <class Visit>
  void ForEachCounter(Visit visit) const {
    for (const auto& [number, counter] : counters_) visit(*counter);
  }

  // Writes the expression as a linear form over one counter into `form` (which arrives reset
  // or with bounds and a base type); with `symbolic` a loop-invariant multiplier is taken as
  // the factor. False when it cannot; the form may then be partly changed.
  bool LinearForm(const GoExprCvm* expression, GoLinearForm& form, bool symbolic) const;

private:
  bool Analyse(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const;
  bool Multiplication(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const;
  bool ShiftLeft(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const;
  bool Conversion(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const;
  bool Load(const GoExprCvm* expression, GoLinearForm& form) const;
  bool Sum(const GoExprCvm* expression, GoLinearForm& form, bool symbolic, int32_t depth) const;
  // The expression cannot change inside the loop of the form's counter.
  bool IsInvariantFor(const GoExprCvm* expression, const GoLinearForm& form) const;

  const GoLoopExpressionMap& expressions_;
  std::map<uint64_t, std::unique_ptr<GoLoopCounter>> counters_;
  std::map<uint64_t, GoLinearForm> loadForms_;
  // By form loop, the inner loops its forms reach; looked up only, never walked.
  std::unordered_map<const GoLoop*, std::unordered_set<const GoLoop*>> reach_;
  std::map<uint64_t, std::pair<const GoExprCvm*, uint32_t>> arrayIndexes_;
};
