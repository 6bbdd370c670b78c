// The data flow of one function, computed whole from its blocks and variables and thrown away
// after any change: the alias classification, the per-block sets and the merge table.
#pragma once

#include "compiler_core/optimizer/blocktrees/GoMergeTable.h"
#include "compiler_core/optimizer/dataflow/GoAliasInfo.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlow.h"

#include <memory>
#include <utility>

class GoFunction;

class GoDataFlowImpl final : public GoDataFlow, public GoNodeEffects {
public:
  explicit GoDataFlowImpl(GoFunction& function);

  void Compute() override;
  void ComputeAccessCertainty(GoBitSetArray& out) override;
  const SmallBitSet& LiveAtReturn() const override { return liveAtReturn_; }
  void AccessTargets(SmallBitSet& out, const GoExprCvm* address, const GoIndExprCvm* node) override;
  void StoreOverlap(SmallBitSet& out, const GoIndExprCvm* store) override;
  void CallEffect(const GoCallCvm* call, SmallBitSet& read, SmallBitSet& write, uint8_t& clobber) override;
  void AsmEffect(const GoAsmCvm& node, SmallBitSet& read, SmallBitSet& write, uint8_t& clobber) override;
  void ClobberEffect(const GoAsmArgCvm& clobber, SmallBitSet& read, SmallBitSet& write, uint8_t& flag) override;
  const GoMergeTable& MergeTable() const override { return mergeTable_; }
  const GoBitSetArray& MayWrite() const override { return locals_.mayWrite; }
  const GoBitSetArray& MayRead() const override { return locals_.mayRead; }
  const GoBitSetArray& DeadAtExit() const override { return deadAtExit_; }
  const GoBitSetArray& IndirectReach() const override { return indirectReach_; }
  const GoBitSetArray& DefinedFirst() const { return locals_.definedFirst; }
  void DeadAtEntrySet(SmallBitSet& out, const GoBasicBlock& block) const override;
  bool IsDeadAtEntry(const GoBasicBlock& block, uint32_t variable) const override;
  bool IsDeadAtEntry(const GoBasicBlock& block, const GoVar& variable) const override;
  bool IsDeadAtExit(const GoBasicBlock& block, uint32_t variable) const override;
  bool IsDeadAtExit(const GoBasicBlock& block, const GoVar& variable) const override;
  bool IsIndirectlyReachable(const GoBasicBlock& block, uint32_t variable) const override;
  GoAliasInfo& AliasInfo() override { return *aliasInfo_; }
  // The variable count of the computation.
  uint32_t Universe() const { return universe_; }
  // The refinement of the variables stopped at its round limit; asking clears it.
  bool TakeCapped() { return std::exchange(capped_, false); }

  // What the collectors and scans ask: the alias answers, narrowed once the indirect reach
  // exists.
  void ExpressionAccess(GoVariableSet& set, const GoIndExprCvm* associated, const GoIndExprCvm* access) override;
  void IndirectAliases(GoVariableSet& set, const GoVar& variable) override;
  void CallEffects(const GoCallCvm* call, GoVariableSet& read, GoVariableSet& write) override;
  void AsmEffect(const GoAsmCvm& node, SmallBitSet& read, SmallBitSet& write) override;

private:
  static constexpr int32_t kRefinementLimit = 64;

  // The refinement steps until one changes nothing; answers whether the type-based alias
  // answers stay safe.
  bool Refine();
  // Classification, indirect reach, local sets, dead variables and merge table over the
  // variables as they are.
  void Solve(bool typeSafe);
  // Narrows `set` to what the block of `node` can reach, when the reach is known.
  void Narrow(SmallBitSet& set, const GoExprCvm* node) const;
  const SmallBitSet& BlockSet(const GoBitSetArray& array, const GoBasicBlock& block) const;

  GoFunction& function_;
  SmallBitSet liveAtReturn_;
  std::unique_ptr<GoAliasInfo> aliasInfo_;
  GoLocalSets locals_;
  GoBitSetArray indirectReach_;
  GoBitSetArray deadAtExit_;
  GoMergeTable mergeTable_;
  uint32_t universe_ = 0;
  SmallBitSet empty_;
  bool capped_ = false;
};
