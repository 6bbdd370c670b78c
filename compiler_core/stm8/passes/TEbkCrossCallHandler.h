// The STM8 answers to the code-sharing passes: how long a jump is, how large a merge must be,
// which instructions may be moved into a shared subroutine (none that touches SP outside a
// balanced push and pop), the call and return of a local subroutine, and the turning of a call
// followed by a return into a jump.
#pragma once

#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include <cstdint>
#include <map>
#include <memory>

class BtCallingConvention;

class TEbkCrossCallHandler final : public EbkCrossCallHandler {
public:
  TEbkCrossCallHandler();
  ~TEbkCrossCallHandler() override;

  uint32_t MaxJumpSize() override { return 6; }
  uint32_t MinCrossJumpCandidateSize() override { return mergeThreshold_; }
  uint32_t MinCrossJumpMatchSize() override { return 4; }
  // Hoisting `first` above the branch is refused when either may depend on the other.
  bool VetoHoisting(EbkCodeNode* branch, EbkCodeNode* first) override;
  bool MayOutline(EbkCodeNode& node) override;
  // What a shared subroutine may hold: instructions that neither move SP nor read through it
  // (the call's return address lies between them and the caller's frame).
  bool IsOutlinableInstruction(EbkCodeNode& node, bool tailCall) override;
  EbkInstruction* MakeLocalReturn(EbkTransceiver& transceiver) override;
  EbkCodeNode* EmitLocalReturn(EbkTransceiver& transceiver) override;
  EbkInstruction* MakeLocalCall(EbkTransceiver& transceiver, EbkGraph* graph, EbkLabel* label) override;
  // A subroutine's rows say which of the caller's registers its code changes; without a graph,
  // the convention of a routine that keeps every register but CC.
  BtCallingConvention* Picker(EbkGraph* graph) override;
  EbkInstruction* FcnJumpToSwitchTable(EbkGraph*, EbkSwitchNode*) override { return nullptr; }
  bool MakeTailJumpInstruction(EbkCodeNode* call, EbkCodeNode* next) override;

  // Whether the two instructions may not be reordered: one reads or writes what the other
  // writes. A node without an instruction, or an instruction that cannot tell, may.
  static bool MayDependOn(const EbkNode& first, const EbkNode& second);
  // Whether the instruction may go into a shared subroutine. One that moves SP only together
  // with the straight-line instructions that balance it; `balancing` receives the last of them.
  static bool CanMoveToSubroutine(const EbkCodeNode& node, const EbkNode** balancing);

  // 4; 30 once the module's interprocedural cross-jump runs.
  void SetMergeThreshold(uint16_t threshold) { mergeThreshold_ = threshold; }

private:
  uint16_t mergeThreshold_ = 4;
  std::unique_ptr<BtCallingConvention> subroutines_;
  // Looked up by graph, never walked.
  std::map<const EbkGraph*, std::unique_ptr<BtCallingConvention>> graphConventions_;
};
