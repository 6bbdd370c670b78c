// Stores into the data EEPROM through the generated table: each width calls its writer with the
// address in X and the value in the writer's register, whichever registers they come from, and
// the allocator learns every register the writer destroys.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class TaEepromStoreRulesTest : public TaActionFixture {
protected:
  // The old recorder is destroyed before the next is built, so two never exist at once and each
  // log starts empty. The log is returned as a copy because the recorder stays in place for later
  // calls.
  Lines Allocate(int32_t action) {
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord address{nullptr, nullptr, regal->Operand("p")}, value{nullptr, nullptr, regal->Operand("v")};
    CgSelectionRecord in{&address, &value, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &in, &out);
    return regal->log;
  }
  // The queue holds one entry for each register the rule takes, and it must be empty afterwards,
  // so the count has to match exactly: 5 for action 277, as in its allocation log n1 to n5. Every
  // entry is A, yet the expected code uses X and Y, so the operands' places come from the rule and
  // not from the queue.
  Lines Emit(int32_t action, const TaOp& address, const TaOp& value, size_t registers) {
    Forget();
    regal->registers.assign(registers, Regal(TaReg::kA));
    TaOp p = address, v = value;
    CgSelectionRecord one{nullptr, nullptr, &p}, two{nullptr, nullptr, &v};
    CgSelectionRecord in{&one, &two, node}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal->registers.empty()) << action;
    return Emitted();
  }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
  // The same int load serves all the widths, so the writer called depends on the action and not on
  // this node's type.
  CgCvm* node = Keep(maker.MakeLoad(Int(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef()));
};

TEST_F(TaEepromStoreRulesTest, TheWriterDestroysWhatTheAllocatorIsTold) {
  // The order counts too: p and v are released only after all five registers are defined, so the
  // operands are still held while the destroyed registers are claimed. Those defined from null
  // receive no copy.
  EXPECT_EQ(Allocate(277), (Lines{"new_regvar_C01(4, 0) n1",  "defines_C01(n1, v, 2)",    "activate_C01(n1)",
                                  "new_regvar_C01(7, 0) n2",  "defines_C01(n2, p, 2)",    "activate_C01(n2)",
                                  "new_regvar_C01(8, 0) n3",  "defines_C01(n3, null, 0)", "activate_C01(n3)",
                                  "new_regvar_C01(12, 0) n4", "defines_C01(n4, null, 0)", "new_regvar_C01(13, 0) n5",
                                  "defines_C01(n5, null, 0)", "release_C01(p)",           "release_C01(v)",
                                  "release_C01(n1)",          "release_C01(n2)",          "release_C01(n3)",
                                  "release_C01(n4)",          "release_C01(n5)"}));
  const Lines wide = Allocate(300);
  // The prefix test counts only lines that begin with the call's name.
  EXPECT_EQ(std::count_if(wide.begin(), wide.end(), [](const std::string& l) { return l.rfind("activate", 0) == 0; }),
            2)
      << "only the address and the value live into the call";
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "defines_C01(n6, v, 3)"), 1);
}

TEST_F(TaEepromStoreRulesTest, EveryWidthCallsItsWriter) {
  EXPECT_EQ(Emit(277, kX, R(TaReg::kB0 + 3), 5), (Lines{"LD A, S:?b3", "CALL L:__eeprom_write_8"}));
  // Address and value sit in each other's registers. Two plain loads would overwrite one before it
  // is read, so a single exchange moves both.
  EXPECT_EQ(Emit(290, kY, kX, 5), (Lines{"EXGW X, Y", "CALL L:__eeprom_write_16"}));
  EXPECT_EQ(Emit(300, R(TaReg::kW0 + 2), R(TaReg::kE0), 6), (Lines{"LDW X, S:?w2", "CALL L:__eeprom_write_24"}));
  // Only the first and last lines are fixed here; how the long reaches its place in between is
  // left open.
  const Lines wide = Emit(323, kY, R(TaReg::kL0 + 1), 5);
  EXPECT_EQ(wide.front(), "LDW X, Y");
  EXPECT_EQ(wide.back(), "CALL L:__eeprom_write_32");
  EXPECT_EQ(settings->Stack().Total(), 0);
}

// The word writer as the core runs it here: the word at (X), then X and Y spoiled.
TEST_F(TaEepromStoreRulesTest, SwappedOperandsArriveWhereTheWriterReadsThem) {
  constexpr uint32_t kWriterAt = 0x9000;
  Emit(290, kY, kX, 5);
  const TaProbeAssembler::Result writer =
      TaProbeAssembler(TaProbeNames()).Assemble("\tLDW (X), Y\n\tCLRW X\n\tCLRW Y\n\tRET\n", kWriterAt);
  ASSERT_TRUE(writer.ok);
  TaProbeMachine start;
  // The address starts in Y and the value in X. After the exchange 0xBEEF is stored at 0x0140,
  // high byte first: 0xBE at 0x140 and 0xEF at 0x141.
  start.registers = {{"SP", 0x1000}, {"X", 0xBEEF}, {"Y", 0x0140}};
  for (size_t i = 0; i < writer.bytes.size(); ++i) start.memory[kWriterAt + uint32_t(i)] = writer.bytes[i];
  const TaProbeOutcome run = TaProbeRun(RunText(), start, {{"__eeprom_write_16", kWriterAt}});
  ASSERT_EQ(run.error, "") << RunText();
  EXPECT_EQ(run.Byte(0x140), 0xBE);
  EXPECT_EQ(run.Byte(0x141), 0xEF);
}

}  // namespace
