// What the loop optimizer knows of a function's loops for one run: which variables are loop
// counters, which loads are linear forms over them, and inside which loop each load stops
// changing. One scan of the reaching definitions over all blocks fills it; the analysis
// changes no code.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class GoBasicBlock;
class GoCounterTable;
class GoExprCvm;
class GoFunction;
class GoLinearForm;
class GoLoop;
class GoLoopExpressionMap;
class GoLoopInfoImpl;
class GoRootCvm;
class PaType;

class GoLoopAnalysis {
public:
  GoLoopAnalysis();
  ~GoLoopAnalysis();
  GoLoopAnalysis(const GoLoopAnalysis&) = delete;
  GoLoopAnalysis& operator=(const GoLoopAnalysis&) = delete;

  // Needs the function's trees and a current data flow.
  void Init(GoFunction& function);
  void Clear();

  GoLoopExpressionMap* Expressions() const { return expressions_.get(); }
  GoCounterTable* Counters() const { return counters_.get(); }
  // The invariance region of an expression; null when none is known.
  GoLoop* Lookup(const GoExprCvm* expression) const;
  // The definition recorded for a load; null for any other node or a load without record.
  GoRootCvm* LoadInfo(const GoExprCvm* expression) const;
  void Register(const GoExprCvm* expression, GoLoop* loop, GoRootCvm* definition);
  void NoteLoadForm(const GoExprCvm* expression, const GoLinearForm& form);
  // The expression as a form over a counter, its range checked against the counter's when
  // asked: the loop of the counter, or null.
  GoLoop* CounterForm(const GoExprCvm* expression, GoLinearForm& result, GoLoopInfoImpl* info, bool check,
                      bool symbolic, PaType* baseType) const;
  // Notes on each counter the smallest length of an array it indexes on every trip of its
  // loop, and tells that loop's information.
  void NoteMultiples() const;
  // Whether `outer` is or encloses `inner`, in constant time.
  bool Encloses(const GoLoop* outer, const GoLoop* inner) const;
  // The arcs (block, successor) that leave a loop, from its blocks and its inner loops', in
  // the order of the loop tree and its body lists; collected once over the whole function.
  const std::vector<std::pair<GoBasicBlock*, GoBasicBlock*>>& ExitArcs(const GoLoop* loop) const;
  // Whether a usable counter has its phi at the loop's header: without one no expression
  // of the loop is a form over its counters.
  bool HasCounter(const GoLoop* loop) const { return countedLoops_.count(loop) != 0; }

private:
  void CollectExitArcs(GoLoop* root);
  void CollectCountedLoops();

  std::unique_ptr<GoLoopExpressionMap> expressions_;
  std::unique_ptr<GoCounterTable> counters_;
  // Looked up by loop, never walked.
  std::unordered_map<const GoLoop*, std::vector<std::pair<GoBasicBlock*, GoBasicBlock*>>> exitArcs_;
  // Looked up by loop, never walked; a counter's usability is settled by the scan.
  std::unordered_set<const GoLoop*> countedLoops_;
};

// The invariance region of an expression (the root for constants and addresses).
GoLoop* GoLoopExprInfo(const GoLoopAnalysis& analysis, const GoExprCvm* expression);
