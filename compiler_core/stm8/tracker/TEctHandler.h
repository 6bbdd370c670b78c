// The STM8 rule plug-ins of the context tracker: flow rules over the STM8 branches, calls,
// returns and case tables; the registers (29 concrete, the pairs, CC and the work registers
// as virtual ones); memory space 0; the side effects of instructions; and the flow optimiser
// that inverts JP, JPF and JRcc.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include <cstdint>

class TEctHandler final : public EctHandler {
public:
  EctFlowRules* CreateFlowRules(EbkGraph& graph) override;
  EctResourceRules* CreateResourceRules(EbkGraph& graph) override;
  EctMemoryRules* CreateMemoryRules(EbkGraph& graph) override;
  EctInstrRules* CreateInstrRules(EbkGraph& graph) override;
};

class TEctFlowOptimize final : public EctFlowOptimize {
public:
  using EctFlowOptimize::EctFlowOptimize;
  ~TEctFlowOptimize() override = default;
  bool CanInvertBranch(const EctBlockNode& node) const override;
};

// The STM8 resources: 0 A, 1 XL, 2 XH, 3 YL, 4 YH, 5 SP, 6-12 the flags C, Z, N, I0, H, I1,
// V, 13-28 the byte work registers; 29 X, 30 Y, 31 CC, 32-39 the word work registers, 40-43
// the three-byte ones, 44-47 the long ones.
namespace TEctResources {
constexpr uint32_t kSP = 5, kC = 6, kV = 12, kConcrete = 29, kX = 29, kCC = 31, kW0 = 32, kE0 = 40, kL0 = 44;
}  // namespace TEctResources
