// The base of every per-function pass that walks the trees in evaluation order: the live-range,
// register-allocation and code-generation phases. It reduces one tree at a time bottom-up, in
// goal mode by the target's selection table (the state of each node and the goal asked of it
// give a rule, the rule the goals of the operands, and chains of one-operand rules turn the
// node's result into the goal), in walk mode over the same nodes without the table. A phase
// fills in the hooks, which see every node before and after its rule, between its operands,
// every definition and end of a variable and every chain rule applied. Records come from the
// runner's pool; the walk keeps explicit stacks, so trees of any depth are reduced.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>

class CgCvm;
class CgInterface;
class CgRegalMemoryPool;
class CgRootCvm;
class CgTable;
class CgVarCvm;
class DiStep;

class CgTreeRewriter {
 public:
  enum Mode : int32_t { kGoalMode = 0, kWalkMode = 1 };

  // A reduction record: the records of op1 and op2 by operand position, then the phase's part.
  struct Record {
    Record* first;
    Record* second;
  };

  CgTreeRewriter(CgInterface& target, Mode mode);
  CgTreeRewriter(const CgTreeRewriter&) = delete;
  CgTreeRewriter& operator=(const CgTreeRewriter&) = delete;
  virtual ~CgTreeRewriter() = default;

  virtual void BeginForest() {}
  // Its answer is the runner's.
  virtual bool EndForest() { return true; }
  // Whether the first tree of the first block is rewritten before that block begins.
  virtual bool EnterFunction(const SmallBitSet& liveIn) = 0;
  virtual void BeginBlock(const SmallBitSet& liveIn, int32_t loopDepth) = 0;
  virtual void DebugRecord(const DiStep* record) = 0;
  virtual void CallBegins(uintptr_t code, CgCvm& call) = 0;
  virtual void CallEnds(uintptr_t code, CgCvm& call) = 0;
  virtual void EndDebugRecords() = 0;
  virtual void BeforeNode(CgCvm& node, Record* record) = 0;
  virtual void AfterNode(CgCvm& node, Record* record) = 0;
  virtual void DefineVariable(CgVarCvm& variable) = 0;
  virtual void VariableDies(CgVarCvm& variable) = 0;
  virtual void BeforeTree(CgRootCvm& root) = 0;
  virtual void AfterTree(CgRootCvm& root) = 0;
  virtual void BetweenOperands(CgCvm& node, Record* first) = 0;
  virtual void AfterOperands(CgCvm& node, Record* first) = 0;
  virtual void ApplyRule(int32_t action, Record* input, Record* output) = 0;
  virtual bool Query() { return false; }

  // Rewrites one tree; the last of its debug records (null for none) is handed to the phase
  // before the tree.
  void Rewrite(CgRootCvm& root, const DiStep* lastDebugRecord);
  // The record of the subtree reduced toward the goal; null when it cannot be.
  Record* Reduce(CgCvm& node, int32_t goal);
  // The derivation steps of a rule, the base rule's first and then each chain rule outward;
  // answers the record of the last.
  Record* ApplyChainRules(Record* record, int32_t rule);
  Record* MakeRecord(Record* first, Record* second);
  // Returns a record tree to the pool, except `keep` and what hangs below it.
  void FreeRecords(Record* record, const Record* keep);

  void SetPool(CgRegalMemoryPool* pool) { pool_ = pool; }
  CgRegalMemoryPool* Pool() const { return pool_; }
  Mode GetMode() const { return mode_; }
  CgInterface& Target() const { return target_; }
  const CgTable& Table() const { return *table_; }
  // The rule of the node being reduced and the goal asked of it (goal mode), for the hooks.
  int32_t CurrentRule() const { return currentRule_; }
  int32_t CurrentGoal() const { return currentGoal_; }

 private:
  // Whether a derivation is a step with an action (a chain rule or a base rule over its shape)
  // rather than a pattern shape.
  bool IsChainRule(int32_t rule) const;
  void VariableEvents(CgCvm& node);

  CgInterface& target_;
  const CgTable* table_;
  Mode mode_;
  CgRegalMemoryPool* pool_ = nullptr;
  int32_t currentRule_ = -1;
  int32_t currentGoal_ = -1;
};
