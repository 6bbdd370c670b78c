// T8's rule plug-ins in the context tracker: flow rules over its branches, calls, returns and
// case tables; its registers (A, X and Y as byte pairs, SP, the condition flags in an 8-bit
// CC with one gap, the ?b bytes and ?w pairs); one memory space of 16-bit addresses. Test
// code only.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/lowlevel/ect/tracker/EctTransform.h"

class T8EctHandler final : public EctHandler {
public:
  // The resources: A, XL, XH, YL, YH, SP, the flags C, Z, N, I0, H, I1, V, the bytes ?b0-?b7;
  // then X, Y, CC and the words ?w0-?w3.
  enum Resource : uint32_t {
    kA = 0, kXL, kXH, kYL, kYH, kSP, kC, kZ, kN, kI0, kH, kI1, kV, kB0,
    kConcrete = kB0 + 8,
    kX = kConcrete, kY, kCC, kW0,
  };

  EctFlowRules* CreateFlowRules(EbkGraph& graph) override;
  EctResourceRules* CreateResourceRules(EbkGraph& graph) override;
  EctMemoryRules* CreateMemoryRules(EbkGraph& graph) override;
  EctInstrRules* CreateInstrRules(EbkGraph& graph) override;
};

// T8's flow optimiser inverts its conditional branches.
class T8EctFlowOptimize final : public EctFlowOptimize {
public:
  using EctFlowOptimize::EctFlowOptimize;
  bool CanInvertBranch(const EctBlockNode& node) const override;
};

// A compare or test whose flags nothing reads goes: T8's small rewrite through the tracker's
// instruction walk.
class T8EctDeadCompares final : public EctTransform {
public:
  explicit T8EctDeadCompares(EctTracker& tracker) : EctTransform(tracker, 0) {}
  EbkInstruction* Transform(EctBlockNode& node, EctContextPair& pair) override;
};
