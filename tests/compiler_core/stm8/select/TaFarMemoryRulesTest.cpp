// Loads and stores at 24-bit addresses, constant or a pointer in ?e, through the generated table,
// run on the simulator core: every width goes through A with LDF, the most significant byte from
// or to the lowest address; a scratch the allocator gave none of keeps its value.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The address lies above bytes 0 to 15, where the virtual registers live, so the data and the
// registers never overlap. Its two low bytes differ, 0x01 and 0x40, so a pointer with its bytes
// swapped would miss the data.
constexpr uint32_t kAt = 0x140;

// The tests feed a rule a scripted list of registers, taken in the order the rule asks for them;
// -1 stands for a register the allocator could not give. The code that comes out is then compared
// as text or run on the simulator.
class TaFarMemoryRulesTest : public TaRuleFixture {
protected:
  // The address goes in as the first operand and the value as the second; a load passes an empty
  // value and gets its result register back.
  TaOp Emit(int32_t action, const TaOp& value, std::deque<int32_t> registers, const TaOp& at = TaOp::MakeImm(24, kAt)) {
    const TaOp result = TaRuleFixture::Emit(action, at, value, std::move(registers), node);
    // Whatever a rule pushes to save a scratch must be popped by its end, so the tracked stack
    // depth is back at zero after each action.
    EXPECT_EQ(settings->Stack().Total(), 0) << action;
    return result;
  }

  // One Int load node serves all widths. Its own address, 0x40, does not reach the code: the
  // operands carry the address, hence 0x140 in the expected lines.
  CgCvm* node = Keep(maker.MakeLoad(Int(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef()));
};

TEST_F(TaFarMemoryRulesTest, LoadsReadTheMostSignificantByteFirst) {
  EXPECT_EQ(Emit(215, {}, {Regal(TaReg::kA), Regal(TaReg::kX)}), kX);
  // Each byte must leave A for its half of X before the next LDF overwrites A.
  EXPECT_EQ(Emitted(), (Lines{"LDF A, 0x140", "LD XH, A", "LDF A, 0x141", "LD XL, A"}));
  struct Case {
    int32_t action;
    std::deque<int32_t> registers;
    TaOp result;
  } cases[] = {
      {199, {Regal(TaReg::kA)}, R(TaReg::kA)},
      {215, {Regal(TaReg::kA), Regal(TaReg::kY)}, kY},
      {215, {Regal(TaReg::kA), Regal(TaReg::kW0 + 2)}, R(TaReg::kW0 + 2)},
      {229, {-1, Regal(TaReg::kE0 + 1)}, R(TaReg::kE0 + 1)},
      {246, {-1, Regal(TaReg::kL0 + 2)}, R(TaReg::kL0 + 2)},
      {246, {Regal(TaReg::kA), Regal(TaReg::kL0)}, R(TaReg::kL0)},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, {}, c.registers);
    // The result is the last register in the list, after the scratch.
    ASSERT_EQ(result, c.result) << c.action;
    TaProbeMachine start;
    // 0x77 differs from all the data bytes, so an A that was not restored shows up. The stack
    // starts at 0x1000, far from the data.
    start.registers = {{"SP", 0x1000}, {"A", 0x77}};
    for (uint32_t k = 0; k < 4; ++k) start.memory[kAt + k] = uint8_t(0xA1 + k);
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    // A virtual register lies at its most significant byte: ?eN at ?b(4N+1), ?lN at ?b(4N).
    const uint32_t bytes = result.SizeInBits() / 8, index = result.RegisterIndex();
    uint32_t value = 0;
    if (bytes <= 2) {
      value = TaReadRegister(run, result);
    } else {
      // For ?e1 this gives 4*1+1 = 5, so bytes 5 to 7 are read; for ?l2 it gives 8, so bytes 8 to
      // 11.
      const uint32_t first = bytes == 3 ? 4 * (index - TaReg::kE0) + 1 : 4 * (index - TaReg::kL0);
      for (uint32_t k = 0; k < bytes; ++k) value = value << 8 | run.Byte(first + k);
    }
    uint32_t expected = 0;
    // Three bytes give 0xA1A2A3; a load in the wrong order would give 0xA3A2A1.
    for (uint32_t k = 0; k < bytes; ++k) expected = expected << 8 | (0xA1 + k);
    EXPECT_EQ(value, expected) << c.action << "\n" << RunText();
    // A is checked only when the rule was refused it; a rule that was given A may leave the last
    // byte there.
    if (c.registers.front() == -1) {
      EXPECT_EQ(run.a, 0x77u) << c.action << ": A saved around";
    }
  }
}

TEST_F(TaFarMemoryRulesTest, StoresWriteTheMostSignificantByteFirst) {
  struct Case {
    int32_t action;
    TaOp value;
    // A store has no result, so the list holds the scratch alone.
    std::deque<int32_t> registers;
  } cases[] = {
      {267, R(TaReg::kB0 + 3), {-1}}, {267, R(TaReg::kA), {Regal(TaReg::kA)}},
      {280, kY, {Regal(TaReg::kA)}},  {280, R(TaReg::kW0 + 6), {-1}},
      {293, R(TaReg::kE0 + 2), {-1}}, {315, R(TaReg::kL0 + 1), {Regal(TaReg::kA)}},
  };
  for (const Case& c : cases) {
    Emit(c.action, c.value, c.registers);
    TaProbeMachine start;
    // A and the high byte of Y both start at 0xB1, so one formula, 0xB1 + k, covers byte k of
    // either register.
    start.registers = {{"SP", 0x1000}, {"A", 0xB1}, {"Y", 0xB1B2}};
    for (uint32_t k = 0; k < 16; ++k) start.memory[k] = uint8_t(0xC0 + k);
    const uint32_t bytes = c.value.SizeInBits() / 8;
    // Taking the high half until 8 bits remain finds the most significant byte, the one that must
    // land at kAt.
    TaOp first = c.value;
    while (first.SizeInBits() > 8) first = first.High();
    const bool inMemory = first.RegisterIndex() >= TaReg::kB0 && first.RegisterIndex() <= TaReg::kB15;
    // For ?w6 the first byte is ?b12, so base is 12 and the bytes expected at kAt are 0xCC and
    // 0xCD.
    const uint32_t base = inMemory ? first.RegisterIndex() - TaReg::kB0 : 0;
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    for (uint32_t k = 0; k < bytes; ++k) {
      const uint32_t expected = inMemory ? 0xC0 + base + k : 0xB1 + k;
      EXPECT_EQ(run.Byte(kAt + k), expected) << c.action << " byte " << k << "\n" << RunText();
    }
    if (c.registers.front() == -1) {
      EXPECT_EQ(run.a, 0xB1u) << c.action << ": A saved around";
    }
  }
}

// The value of a register after a run: a real one read back, a virtual one from its bytes (a
// virtual register lies at its most significant byte: ?eN at ?b(4N+1), ?lN at ?b(4N)).
uint32_t ValueOf(const TaProbeOutcome& run, const TaOp& reg) {
  const uint32_t bytes = reg.SizeInBits() / 8, index = reg.RegisterIndex();
  if (bytes <= 2) return TaReadRegister(run, reg);
  // Only virtual registers may get this far: three bytes are taken as a ?e register, any other
  // width as a ?l one.
  const uint32_t first = bytes == 3 ? 4 * (index - TaReg::kE0) + 1 : 4 * (index - TaReg::kL0);
  uint32_t value = 0;
  for (uint32_t k = 0; k < bytes; ++k) value = value << 8 | run.Byte(first + k);
  return value;
}

// ?e3 holds the far address kAt; the five bytes there count up from 0xA1.
TaProbeMachine PointerMachine() {
  TaProbeMachine start;
  start.registers = {{"SP", 0x1000}, {"A", 0x77}, {"X", 0x1357}, {"Y", 0x2468}};
  for (uint32_t k = 0; k < 16; ++k) start.memory[k] = uint8_t(0xC0 + k);
  // This must follow the fill above, which would otherwise overwrite the pointer. Bytes 13 to 15
  // become 00 01 40, and bytes 0 to 12 keep 0xC0 + k.
  start.memory[13] = 0x00, start.memory[14] = kAt >> 8, start.memory[15] = kAt & 0xFF;
  // The fifth byte, 0xA5, lies just past the widest access and shows whether a store runs over.
  for (uint32_t k = 0; k < 5; ++k) start.memory[kAt + k] = uint8_t(0xA1 + k);
  return start;
}

TEST_F(TaFarMemoryRulesTest, LoadsThroughAPointerIndexTheLaterBytes) {
  const TaOp pointer = R(TaReg::kE0 + 3);
  EXPECT_EQ(Emit(220, {}, {Regal(TaReg::kA), Regal(TaReg::kY), Regal(TaReg::kX)}, pointer), kX);
  // The first byte needs no index; Y is loaded with 1 only for the second. X cannot be the index
  // here because its high half already holds the first byte.
  EXPECT_EQ(Emitted(), (Lines{"LDF A, [S:?e3.e]", "LD XH, A", "LDW Y, #0x1", "LDF A, ([S:?e3.e],Y)", "LD XL, A"}));
  struct Case {
    int32_t action;
    std::deque<int32_t> registers;  // A, the index, the result
  } cases[] = {
      {205, {Regal(TaReg::kA)}},
      {220, {-1, Regal(TaReg::kX), Regal(TaReg::kY)}},
      {220, {Regal(TaReg::kA), Regal(TaReg::kX), Regal(TaReg::kW0 + 2)}},
      {234, {-1, -1, Regal(TaReg::kE0 + 1)}},
      {234, {Regal(TaReg::kA), Regal(TaReg::kX), Regal(TaReg::kE0)}},
      {251, {-1, -1, Regal(TaReg::kL0 + 1)}},
      {251, {Regal(TaReg::kA), -1, Regal(TaReg::kL0 + 2)}},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, {}, c.registers, pointer);
    const TaProbeOutcome run = TaProbeRun(RunText(), PointerMachine());
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t bytes = result.SizeInBits() / 8;
    uint32_t expected = 0;
    for (uint32_t k = 0; k < bytes; ++k) expected = expected << 8 | (0xA1 + k);
    EXPECT_EQ(ValueOf(run, result), expected) << c.action << "\n" << RunText();
    // No result register in the list overlaps ?e3, bytes 13 to 15, so the pointer must read back
    // as 0x140.
    EXPECT_EQ(ValueOf(run, pointer), kAt) << c.action << ": the pointer kept";
    if (c.registers.front() == -1) {
      EXPECT_EQ(run.a, 0x77u) << c.action << ": A saved around";
    }
    // The action is tested first because the list for 205 has one entry and no index to look at.
    if (c.action >= 234 && c.registers[1] == -1) {
      EXPECT_EQ(run.x, 0x1357u) << c.action << ": X saved around";
    }
    EXPECT_EQ(run.sp, 0x1000u) << c.action;
  }
}

TEST_F(TaFarMemoryRulesTest, StoresThroughAPointerIndexTheLaterBytes) {
  const TaOp pointer = R(TaReg::kE0 + 3);
  struct Case {
    int32_t action;
    TaOp value;
    std::deque<int32_t> registers;  // A, the index
    // Values in virtual registers follow from the fill: ?w2 is bytes 4 and 5, hence 0xC4C5, and
    // ?e1 is bytes 5 to 7, hence 0xC5C6C7.
    uint32_t expected;
  } cases[] = {
      {272, R(TaReg::kB0 + 3), {-1}, 0xC3},
      {272, R(TaReg::kA), {Regal(TaReg::kA)}, 0x77},
      {285, kX, {-1, -1}, 0x1357},  // the index is Y, saved
      {285, kY, {Regal(TaReg::kA), -1}, 0x2468},
      {285, R(TaReg::kW0 + 2), {Regal(TaReg::kA), Regal(TaReg::kY)}, 0xC4C5},
      {298, R(TaReg::kE0 + 1), {-1, -1}, 0xC5C6C7},
      {321, R(TaReg::kL0 + 1), {Regal(TaReg::kA), Regal(TaReg::kX)}, 0xC4C5C6C7},
  };
  for (const Case& c : cases) {
    Emit(c.action, c.value, c.registers, pointer);
    const TaProbeOutcome run = TaProbeRun(RunText(), PointerMachine());
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t bytes = c.value.SizeInBits() / 8;
    uint32_t stored = 0;
    for (uint32_t k = 0; k < bytes; ++k) stored = stored << 8 | run.Byte(kAt + k);
    EXPECT_EQ(stored, c.expected) << c.action << "\n" << RunText();
    // After a two-byte store, the byte at 0x142 must still be 0xA3.
    EXPECT_EQ(run.Byte(kAt + bytes), 0xA1u + bytes) << c.action << ": nothing beyond";
    if (c.registers.front() == -1) {
      EXPECT_EQ(run.a, 0x77u) << c.action << ": A saved around";
    }
    // Both index registers are checked, since one may hold the value while the other is borrowed
    // as the index.
    if (c.registers.size() > 1 && c.registers[1] == -1) {
      EXPECT_EQ(run.x, 0x1357u) << c.action << ": X kept";
      EXPECT_EQ(run.y, 0x2468u) << c.action << ": Y kept";
    }
    EXPECT_EQ(run.sp, 0x1000u) << c.action;
  }
}

// A far pointer kept at a constant address (the bytes ?e3 takes in PointerMachine) is read by
// LDF itself: the rule's first operand is the pointer's read, its address below it.
TEST_F(TaFarMemoryRulesTest, PointersKeptInMemoryAreReadByLdfItself) {
  const auto run = [&](int32_t action, const TaOp& value, std::deque<int32_t> registers) {
    Forget();
    regal.registers = std::move(registers);
    // The records point at these locals, so both must outlive the action call below.
    TaOp at = TaOp::MakeImm(8, 13), v = value;
    CgSelectionRecord address{nullptr, nullptr, &at}, two{nullptr, nullptr, &v};
    CgSelectionRecord read{&address, nullptr, node};
    // A load has no second operand at all, a null record rather than an empty value.
    CgSelectionRecord in{&read, value.IsEmpty() ? nullptr : &two, node}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    // An entry left over would mean that the rule asked for fewer registers than the case lists.
    EXPECT_TRUE(regal.registers.empty()) << action;
    const TaProbeOutcome outcome = TaProbeRun(RunText(), PointerMachine());
    EXPECT_EQ(outcome.error, "") << RunText();
    EXPECT_EQ(outcome.sp, 0x1000u) << action;
    // The result is copied out here; a store sets no value and yields an empty operand.
    return std::pair{out.value ? *static_cast<TaOp*>(out.value) : TaOp(), outcome};
  };
  auto [byte, first] = run(206, {}, {Regal(TaReg::kA)});
  // 0xd is 13, the first byte of the pointer, which is not copied to a register first.
  EXPECT_EQ(Emitted(), (Lines{"LDF A, [L:0xd.e]"}));
  EXPECT_EQ(first.a, 0xA1u);
  auto [word, second] = run(221, {}, {-1, Regal(TaReg::kY), Regal(TaReg::kX)});
  EXPECT_EQ(second.x, 0xA1A2u);
  EXPECT_EQ(second.a, 0x77u) << "A saved around";
  auto [wide, third] = run(252, {}, {Regal(TaReg::kA), -1, Regal(TaReg::kL0 + 1)});
  EXPECT_EQ(ValueOf(third, wide), 0xA1A2A3A4u);
  EXPECT_EQ(third.x, 0x1357u) << "X saved around";
  const TaProbeOutcome stored8 = run(273, R(TaReg::kB0 + 3), {-1}).second;
  EXPECT_EQ(stored8.Byte(kAt), 0xC3u);
  // X holds the value, so the index has to be Y, and the refused entry means Y must be restored.
  const TaProbeOutcome stored16 = run(286, kX, {Regal(TaReg::kA), -1}).second;
  EXPECT_EQ(stored16.Byte(kAt) << 8 | stored16.Byte(kAt + 1), 0x1357);
  EXPECT_EQ(stored16.y, 0x2468u) << "Y, the index, saved around";
  const TaProbeOutcome stored32 = run(322, R(TaReg::kL0 + 1), {-1, -1}).second;
  uint32_t long32 = 0;
  for (uint32_t k = 0; k < 4; ++k) long32 = long32 << 8 | stored32.Byte(kAt + k);
  EXPECT_EQ(long32, 0xC4C5C6C7u);
  EXPECT_EQ(stored32.Byte(kAt + 4), 0xA5u);
}

}  // namespace
