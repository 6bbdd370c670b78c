// The walk that fills a loop analysis: phis at loop headers make counters and check their
// updates, loads are registered with the outermost loop in which they cannot change and,
// when they read a counter or a form over one, get their linear form.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

class GoCounterTable;
class GoExprCvm;
class GoLoop;
class GoLoopExpressionMap;
class PaType;

class GoLoopScan final : public GoReachingDef {
public:
  GoLoopScan(GoLoop* root, GoDataFlowImpl& dataFlow, uint32_t variableCount, GoLoopExpressionMap& expressions,
             GoCounterTable& counters);

  static bool CountableType(PaType* type);
  // The outermost loop that holds the current block but not `loop`.
  GoLoop* OuterLoopBelow(GoLoop* loop) const;
  // The definition a counter starts from, when its value is the same wherever the loop is
  // entered; null otherwise.
  const GoRootCvm* EntryDefinition(const GoRootCvm* definition) const;

protected:
  void BlockBegin(const GoBasicBlock& block) override;
  void Visit(const GoRootCvm& root) override;

private:
  void VisitPhi(const GoRootCvm& phi);
  void VisitLoad(const GoExprCvm& node);
  void VisitArrayIndex(const GoExprCvm& node);

  GoLoop* current_ = nullptr;
  GoLoop* root_;
  GoLoopExpressionMap& expressions_;
  GoCounterTable& counters_;
};
