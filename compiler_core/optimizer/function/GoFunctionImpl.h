// The optimizer's object for one function, from the IR builder until code generation deletes
// it: the owner of its variable table, statements, control flow, data flow, settings copy and
// simple maker, and the runner of its phase pipelines (GoPipelines.cpp). Between the steps of
// a pipeline it brings the control flow and then the data flow up to date; a pass that
// changes statements calls MarkChanged, one that may change blocks MarkChangedAll.
#pragma once

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <deque>
#include <memory>

class GoBasicBlock;
class GoLabelCvm;

// The owner of the data flow comes with its own issue; until then the function never holds
// one and the deleter is never called.
struct GoDataFlowDeleter {
  void operator()(GoDataFlowImpl* dataFlow) const;
};

class GoFunctionImpl final : public GoFunction {
public:
  // Fixpoint loops stop after this many rounds in one call; the IR is valid after every round.
  static constexpr int32_t kRoundLimit = 64;

  // Bit 0 of `flag` says that the function may not throw even without a reachable exit.
  GoFunctionImpl(PaSymbol* symbol, uint8_t flag = 0);
  ~GoFunctionImpl() override;

  PaSymbol* Symbol() const override { return symbol_; }
  const std::vector<GoVar*>& Parameters() const override { return parameters_; }
  GoVarTab& VarTab() override { return varTab_; }
  const GoVarTab& VarTab() const override { return varTab_; }
  GoCtrlFlow* ControlFlow() override { return controlFlow_.get(); }
  const GoCtrlFlow* ControlFlow() const override { return controlFlow_.get(); }
  GoDataFlowImpl* DataFlow() override { return dataFlow_.get(); }
  GoTargetControlAdvanced* TargetControl() const override { return targetControl_; }
  GoTargetSettingsImpl& TargetSettings() const override { return *targetSettings_; }
  const GoOptimizeSettings& Settings() const override { return settings_; }
  const std::vector<std::string>& StringList() const override { return stringList_; }
  int32_t NewLabelNumber(int32_t extra) override;
  int32_t LabelCount() const override { return labelCount_; }
  void Canonicalize() override;
  bool RewriteMisaligned() override;
  void BuildControlFlow() override;
  int32_t Phase1() override;
  bool StaticToAuto(GoStaticUseLists& lists, GoStaticSharedSet& shared) override;
  void Phase2() override;
  void Phase3() override;
  void Phase3Passes() override;
  GoCvmList& RootList() override { return rootList_; }
  const GoCvmList& RootList() const override { return rootList_; }
  void SetEntryInfo(GoEnterCvm* rootSource, const std::vector<GoVar*>& parameters, const GoOptimizeSettings& settings,
                    GoEntryRecord* entryRecord, const std::vector<std::string>& stringList, uint8_t entryFlag,
                    const GoNodeNumberSet& pointerSet) override;
  GoEntryRecord* EntryRecord() const override { return entryRecord_; }
  void MarkChanged() override { dataFlowStale_ = true; }
  bool MarkChangedAll() override;
  GoSimpleMaker& SimpleMaker() override { return *simpleMaker_; }
  uint8_t EntryFlag() const override { return entryFlag_; }
  GoTailCallRecord& FindTailCall(GoTailCallRecord& record) override;
  void MarkTailCallPlaced() override { tailCallPlaced_ = 1; }
  uint8_t IsTailCallPlaced() const override { return tailCallPlaced_; }
  void SetSequence(uint32_t value) override { sequence_ = value; }
  uint32_t NextSequence() override { return sequence_++; }
  void SetWord(uint32_t value) override { word_ = value; }
  uint32_t Word() const override { return word_; }
  const GoNodeNumberSet& PointerSet() const override { return pointerSet_; }
  GoVectorPair& VectorPair() override { return vectorPair_; }
  GoAccessGroup* PushQueue() override { return &queues_.emplace_back(); }
  bool MayReturn() const override { return flags_ & kMayReturn; }
  bool MayThrow() const override { return flags_ & kMayThrow; }
  void CheckCanThrow() override;
  void SetInlineMark(bool mark) override { SetFlag(kInlineMark, mark); }
  bool InlineMark() const override { return flags_ & kInlineMark; }

  // The settings of a function made outside the builder, as the tests make them.
  void SetSettings(const GoOptimizeSettings& settings) { settings_ = settings; }

  // Set when a call of the function is an inline-assembler statement.
  void SetHasAsm(bool on) { SetFlag(kHasAsm, on); }
  bool HasAsm() const { return flags_ & kHasAsm; }
  // The first block of the control flow; null before it is built.
  GoBasicBlock* FirstBlock() const { return Blocks().First(); }

  // Brings the control flow up to date when it changed; the data flow is then stale.
  void UpdateControlFlow(bool keepMarks);
  // The clean-up repetition: simplify and remove unreachable blocks until nothing goes, then
  // build the trees.
  void SimplifyAndPrune(const GoPassArgs& args);
  // A fixpoint loop stopped at its round limit since the last question.
  bool TakeCapped();
  // A pass that stopped at its cap says so; the pipeline traces it.
  void MarkCapped() { capped_ = true; }
  // Rebuilds the data flow when it is stale.
  void UpdateDataFlow();
  // For the passes that read the data flow as it stands: stops the compiler, naming the routine,
  // when there is none or the statements changed since it was computed (a variable made since
  // has a number past the end of its tables).
  void RequireCurrentDataFlow(const char* routine) const;
  bool ControlFlowChanged() const { return controlFlowChanged_; }
  bool DataFlowStale() const override { return dataFlowStale_; }
  // For the steps that change blocks, or bring them up to date, outside the updates.
  void SetControlFlowChanged(bool changed) { controlFlowChanged_ = changed; }

  // The control-flow and data-flow builders hand over what they made.
  void AdoptControlFlow(GoCtrlFlow* flow);
  // A data flow handed over was computed for the statements as they stand.
  void AdoptDataFlow(GoDataFlowImpl* dataFlow) {
    dataFlow_.reset(dataFlow);
    dataFlowStale_ = !dataFlow;
  }
  // CheckCanThrow over the given exit label: the facts its leave users give.
  void CheckCanThrowAt(const GoLabelCvm* exitLabel);

  // Runs one registered pass outside the pipelines, as the test tools do.
  bool RunPass(GoPassId id, const GoPassArgs& args = {});

private:
  static constexpr uint8_t kMayReturn = 1, kMayThrow = 2, kInlineMark = 4, kNoThrowWithoutExit = 8, kHasAsm = 16;
  void SetFlag(uint8_t bit, bool on) { flags_ = on ? flags_ | bit : flags_ & ~bit; }

  PaSymbol* symbol_;
  GoVarTab varTab_;
  std::unique_ptr<GoCtrlFlow> controlFlow_;
  std::unique_ptr<GoDataFlowImpl, GoDataFlowDeleter> dataFlow_;
  GoCvmList rootList_;
  std::vector<GoVar*> parameters_;
  GoAdvancedControl advancedControl_;
  GoTargetControlAdvanced* targetControl_ = nullptr;
  GoTargetSettingsImpl* targetSettings_;
  GoEntryRecord* entryRecord_ = nullptr;
  GoOptimizeSettings settings_;
  int32_t labelCount_ = 0;
  bool dataFlowStale_ = true;
  bool controlFlowChanged_ = true;
  std::unique_ptr<GoSimpleMaker> simpleMaker_;
  std::vector<std::string> stringList_;
  uint8_t entryFlag_ = 0;
  uint8_t tailCallPlaced_ = 0;
  uint32_t sequence_ = 0;
  uint32_t word_ = 0;
  GoNodeNumberSet pointerSet_;
  GoVectorPair vectorPair_;
  std::deque<GoAccessGroup> queues_;
  uint8_t flags_;
  bool capped_ = false;
};
