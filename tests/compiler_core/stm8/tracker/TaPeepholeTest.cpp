// The STM8 peephole through a real tracker: what the rules must leave alone where the script
// tests of emitprobe cannot reach (volatile memory), how Light reports its passes, and the
// analysis levels the two entry points need.
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "compiler_core/stm8/tracker/TEctHandler.h"
#include "compiler_core/stm8/tracker/TaPeephole.h"
#include "tests/compiler_core/stm8/passes/TaGraphFixture.h"

#include <gtest/gtest.h>

namespace ta_peephole_test {

using F = TaInstrFactory;
using Lines = std::vector<std::string>;

TaOp Memory(int64_t address, bool isVolatile) { return TaOp::MakeInd(8, TaOp::MakeImm(16, address), isVolatile); }

class TaPeepholeTest : public TaGraphFixture {
protected:
  // The code after Light at the dead-code level, and Light's answer.
  Lines Light(EbkGraph& graph, bool& answer) {
    TEctHandler handler;
    EctTracker tracker(graph, handler);
    tracker.RaiseComplexity(3);
    answer = TaPeephole::Light(tracker);
    return Code(graph);
  }
};

TEST_F(TaPeepholeTest, AVolatileByteIsMovedZeroNotCleared) {
  // CLR of memory may read the byte first; a device register must see the one write only.
  EbkGraph& graph = Graph([] {
    F::MOV(Memory(0x5000, true), Imm8(0));
    F::MOV(Memory(0x0100, false), Imm8(0));
    F::RET();
  });
  bool changed = false;
  EXPECT_EQ(Light(graph, changed), (Lines{"MOV L:0x5000, #0x0", "CLR L:0x100", "RET"}));
}

TEST_F(TaPeepholeTest, OnePassOfChangesAloneReportsNoChange) {
  EbkGraph& once = Graph([] {
    F::LD(kA, Imm8(0));
    F::LD(R(TaReg::kB0 + 8), kA);
    F::RET();
  });
  bool changed = true;
  EXPECT_EQ(Light(once, changed), (Lines{"CLR A", "LD S:?b8, A", "RET"}));
  EXPECT_FALSE(changed) << "the second pass changed nothing";

  EbkGraph& none = Graph([] {
    F::LD(kA, Imm8(1));
    F::LD(R(TaReg::kB0 + 8), kA);
    F::RET();
  });
  changed = true;
  EXPECT_EQ(Light(none, changed), (Lines{"LD A, #0x1", "LD S:?b8, A", "RET"}));
  EXPECT_FALSE(changed);
}

TEST_F(TaPeepholeTest, EachEntryPointNeedsItsAnalysis) {
  EbkGraph& graph = Graph([] {
    F::ADD(kA, Imm8(0));
    F::RET();
  });
  TEctHandler handler;
  EctTracker tracker(graph, handler);
  EXPECT_STOP(TaPeephole::Light(tracker), "TaPeephole::Light: less than dead code analysis.");
  tracker.RaiseComplexity(3);
  EXPECT_STOP(TaPeephole::Heavy(tracker), "TaPeephole::Heavy: less than value number analysis.");
  tracker.RaiseComplexity(4);
  const Lines before = Code(graph);
  EXPECT_FALSE(TaPeephole::Heavy(tracker));
  EXPECT_EQ(Code(graph), before);
}

}  // namespace ta_peephole_test
