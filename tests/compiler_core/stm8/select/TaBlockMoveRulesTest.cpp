// Block moves through the generated table: what each tells the allocator, the count in A below
// 256 bytes and pushed from 256 on, byte pointers widened, and runs on the simulator core with
// stand-ins of the copy routines that destroy every register they may: the bytes arrive and the
// node's value is the destination, wherever the allocator left the pointers.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The routines as the core runs them here, loaded at their own addresses: the copy, ascending,
// then every register the routine may change spoiled.
const char* const kSmallCopy = R"(	TNZ A
	JREQ L:done
next:
	PUSH A
	LD A, (Y)
	LD (X), A
	INCW X
	INCW Y
	POP A
	DEC A
	JRNE L:next
done:
	LDW X, #0xDEAD
	LDW Y, #0xBEEF
	LD A, #0x5A
	RET
)";
// The count is the word pushed before the call, above the return address.
const char* const kWordCopy = R"(	LD A, (0x3,SP)
	LD S:?b14, A
	LD A, (0x4,SP)
	LD S:?b15, A
next:
	LD A, (Y)
	LD (X), A
	INCW X
	INCW Y
	PUSHW X
	LDW X, S:?w7
	DECW X
	LDW S:?w7, X
	POPW X
	JRNE L:next
	LDW X, #0xDEAD
	LDW Y, #0xBEEF
	MOV S:?b0, #0x77
	MOV S:?b1, #0x77
	RET
)";
constexpr uint32_t kSmallAt = 0x9000, kWordAt = 0x9100;

// The machine with both stand-ins loaded.
TaProbeMachine WithStandIns() {
  TaProbeMachine start;
  for (auto [text, at] : {std::pair{kSmallCopy, kSmallAt}, std::pair{kWordCopy, kWordAt}}) {
    const TaProbeAssembler::Result code = TaProbeAssembler(TaProbeNames()).Assemble(text, at);
    EXPECT_TRUE(code.ok);
    for (size_t i = 0; i < code.bytes.size(); ++i) start.memory[at + uint32_t(i)] = code.bytes[i];
  }
  return start;
}

class TaBlockMoveRulesTest : public TaRuleFixture {
protected:
  Lines Allocate(int32_t action) {
    Lines lines = TaRuleFixture::Allocate(action, 2, nullptr, false, {"src", "dst"});
    EXPECT_NE(lines.back(), "result null") << action << ": the result";
    lines.pop_back();
    return lines;
  }
  // The move of `bytes` with the pointers in the registers given; the queue holds the routine's
  // registers and then the result.
  TaOp Emit(int32_t action, uint64_t bytes, const TaOp& source, const TaOp& destination,
            std::deque<int32_t> registers) {
    PaType* pointer = PointerInto(5);
    CgCvm* node =
        Keep(maker.MakeMoveLong(Struct(bytes), Const(pointer, 0), Const(pointer, 0), pointer, pointer, CgAccessRef()));
    return TaRuleFixture::Emit(action, source, destination, std::move(registers), node);
  }
};

TEST_F(TaBlockMoveRulesTest, WhatEachMoveTellsTheAllocator) {
  // The pointers end where X and Y take them over, so they may already be there; the result is
  // made after the routine's registers end: it needs no register beside them.
  EXPECT_EQ(Allocate(335), (Lines{"new_regvar_C01(4, 1) n1", "new_regvar_C01(7, 0) n2", "new_regvar_C01(8, 0) n3",
                                  "interferes_C01(dst, src)", "defines_C01(n1, null, 0)", "defines_C01(n2, dst, 1)",
                                  "defines_C01(n3, src, 2)", "release_C01(dst)", "release_C01(src)", "activate_C01(n2)",
                                  "activate_C01(n3)", "release_C01(n1)", "release_C01(n2)", "release_C01(n3)",
                                  "new_regvar_C01(9, 0) n4", "defines_C01(n4, null, 0)", "add_pref_C01(n4, 7, 1)"}));
  // The word-count copy leaves the source in ?w0: the allocator learns that ?w0 is lost.
  const Lines word = Allocate(334);
  EXPECT_EQ(std::count(word.begin(), word.end(), "new_regvar_C01(17, 0) n3"), 1);
  // An 8-bit destination is widened in code: no register is defined from it; it prefers A.
  const Lines byte = Allocate(330);
  EXPECT_EQ(std::count(byte.begin(), byte.end(), "defines_C01(n2, null, 0)"), 1);
  EXPECT_EQ(std::count(byte.begin(), byte.end(), "add_pref_C01(dst, 4, 3)"), 1);
  // Into EEPROM the pointers may share nothing more than any two values: no interference.
  const Lines eeprom = Allocate(338);
  EXPECT_EQ(std::count_if(eeprom.begin(), eeprom.end(),
                          [](const std::string& line) { return line.rfind("interferes", 0) == 0; }),
            0);
  EXPECT_EQ(std::count(eeprom.begin(), eeprom.end(), "defines_C01(n4, src, 6)"), 1);
}

TEST_F(TaBlockMoveRulesTest, TheCountIsInAUnder256BytesAndPushedFrom256) {
  const int32_t x = Regal(TaReg::kX), y = Regal(TaReg::kY), a = Regal(TaReg::kA), w0 = Regal(TaReg::kW0);
  Emit(335, 255, kY, kX, {a, x, y, x});
  EXPECT_EQ(Emitted(), (Lines{"PUSHW X", "LD A, #-0x1", "CALL L:?move1616_v_x_y_a", "POPW X"}));
  Emit(334, 256, kY, kX, {x, y, w0, y});
  EXPECT_EQ(Emitted(),
            (Lines{"PUSHW X", "PUSH #0x0", "PUSH #0x1", "CALL L:?move1616_v_x_y_tos16", "POPW Y", "POPW Y"}));
  EXPECT_EQ(settings->Stack().Total(), 0);
  // An 8-bit destination: X cleared before its low byte takes the pointer.
  Emit(330, 10, R(TaReg::kB0 + 3), kA, {a, x, y, a});
  EXPECT_EQ(Emitted(), (Lines{"PUSH A", "CLRW X", "LD XL, A", "CLRW Y", "EXG A, YL", "LD A, S:?b3", "EXG A, YL",
                              "LD A, #0xa", "CALL L:?move1616_v_x_y_a", "POP A"}));
}

TEST_F(TaBlockMoveRulesTest, TheBytesArriveAndTheValueIsTheDestination) {
  const int32_t x = Regal(TaReg::kX), y = Regal(TaReg::kY), a = Regal(TaReg::kA), w0 = Regal(TaReg::kW0);
  const TaOp w3 = R(TaReg::kW0 + 3), b5 = R(TaReg::kB0 + 5);
  struct Case {
    int32_t action;
    uint64_t bytes;
    TaOp source, destination;
    std::deque<int32_t> registers;
    bool speed = false;  // a virtual word pushed inline, not by the library
  } cases[] = {
      // clang-format off
      {335, 1, kY, kX, {a, x, y, x}},
      {335, 255, kX, kY, {a, x, y, y}},  // swapped: one EXGW
      {335, 40, w3, kY, {a, x, y, x}},
      {334, 256, kY, kX, {x, y, w0, x}},
      {334, 300, kX, w3, {x, y, w0, y}, true},
      {330, 7, kA, b5, {a, x, y, Regal(TaReg::kB0 + 6)}},
      {330, 7, b5, kA, {a, x, y, a}},  // a byte into YL goes through A, which holds the destination
      {331, 9, kX, kA, {a, x, y, a}},
      {333, 9, kA, kY, {a, x, y, x}},
      // clang-format on
  };
  for (const Case& c : cases) {
    c.speed ? Speed() : Function();
    const TaOp result = Emit(c.action, c.bytes, c.source, c.destination, c.registers);
    const std::string text = RunText();
    const bool bytePointer = c.source.SizeInBits() == 8 || c.destination.SizeInBits() == 8;
    const uint32_t from = bytePointer ? 0x40 : 0x103, to = bytePointer ? 0x90 : 0x401;
    TaProbeMachine start = WithStandIns();
    start.registers = {{"SP", 0x1000}};
    TaPutRegister(start, c.source, from);
    TaPutRegister(start, c.destination, to);
    for (uint32_t i = 0; i < c.bytes + 2; ++i) start.memory[from + i] = uint8_t(i * 7 + 1);
    const TaProbeOutcome run =
        TaProbeRun(text, start, {{"?move1616_v_x_y_a", kSmallAt}, {"?move1616_v_x_y_tos16", kWordAt}});
    ASSERT_EQ(run.error, "") << c.action << "\n" << text;
    for (uint32_t i = 0; i < c.bytes; ++i) ASSERT_EQ(run.Byte(to + i), uint8_t(i * 7 + 1)) << c.action << " byte " << i;
    EXPECT_EQ(run.Byte(to + uint32_t(c.bytes)), run.ramBefore.at(to + uint32_t(c.bytes)))
        << c.action << ": nothing past the object";
    EXPECT_EQ(TaReadRegister(run, result), to) << c.action << "\n" << text;
    EXPECT_EQ(run.sp, 0x1000u) << c.action;
  }
}

}  // namespace
