// Value numbering over the def-use chains: every chain gets the value its definition leaves,
// computed by the target's rules over input and output contexts, phis joining the values that
// flow in. Optimistic and incremental: operands not yet evaluated count as top, and a chain
// whose value changes marks its users for the next pass until nothing changes.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"

#include <cstdint>
#include <memory>

class EctDataFlowAnalyzer;
class EctDataFlowNode;
class EctDUChain;
class EctOutputContext;
class EctPhiNode;

class EctEvaluator final : public EctFlowGraphCallback {
public:
  explicit EctEvaluator(EctDataFlowAnalyzer& dataFlow);
  EctEvaluator(const EctEvaluator&) = delete;
  EctEvaluator& operator=(const EctEvaluator&) = delete;
  ~EctEvaluator() override;

  // The first evaluation of the whole function, then until stable.
  void Run();
  void Reevaluate();
  // Changes inside a bracket are evaluated once, at the end of the outermost.
  void BeginUpdate() { ++depth_; }
  void EndUpdate();
  void ClearValues();
  void MarkForEvaluation(EctBlockNode& node, bool reset);
  void EvaluateNode(EctBlockNode& node);
  // Outputs without a value (or top, or with `keep` false any but an unknown of the width) get
  // an unknown.
  void AssignUnknown(EctDataFlowNode& node, bool keep);
  // The passes the last Reevaluate made, and the most any made.
  uint32_t Passes() const { return passes_; }
  uint32_t MostPasses() const { return mostPasses_; }
  // How often an evaluation reached its bound and gave every chain an unknown. The tests
  // expect none on their corpora: reaching it means lost values, never wrong ones.
  uint32_t Terminations() const { return terminations_; }
  static void EvaluatePhi(EctPhiNode& phi, uint32_t r, EctOutputContext& output, uint32_t width);

  void NodeInserted(EctBlockNode& node) override;
  void NodeRemoved(EctBlockNode& node) override;
  void ChangesDone() override;

private:
  class Listener;
  void Mark(EctBlockNode& node);
  void SetUnknown(EctDUChain& chain, uint32_t r);
  // The deepest nesting of loops, 0 without loops.
  uint32_t LoopDepth() const;

  EctDataFlowAnalyzer& dataFlow_;
  std::unique_ptr<Listener> listener_;
  bool force_ = false;
  int32_t depth_ = 0;
  uint32_t passes_ = 0;
  uint32_t mostPasses_ = 0;
  uint32_t terminations_ = 0;
};
