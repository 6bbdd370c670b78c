// T8's plug-ins in the module handler: jumps, padding, the filler of an empty graph and the
// jump tables of the instruction handler; the module optimisation word of the optimisation
// handler (STM8's, 0x139F, unless a test asks for another); and the cross-call handler's
// longest jump, its veto of hoisting an instruction that changes the flags a conditional
// branch reads, the plain instructions it lets cross-calling share and its calling convention.
// Test code only.
#pragma once

#include "compiler_core/lowlevel/EbkHandler.h"

#include <cstdint>
#include <memory>

class T8InstructionHandler final : public EbkInstructionHandler {
public:
  EbkInstruction* MakeUncondJump(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label) override;
  // One "DC16" line per table entry, two bytes each.
  void GenerateSwitch(OgSegmentPart& out, EbkSwitchNode& node) override;
  // "DS8 n".
  void CreatePadding(EbkGraph* graph, uint32_t bytes) override;
  // A return.
  void FillEmptyGraph(EbkGraph& graph) override;
  // The generic block, in the code mode.
  OgSegmentPart* BeginSegment(EbkGraph* graph, const BeSegment& segment, uint16_t alignment, bool primary,
                              int32_t partType, int32_t segmentFlag, int32_t weakness) override;
};

class T8OptimizationHandler : public EbkOptimizationHandler {
public:
  static constexpr uint32_t kStm8ModuleFlags = 0x139F;

  explicit T8OptimizationHandler(uint32_t moduleFlags = kStm8ModuleFlags) : moduleFlags_(moduleFlags) {}
  void SetModuleFlags() override { SetFlags(moduleFlags_); }
  // A graph keeps the module word.
  void SetGraphFlags(EbkGraph&) override {}
  bool TargetFlag() override { return true; }

private:
  uint32_t moduleFlags_;
};

class T8CrossCallHandler : public EbkCrossCallHandler {
public:
  uint32_t MaxJumpSize() override { return 5; }
  bool VetoHoisting(EbkCodeNode* branch, EbkCodeNode* first) override;
  EbkInstruction* MakeLocalReturn(EbkTransceiver& transceiver) override;
  EbkInstruction* MakeLocalCall(EbkTransceiver& transceiver, EbkGraph* graph, EbkLabel* label) override;
  // Plain instructions may go into a shared subroutine: T8 code reads nothing through the
  // stack that a call's return address could move.
  bool MayOutlineInstruction(const EbkInstruction& instruction) override;
  bool IsOutlinableInstruction(EbkCodeNode& node, bool tailCall) override;
  // T8 describes no call frames: every graph and subroutine has the one empty convention.
  BtCallingConvention* Picker(EbkGraph* graph) override;
};

// A module handler with T8's plug-ins and the module word set; the optimisation handler is the
// given one, or T8's with the word.
std::unique_ptr<EbkHandler> T8MakeHandler(uint32_t moduleFlags = T8OptimizationHandler::kStm8ModuleFlags,
                                          std::unique_ptr<T8OptimizationHandler> optimization = nullptr);
