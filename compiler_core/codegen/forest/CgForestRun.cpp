// The per-function code-generation loop: rounds of live ranges, storage assignment and
// register allocation until no storage allocator gives up a variable and no
// common-subexpression range changes, then the final pass that generates the code.
#include "compiler_core/codegen/forest/CgCvmForest.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/CgDriverSetup.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgAttributeMarks.h"
#include "compiler_core/codegen/forest/CgForestRewrites.h"
#include "compiler_core/codegen/forest/CgParameterPrologue.h"
#include "compiler_core/codegen/forest/CgTransformSet.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/codegen/phases/CgBlockLiveness.h"
#include "compiler_core/codegen/phases/CgCodegenPhase.h"
#include "compiler_core/codegen/phases/CgCseLiveRanges.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "compiler_core/codegen/phases/CgLiverangePhase.h"
#include "compiler_core/codegen/phases/CgRegalPhase.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Rounds before the cap; from the middle on, given-up ranges stay given up so that storage
// only moves forward along the allocator order.
constexpr int kMaxRounds = 32;
constexpr int kFreezeRound = 16;

std::string FunctionName(const CgFunctionInfo& info) {
  return info.FunctionSymbol() ? info.FunctionSymbol()->Name() : std::string("<function>");
}

}  // namespace

void CgCvmForest::BuildBlocks() {
  CgLowerIntrinsicCalls(*this);
  transforms_->CanonicaliseForest();
  CgPlaceParameterInitialisations(*this);
  blocks_->Build(*maker_, functionInfo_->LoopLayout() != 0, target_.ReorderMarkedBlocks(),
                 functionInfo_->SecondLoopLayout() != 0);
  RemakeLiveness();
}

bool CgCvmForest::Prepare() {
  BuildBlocks();
  runner_->BeginFunction();
  transforms_->CanonicaliseForest();
  if (!runner_->LabelTerminals(*blocks_)) return false;
  liveness_->Compute(*blocks_, Table());
  return true;
}

bool CgCvmForest::Run() {
  EnsureDefaultAllocators();
  Table().AssignInitial();
  BuildBlocks();
  CgCseLiveRanges ranges(*blocks_, Table(), *setup_->CseControl());
  ranges.Collect();
  runner_->BeginFunction();
  release_regal_memory_C01();
  for (const auto& allocator : Table().Allocators()) allocator->Reset();
  CgParameterPrologue prologue(*blocks_, Table(), functionInfo_->ParametersByTarget());
  prologue.Reset();
  transforms_->CanonicaliseForest();
  const int32_t checkMode = target_.AttributeCheckMode();
  if (checkMode == 1) CgClearAttributeMarks(*blocks_);
  bool result = runner_->LabelTerminals(*blocks_);
  if (result) {
    liveness_->Compute(*blocks_, Table());
    result = Rounds(prologue, ranges) && FinalPass(checkMode);
  }
  // A test-only count of the allocation rounds each function took, to standard error, so that
  // a corpus shows how far its functions stay below the cap.
  static const bool dumpRounds = std::getenv("KVCSTM8_DUMP_ROUNDS") != nullptr;
  if (dumpRounds && result) std::fprintf(stderr, "rounds: %s %d\n", FunctionName(*functionInfo_).c_str(), rounds_);
  if (!result) release_regal_memory_C01();
  exit_regal_C01();
  runner_->EndFunction();
  return result;
}

bool CgCvmForest::Rounds(CgParameterPrologue& prologue, CgCseLiveRanges& ranges) {
  bool rangesChanged = false;
  for (int round = 1;; ++round) {
    if (round > kMaxRounds)
      FatalGeneralErrorF("%s: storage still unsettled after %d allocation rounds", FunctionName(*functionInfo_).c_str(),
                         kMaxRounds);
    if (round == kFreezeRound) ranges.KeepGivenUp();
    MsConsole::Instance().CheckStopRequest();
    if (rangesChanged) {
      prologue.Reset();
      transforms_->CanonicaliseForest();
      if (!runner_->LabelTerminals(*blocks_)) return false;
      liveness_->Compute(*blocks_, Table());
    }
    if (!AllocationRound(prologue)) return false;
    rounds_ = round;
    const bool reallocated = Table().Reallocate();
    rangesChanged = ranges.NeedsNewIteration(!reallocated);
    if (!reallocated && !rangesChanged) return true;
  }
}

bool CgCvmForest::AllocationRound(CgParameterPrologue& prologue) {
  CgVariableTab& table = Table();
  prologue.Prune(liveness_.get());
  CgLiverangePhase liveRanges(target_, table);
  if (!runner_->Run(*blocks_, *liveness_, liveRanges)) return false;
  table.AssignAfterLiveRanges(liveness_->AllReferenced());
  runner_->RelabelStates(*blocks_);
  prologue.Prune(liveness_.get());
  init_regal_C01(int32_t(table.RegisterAllocatedValues()), target_, *functionInfo_);
  const SmallBitSet liveIn = liveness_->LiveIn(*blocks_->StartBlock());
  const auto pairs = reinterpret_cast<uintptr_t>(&table.ExtraInfo().Pairs());
  for (uint32_t i = 0; i < table.Allocators().size(); ++i) {
    CgLocationSet served(table, table.Served(i));
    SmallBitSet servedLiveIn = liveIn;
    servedLiveIn.IntersectWith(table.Served(i));
    table.Allocators()[i]->PrepareAllocation(served, servedLiveIn, pairs);
  }
  ruleReplay_ = {};
  if (!CgRunRegalPhase(*runner_, *blocks_, *liveness_, target_, table, &ruleReplay_)) return false;
  // Inline-assembler statements are the only ones a failed colouring could name.
  std::vector<const CgInlineAsmInfo*> statements;
  for (const auto& statement : asmStatements_) statements.push_back(statement.get());
  CgInlineAsmFailureReport failures(table, std::move(statements));
  failures.Finish(assign_colors_C01(&failures));
  return true;
}

bool CgCvmForest::FinalPass(int32_t checkMode) {
  if (target_.UsesFixedSpillSlots())
    FatalGeneralError("CgCvmForest::AllocateFrame: fixed spill slots are not supported");
  blocks_->RecomputeLoopData();
  RemakeLiveness();
  liveness_->Compute(*blocks_, Table());
  if (checkMode == 2) CgClearAttributeMarks(*blocks_);
  CgCodegenPhase code(target_, Table());
  // A rule whose code takes other vertices than its allocation made would shift every later
  // register: it stops here, named, instead of at the allocator's queue far after it.
  code.CheckRules(&ruleReplay_);
  if (!runner_->Run(*blocks_, *liveness_, code)) return false;
  if (checkMode != 0) CgCheckAttributeMarks(*blocks_);
  return true;
}
