// Shifts through the generated table: by constants run on the simulator core against the host
// for every count and a spread of values (bytes: every value) wherever the sequence is inline
// (a count the generator gives to a library routine is checked up to the call), A handed to
// the word sequences only when the allocator gave it; by run-time counts up to the library
// call, with A and X saved only when they were not given.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

using Lines = std::vector<std::string>;


class TaShiftRulesTest : public TaActionFixture {
protected:
  // The code of `action` for a shift node (kind 25 left, 24 right) of the type.
  TaOp Emit(int32_t action, int32_t kind, PaType* type, const TaOp& first, const TaOp& count,
            std::deque<int32_t> registers) {
    Forget();
    regal.registers = std::move(registers);
    TaOp f = first, c = count;
    CgSelectionRecord a{nullptr, nullptr, &f}, b{nullptr, nullptr, &c};
    CgSelectionRecord in{&a, &b, Op(kind, type, Const(type, 0), Const(Char(), 0))}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal.registers.empty()) << action;
    return out.value ? *static_cast<TaOp*>(out.value) : TaOp();
  }
  static PaType* UnsignedChar() { return integer(ik_unsigned_char); }
  static PaType* UnsignedInt() { return integer(ik_unsigned_int); }
  static PaType* UnsignedLong() { return integer(ik_unsigned_long); }

  TaRecordingRegal regal;
  const TCgTable_P01& table = TCgTable_P01::Instance();
};

struct Direction {
  int32_t kind;
  bool isSigned;
  const char* name;
};
const Direction kDirections[] = {{25, false, "<<"}, {24, false, ">> unsigned"}, {24, true, ">> signed"}};

// The sequence calls a constant-count routine (which runs on the library's bench, not here).
bool CallsTheLibrary(const Lines& code) {
  for (const std::string& line : code)
    if (line.rfind("CALL ", 0) == 0) return true;
  return false;
}

uint32_t HostShift(const Direction& d, uint32_t value, int32_t count, uint32_t bits) {
  const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  if (d.kind == 25) return uint32_t(uint64_t(value) << count) & mask;
  if (!d.isSigned) return (value & mask) >> count;
  const int64_t signedValue = int32_t(value << (32 - bits)) >> (32 - bits);
  return uint32_t(signedValue >> count) & mask;
}

TEST_F(TaShiftRulesTest, ByteShiftsByConstantsComputeAsTheHost) {
  Speed();
  for (const Direction& d : kDirections) {
    const int32_t action = d.kind == 25 ? 506 : d.isSigned ? 508 : 507;
    for (int32_t count = 0; count < 8; ++count)
      for (const TaOp& first : {kOpA, R(TaReg::kB0 + 4)}) {
        const TaOp result =
            Emit(action, d.kind, d.isSigned ? integer(ik_signed_char) : UnsignedChar(), first, TaOp::MakeImm(8, count), {Regal(TaReg::kA)});
        ASSERT_EQ(result, kOpA);
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (uint32_t value = 0; value < 256; ++value) {
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}};
          TaPutRegister(start, first, value);
          ASSERT_EQ(program.Run(start).a, HostShift(d, value, count, 8)) << d.name << " " << count << " " << value;
        }
      }
  }
}

// Words in X: the sequence may use A only when the allocator gave it, and then A is the
// sequence's; without it A keeps its value.
TEST_F(TaShiftRulesTest, WordShiftsByConstantsUseAOnlyWhenGiven) {
  Speed();
  std::mt19937 random(513);
  bool aMadeADifference = false;
  for (const Direction& d : kDirections) {
    const int32_t action = d.kind == 25 ? 513 : d.isSigned ? 515 : 514;
    for (int32_t count = 0; count < 16; ++count) {
      Lines withA;
      for (const int32_t a : {Regal(TaReg::kA), -1}) {
        const TaOp result = Emit(action, d.kind, d.isSigned ? Int() : UnsignedInt(), R(TaReg::kY),
                                 TaOp::MakeImm(8, count), {a, Regal(TaReg::kX)});
        ASSERT_EQ(result, kOpX);
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        if (a >= 0) withA = Emitted();
        if (a < 0 && withA != Emitted()) aMadeADifference = true;
        if (CallsTheLibrary(Emitted())) continue;
        for (int i = 0; i < 300; ++i) {
          const uint32_t value = i < 4 ? (0x8000u >> i) | 1 : random() & 0xFFFF;
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}, {"Y", value}, {"A", 0x5C}};
          const TaProbeOutcome run = program.Run(start);
          ASSERT_EQ(run.x, HostShift(d, value, count, 16)) << d.name << " " << count << " " << value << "\n" << RunText();
          if (a < 0) {
            ASSERT_EQ(run.a, 0x5Cu) << d.name << " " << count << "\n" << RunText();
          }
        }
      }
    }
  }
  EXPECT_TRUE(aMadeADifference) << "no count used the A the allocator gave";
}

TEST_F(TaShiftRulesTest, LongShiftsByConstantsComputeAsTheHost) {
  Speed();
  std::mt19937 random(535);
  int runs = 0, calls = 0;
  for (const Direction& d : kDirections) {
    const int32_t action = d.kind == 25 ? 535 : d.isSigned ? 537 : 536;
    for (int32_t count = 0; count < 32; ++count) {
      const TaOp result = Emit(action, d.kind, d.isSigned ? Long() : UnsignedLong(), R(TaReg::kL0 + 2),
                               TaOp::MakeImm(8, count), {Regal(TaReg::kL0), Regal(TaReg::kA), Regal(TaReg::kX)});
      ASSERT_EQ(result, kOpL0);
      if (CallsTheLibrary(Emitted())) {
        ++calls;
        continue;
      }
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      ++runs;
      for (int i = 0; i < 100; ++i) {
        const uint32_t value = i == 0 ? 0x80000001u : uint32_t(random());
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}};
        for (uint32_t b = 0; b < 4; ++b) start.memory[8 + b] = uint8_t(value >> (24 - 8 * b));
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(run.error, "") << RunText();
        const uint32_t got = uint32_t(run.Byte(0)) << 24 | uint32_t(run.Byte(1)) << 16 | uint32_t(run.Byte(2)) << 8 | run.Byte(3);
        ASSERT_EQ(got, HostShift(d, value, count, 32)) << d.name << " " << count << " " << value << "\n" << RunText();
      }
    }
  }
  EXPECT_GT(runs, 0);
  EXPECT_GT(calls, 0);
}

// By a run-time count: the count goes where the routine wants it, A and X are saved only when
// the allocator could not give them, and the routine is the node's.
TEST_F(TaShiftRulesTest, RunTimeCountsMoveTheCountAndSaveOnlyWhatIsNotGiven) {
  const TaOp b5 = R(TaReg::kB0 + 5);
  struct Case {
    int32_t action, kind;
    PaType* type;
    TaOp first, count;
    std::deque<int32_t> registers;
    Lines code;
  } cases[] = {
      {509, 25, UnsignedChar(), b5, kOpA, {Regal(TaReg::kB0), Regal(TaReg::kA)},
       {"LD S:?b0, A", "LD A, S:?b5", "CALL L:?sll8_a_a_b0"}},
      {516, 24, Int(), R(TaReg::kY), b5, {Regal(TaReg::kA), Regal(TaReg::kX)},
       {"LD A, S:?b5", "LDW X, Y", "CALL L:?sra16_x_x_a"}},
      {516, 24, UnsignedInt(), R(TaReg::kY), b5, {-1, Regal(TaReg::kX)},
       {"PUSH A", "LD A, S:?b5", "LDW X, Y", "CALL L:?srl16_x_x_a", "POP A"}},
      // The count already in A and X free: nothing pushed.
      {538, 25, UnsignedLong(), R(TaReg::kL0 + 1), kOpA, {Regal(TaReg::kA), Regal(TaReg::kX), Regal(TaReg::kL0)},
       {"CALL L:?mov_l0_l1", "CALL L:?sll32_l0_l0_a"}},
      {538, 24, Long(), kOpL0, b5, {-1, -1, Regal(TaReg::kL0)},
       {"PUSH A", "PUSHW X", "LD A, S:?b5", "CALL L:?sra32_l0_l0_a", "POPW X", "POP A"}},
  };
  for (const Case& c : cases) {
    Emit(c.action, c.kind, c.type, c.first, c.count, c.registers);
    EXPECT_EQ(Emitted(), c.code) << c.action;
    EXPECT_EQ(settings->Stack().Total(), 0) << c.action;
  }
}

}  // namespace

namespace {

class TaShiftAllocationTest : public TaRuleFixture {};

// A shift makes its result a copy of the first operand and then changes it: the copy is
// activated once the operand is released, so a variable that lives on keeps its register.
TEST_F(TaShiftAllocationTest, AShiftedCopyNoLongerHoldsItsOperandsValue) {
  for (int32_t action : {506, 509, 513, 516}) {
    PaType* type = action < 510 ? Char() : Int();
    const Lines lines = Allocate(action, 2, Op(25, type, Const(type, 0), Const(Char(), 3)));
    const std::string result = lines.back().substr(std::string("result ").size());
    const auto defined = std::find(lines.begin(), lines.end(), "defines_C01(" + result + ", f, 2)");
    const auto activated = std::find(lines.begin(), lines.end(), "activate_C01(" + result + ")");
    const auto released = std::find(lines.begin(), lines.end(), "release_C01(f)");
    ASSERT_NE(defined, lines.end()) << action << ::testing::PrintToString(lines);
    EXPECT_TRUE(defined < released && released < activated) << action;
  }
}

}  // namespace

namespace {

class TaLongShiftPlaceTest : public TaRuleFixture {};

// In speed code a long shifted by a count its inline sequence takes (1, 2 and whole bytes) may
// stay in any long register; other counts, and size code, go through ?l0 for the library.
TEST_F(TaLongShiftPlaceTest, InlineCountsKeepTheLongInItsOwnRegister) {
  const struct {
    bool speed;
    int32_t count, cls;
  } cases[] = {{true, 1, 3}, {true, 2, 3}, {true, 8, 3}, {true, 24, 3}, {true, 3, 12},
               {true, 32, 12}, {false, 1, 12}, {false, 8, 12}};
  for (const auto& c : cases) {
    c.speed ? Speed() : Function();
    CgCvm* node = Op(24, integer(ik_unsigned_long), Const(Long(), 0), Const(Char(), c.count));
    const Lines lines = Allocate(536, 2, node);
    EXPECT_EQ(lines.front(), "new_regvar_C01(" + std::to_string(c.cls) + ", 1) n1") << c.speed << " " << c.count;
  }
  Speed();
  CgCvm* node = Op(24, integer(ik_unsigned_long), Const(Long(), 0), Const(Char(), 1));
  EXPECT_EQ(Emit(536, kOpL2, TaOp::MakeImm(8, 1), {Regal(TaReg::kL0 + 2), kRegA, kRegX}, node), kOpL2);
  EXPECT_EQ(Emitted(), (Lines{"SRL S:?b8", "RRC S:?b9", "RRC S:?b10", "RRC S:?b11"}));
}

// A long read through a pointer and shifted by whole bytes moves from memory into place: every
// direction and count, the index the allocator's X or Y or X saved, against the host.
TEST_F(TaLongShiftPlaceTest, ALongInMemoryShiftedByBytesMovesIntoPlace) {
  Speed();
  std::mt19937 random(520);
  int32_t action = 520;
  for (const Direction& d : kDirections) {
    for (int32_t count : {8, 16, 24}) {
      for (int32_t index : {kRegX, kRegY, -1}) {
        PaType* type = d.isSigned ? Long() : integer(ik_unsigned_long);
        CgCvm* node = Op(d.kind, type, Const(type, 0), Const(Char(), uint64_t(count)));
        const TaOp pointer = index == kRegY ? R(TaReg::kY) : R(TaReg::kW0 + 5);
        const TaOp result = ResultOf(Run(action, Read(pointer, ReadNode(type)), Operand(TaOp::MakeImm(8, count)),
                                         {index, kRegA, Regal(TaReg::kL0 + 2)}, node));
        ASSERT_EQ(result, kOpL2);
        EXPECT_EQ(settings->Stack().Total(), 0);
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (int i = 0; i < 50; ++i) {
          const uint32_t value = i == 0 ? 0x80000001u : i == 1 ? 0x7F00FF80u : uint32_t(random());
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x0300}};
          TaPutRegister(start, R(TaReg::kW0 + 5), 0x0300);
          for (uint32_t b = 0; b < 4; ++b) start.memory[0x300 + b] = uint8_t(value >> (24 - 8 * b));
          const TaProbeOutcome run = program.Run(start);
          ASSERT_EQ(TaReadRegister(run, kOpL2), HostShift(d, value, count, 32))
              << d.name << " " << count << " " << value << "\n" << RunText();
          if (index == -1) {
            ASSERT_EQ(run.x, 0x1111u) << RunText();
          }
          ASSERT_EQ(run.sp, 0x1000u);
        }
      }
      ++action;
    }
  }
  EXPECT_EQ(action, 529);
}

}  // namespace
