// The STM8 tracker rules as the tracker evaluates a function: a byte register written under a
// wider one it is part of, the registers at entry, what the caller reads at the exit, and the
// 16-bit mask the memory tracker sees on addresses.
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "compiler_core/stm8/tracker/TEctHandler.h"
#include "tests/compiler_core/stm8/passes/TaGraphFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tect_instr_rules_test {

using F = TaInstrFactory;
using Lines = std::vector<std::string>;

TaOp V(uint32_t number) { return R(number); }
TaOp Memory(int64_t address) { return TaOp::MakeInd(0, TaOp::MakeImm(16, address), false); }

class TEctInstrRulesTest : public TaGraphFixture {
protected:
  // The tracker's block node of the graph's last instruction with the opcode.
  static EctBlockNode& Last(EctTracker& tracker, int32_t opcode) {
    EctBlockNode* found = nullptr;
    for (EctBasicBlock* block = tracker.FlowGraph().FirstInLayout(); block; block = block->NextInLayout())
      for (EctBlockNode* node = block->First(); node; node = node->Next())
        if (node->IsInstruction() && static_cast<const TaInstr*>(node->Instruction())->HasOpcode(opcode)) found = node;
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // The constant a resource holds before the node, or -1 when it holds none.
  static int64_t Before(EctTracker& tracker, EctBlockNode& node, uint32_t resource, uint32_t bits) {
    EctContextPair pair(*tracker.DataFlow(), *node.DataFlow());
    const EctValueNumberRef value = pair.Input().GetValue(resource);
    return value.IsConstant() ? int64_t(value.GetValue64(bits, false)) : -1;
  }
};

TEST_F(TEctInstrRulesTest, AByteWrittenUnderAWiderRegisterKeepsTheOtherBytes) {
  EbkGraph& graph = Graph([] {
    F::LDW(kX, Imm16(0x1234));
    F::LD(kA, Imm8(0x56));
    F::LD(R(TaReg::kXL), kA);
    for (uint32_t b = 0; b < 4; ++b) F::MOV(V(TaReg::kB0 + b), Imm8(0x11 * (b + 1)));
    F::LDW(kY, Imm16(0xAABB));
    F::LDW(V(TaReg::kW0), kY);
    F::LDW(Memory(0x0100), kX);
    F::RET();
  });
  TEctHandler handler;
  EctTracker tracker(graph, handler);
  tracker.RaiseComplexity(4);
  EctBlockNode& store = Last(tracker, kLdw);
  // The new low byte with the old high byte.
  EXPECT_EQ(Before(tracker, store, TaReg::kX, 16), 0x1256);
  // ?w0 is ?b0:?b1, the top of ?e0 (?b1) and of ?l0 (?b0, ?b1).
  EXPECT_EQ(Before(tracker, store, TaReg::kB0, 8), 0xAA);
  EXPECT_EQ(Before(tracker, store, TaReg::kB0 + 1, 8), 0xBB);
  EXPECT_EQ(Before(tracker, store, TaReg::kE0, 24), 0xBB3344);
  EXPECT_EQ(Before(tracker, store, TaReg::kL0, 32), 0xAABB3344);
}

TEST_F(TEctInstrRulesTest, OnEntryOnlyTheStackPointerIsKnown) {
  auto code = [] {
    F::LDW(Memory(0x0100), kX);
    F::RET();
  };
  TaFunctionTraits traits;
  EbkGraph& known = Graph(code, traits, EctValueNumberRef::FromConstant(0x17F0));
  TEctHandler handler;
  EctTracker tracker(known, handler);
  tracker.RaiseComplexity(4);
  EctBlockNode& first = Last(tracker, kLdw);
  EXPECT_EQ(Before(tracker, first, TaReg::kSP, 16), 0x17F0);
  for (uint32_t resource : {uint32_t(TaReg::kA), uint32_t(TaReg::kX), uint32_t(TaReg::kY), uint32_t(TaReg::kCC),
                            uint32_t(TaReg::kB0), uint32_t(TaReg::kL0 + 3)})
    EXPECT_EQ(Before(tracker, first, resource, 8), -1) << TaReg(resource).Name();

  EbkGraph& unknown = Graph(code);
  EctTracker without(unknown, handler);
  without.RaiseComplexity(4);
  EXPECT_EQ(Before(without, Last(without, kLdw), TaReg::kSP, 16), -1);
}

TEST_F(TEctInstrRulesTest, TheExitReadsWhatTheCallerMayRead) {
  auto code = [] {
    F::LD(kA, Imm8(1));
    F::LD(V(TaReg::kB0), kA);
    F::MOV(V(TaReg::kB0 + 8), Imm8(2));
    F::LDW(kY, Imm16(3));
  };
  // A plain function hands back ?b8-?b15; A, Y, ?b0-?b7 and the flags are the caller's loss.
  EbkGraph& plain = Graph([&] {
    code();
    F::RET();
  });
  TEctHandler handler;
  {
    EctTracker tracker(plain, handler);
    tracker.RaiseComplexity(3);
    tracker.RemoveDeadCode();
  }
  EXPECT_EQ(Code(plain), (Lines{"MOV S:?b8, #0x2", "RET"}));
  // An interrupt function keeps every virtual register; the core restores A, X, Y and CC.
  TaFunctionTraits interrupt;
  interrupt.interrupt = true;
  EbkGraph& handlerGraph = Graph(
      [&] {
        code();
        F::IRET();
      },
      interrupt, EctValueNumberRef());
  {
    EctTracker tracker(handlerGraph, handler);
    tracker.RaiseComplexity(3);
    tracker.RemoveDeadCode();
  }
  EXPECT_EQ(Code(handlerGraph), (Lines{"LD A, #0x1", "LD S:?b0, A", "MOV S:?b8, #0x2", "IRET"}));
}

TEST_F(TEctInstrRulesTest, AMaskedAddressOfAKnownPlaceIsThePlace) {
  EbkGraph& graph = Graph([] { F::RET(); });
  TEctHandler handler;
  std::unique_ptr<EctMemoryRules> rules(handler.CreateMemoryRules(graph));
  const EctValueNumberRef mask = EctValueNumberRef::FromConstant(0xFFFF);
  const EctValueNumberRef place = EctValueNumberRef::MakeBaseAddress(24, "DATA", true);
  EctValueNumberRef address = place & mask;
  ASSERT_TRUE(address.IsOperator(EctValueNumber::kAnd));
  rules->NormalizeAddress(0, address);
  EXPECT_TRUE(address.SameValue(place));
  const EctValueNumberRef pointer = EctValueNumberRef::MakeUnknown(24);
  const EctValueNumberRef masked = pointer & mask;
  address = masked;
  rules->NormalizeAddress(0, address);
  EXPECT_TRUE(address.SameValue(masked));
}

}  // namespace tect_instr_rules_test
