// The byte, word and long comparisons through the generated table, each followed by the
// conditional jump on the condition it leaves and run on the simulator core: the branch must
// agree with the C relation for signed and unsigned operands, the operands in the registers the
// rule may find them in; a comparison with zero is a test, never a CP; the library's long
// compares are checked up to their call.
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Lines = std::vector<std::string>;

class TaCompareRulesTest : public TaRuleFixture {
protected:
  // What the comparison tells the allocator (a memory second operand's address named "p"); its
  // output holds no register, not even the one a record held before.
  // A memory first operand (a test of the byte itself) has its address named "p" too.
  Lines Allocate(int32_t action, bool memory = false, bool memoryFirst = false, CgCvm* node = nullptr) {
    Lines lines;
    {
      TaRecordingRegal log;
      CgSelectionRecord address{nullptr, nullptr, memory || memoryFirst ? log.Operand("p") : nullptr};
      CgSelectionRecord first = memoryFirst ? CgSelectionRecord{&address, nullptr, nullptr}
                                            : CgSelectionRecord{nullptr, nullptr, log.Operand("f")};
      CgSelectionRecord second = memory ? CgSelectionRecord{&address, nullptr, nullptr}
                                        : CgSelectionRecord{nullptr, nullptr, log.Operand("s")};
      CgSelectionRecord in{&first, &second, node}, out{nullptr, nullptr, log.Operand("stale")};
      table.RunAllocationAction(action, &in, &out);
      EXPECT_EQ(out.value, nullptr) << action << ": a comparison holds no register";
      lines = std::move(log.log);
    }
    TaRuleRegal::Install(&regal);
    return lines;
  }
  // The comparison of `compare` over the records, then the jump the selection takes when true:
  // a taken branch skips the INC of ?b15.
  Lines EmitWithJump(int32_t action, const CgCvm* compare, CgSelectionRecord* first, CgSelectionRecord* second,
                     std::deque<int32_t> registers) {
    const void* condition = Run(action, first, second, std::move(registers), const_cast<CgCvm*>(compare));
    const Lines code = Emitted();
    EbkLabel* skip = TaAction::NewLabel();
    TaAction::CondJump(Stm8ConditionOf(condition), TaAction::JumpTarget(skip));
    TaInstrFactory::INC(R(TaReg::kB0 + 15));
    TaAction::EmitLabel(skip);
    return code;
  }
  Lines EmitWithJump(int32_t action, const CgCvm* compare, const TaOp& first, const TaOp& second,
                     std::deque<int32_t> registers) {
    return EmitWithJump(action, compare, Operand(first), Operand(second), std::move(registers));
  }
  CgCvm* Compare(int32_t kind, PaType* type) { return Op(kind, Int(), Const(type, 1), Const(type, 2)); }
};

TEST_F(TaCompareRulesTest, WhatEachComparisonTellsTheAllocator) {
  EXPECT_EQ(Allocate(544), (Lines{"add_pref_C01(f, 4, 1)", "release_C01(f)", "release_C01(s)"}));
  EXPECT_EQ(Allocate(557), (Lines{"new_regvar_C01(6, 0) n1", "defines_C01(n1, s, 2)", "release_C01(f)",
                                  "release_C01(s)", "release_C01(n1)"}));
  EXPECT_EQ(Allocate(569), (Lines{"add_pref_C01(f, 9, 1)", "new_regvar_C01(9, 0) n1", "defines_C01(n1, f, 2)",
                                  "add_pref_C01(n1, 7, 1)", "release_C01(f)", "release_C01(s)", "release_C01(n1)"}));
  // The second's word is made while the first lives, so the first never sits in it.
  EXPECT_EQ(Allocate(571),
            (Lines{"add_pref_C01(f, 9, 1)", "add_pref_C01(s, 7, 1)", "new_regvar_C01(10, 0) n1", "defines_C01(n1, s, 2)",
                   "release_C01(s)", "new_regvar_C01(9, 0) n2", "defines_C01(n2, f, 2)", "add_pref_C01(n2, 7, 1)",
                   "release_C01(f)", "release_C01(n2)", "release_C01(n1)"}));
}

TEST_F(TaCompareRulesTest, ZeroIsTestedWhereverTheByteOrWordIs) {
  for (uint32_t reg : {uint32_t(TaReg::kA), uint32_t(TaReg::kB0 + 3)})
    EXPECT_EQ(EmitWithJump(544, Compare(37, Char()), R(reg), TaOp::MakeImm(8, 0), {}),
              (Lines{reg == TaReg::kA ? "TNZ A" : "TNZ S:?b3"}));
  EXPECT_EQ(EmitWithJump(567, Compare(38, Int()), R(TaReg::kY), TaOp::MakeImm(16, 0), {Regal(TaReg::kY)}),
            (Lines{"TNZW Y"}));
  EXPECT_EQ(EmitWithJump(567, Compare(37, Int()), R(TaReg::kW0 + 4), TaOp::MakeImm(16, 0), {Regal(TaReg::kX)}),
            (Lines{"LDW X, S:?w4", "TNZW X"}));
}

// Every relation the comparisons give (<, >=, ==, !=), signed and unsigned, on edge and random
// pairs: the branch is taken exactly when the relation holds.
TEST_F(TaCompareRulesTest, BranchesAgreeWithTheRelation) {
  struct Width {
    int bits;
    PaType* signedType;
    PaType* unsignedType;
  } widths[] = {{8, integer(ik_signed_char), integer(ik_unsigned_char)}, {16, Int(), integer(ik_unsigned_int)}};
  struct Form {
    int32_t equality, ordered;  // the action for ==/!= and for </>=
    int bits;
    TaOp first, second;  // a null second register: an immediate
    std::deque<int32_t> registers;
  };
  const TaOp none;
  const Form forms[] = {
      {554, 555, 8, R(TaReg::kA), none, {}},
      {556, 557, 8, R(TaReg::kA), R(TaReg::kB0 + 4), {Regal(TaReg::kB0 + 4)}},
      {556, 557, 8, R(TaReg::kA), R(TaReg::kXL), {Regal(TaReg::kB0 + 2)}},
      {568, 569, 16, R(TaReg::kX), none, {Regal(TaReg::kX)}},
      {568, 569, 16, R(TaReg::kW0 + 3), none, {Regal(TaReg::kY)}},
      {570, 571, 16, R(TaReg::kY), R(TaReg::kX), {Regal(TaReg::kW0 + 1), Regal(TaReg::kY)}},
      {570, 571, 16, R(TaReg::kW0 + 5), R(TaReg::kY), {Regal(TaReg::kW0 + 1), Regal(TaReg::kX)}},
  };
  std::mt19937 random(114);
  for (const Form& form : forms) {
    const Width& width = widths[form.bits / 8 - 1];
    const uint32_t mask = (1u << form.bits) - 1, top = 1u << (form.bits - 1);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t a : {0u, 1u, top - 1, top, mask})
      for (uint32_t b : {0u, 1u, top - 1, top, mask}) pairs.push_back({a, b});
    for (int i = 0; i < 300; ++i) pairs.push_back({random() & mask, random() & mask});
    if (form.second.IsEmpty()) pairs.resize(40);  // the immediate is fixed in the code below
    for (int32_t kind : {35, 36, 37, 38})
      for (bool isSigned : {true, false}) {
        const int32_t action = kind >= 37 ? form.equality : form.ordered;
        for (auto [a, b] : pairs) {
          const TaOp second = form.second.IsEmpty() ? TaOp::MakeImm(form.bits, b) : form.second;
          EmitWithJump(action, Compare(kind, isSigned ? width.signedType : width.unsignedType), form.first, second,
                       form.registers);
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}};
          start.memory[15] = 0;
          if (!form.second.IsEmpty()) TaPutRegister(start, form.second, b);
          TaPutRegister(start, form.first, a);
          const TaProbeOutcome run = TaProbeRun(RunText(), start);
          ASSERT_EQ(run.error, "") << RunText();
          const int32_t sa = int32_t(a ^ top) - int32_t(top), sb = int32_t(b ^ top) - int32_t(top);
          const bool less = isSigned ? sa < sb : a < b;
          const bool holds = kind == 35 ? less : kind == 36 ? !less : kind == 37 ? a == b : a != b;
          ASSERT_EQ(run.Byte(15) == 0, holds) << action << " kind " << kind << (isSigned ? " signed " : " unsigned ")
                                              << a << " " << b << "\n" << RunText();
        }
      }
  }
}

// A word in memory as the second operand: CPW with it at a static address, through a pointer
// (never the copy's register: the pointer lives while the copy is made) or in the frame (Y
// through EXGW; beyond the byte offset the other index register, saved, takes SP). The branch
// agrees with the relation.
TEST_F(TaCompareRulesTest, AWordInMemoryIsComparedInPlace) {
  EXPECT_EQ(Allocate(572, true), (Lines{"add_pref_C01(f, 9, 1)", "new_regvar_C01(9, 0) n1", "defines_C01(n1, f, 2)",
                                        "add_pref_C01(n1, 7, 1)", "release_C01(f)", "release_C01(p)", "release_C01(n1)"}));
  EXPECT_EQ(Allocate(575, true), (Lines{"add_pref_C01(f, 9, 1)", "add_pref_C01(p, 7, 2)", "add_pref_C01(p, 8, 1)",
                                        "new_regvar_C01(9, 0) n1", "defines_C01(n1, f, 2)", "add_pref_C01(n1, 7, 1)",
                                        "release_C01(f)", "release_C01(p)", "release_C01(n1)"}));
  CgCvm* read = ReadNode(Int());
  const TaOp x = R(TaReg::kX), y = R(TaReg::kY);
  struct Form {
    int32_t action;
    TaOp first, address;
    uint32_t copy;
    uint32_t at;  // where the run puts the word
    Lines code;
  } forms[] = {
      {572, R(TaReg::kW0 + 3), TaOp::MakeImm(16, 0x0240), TaReg::kX, 0x240, {"LDW X, S:?w3", "CPW X, L:0x240"}},
      {573, y, TaOp::MakeImm(8, 0x40), TaReg::kY, 0x40, {"CPW Y, S:0x40"}},
      {575, x, y, TaReg::kX, 0x250, {"CPW X, (Y)"}},
      {575, x, R(TaReg::kW0 + 5), TaReg::kY, 0x250, {"LDW Y, X", "CPW Y, [S:?w5.w]"}},
      {574, x, Frame(10), TaReg::kX, 0x1000 + 11, {"CPW X, (0xb,SP)"}},
      {574, y, Frame(10), TaReg::kY, 0x1000 + 11, {"EXGW X, Y", "CPW X, (0xb,SP)", "EXGW X, Y"}},
      {574, x, Frame(300), TaReg::kX, 0x1000 + 301, {"PUSHW Y", "LDW Y, SP", "CPW X, (L:0x12f,Y)", "POPW Y"}},
      {574, R(TaReg::kW0 + 3), Frame(300), TaReg::kY, 0x1000 + 301,
       {"LDW Y, S:?w3", "PUSHW X", "LDW X, SP", "CPW Y, (L:0x12f,X)", "POPW X"}},
  };
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t a : {0u, 1u, 0x7FFFu, 0x8000u, 0xFFFFu})
    for (uint32_t b : {0u, 1u, 0x7FFFu, 0x8000u, 0xFFFFu}) pairs.push_back({a, b});
  std::mt19937 random(572);
  for (int i = 0; i < 60; ++i) pairs.push_back({random() & 0xFFFF, random() & 0xFFFF});
  for (const Form& form : forms)
    for (int32_t kind : {35, 36, 37, 38})
      for (bool isSigned : {true, false}) {
        const Lines code = EmitWithJump(form.action, Compare(kind, isSigned ? Int() : integer(ik_unsigned_int)),
                                        Operand(form.first), Read(form.address, read), {Regal(form.copy)});
        EXPECT_EQ(code, form.code) << form.action;
        EXPECT_EQ(settings->Stack().Total(), 0) << form.action;
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (auto [a, b] : pairs) {
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}, {"Y", 0x0250}};
          start.memory[10] = 0x02, start.memory[11] = 0x50;  // the short pointer in ?w5
          start.memory[15] = 0;
          start.memory[form.at] = uint8_t(b >> 8), start.memory[form.at + 1] = uint8_t(b);
          TaPutRegister(start, form.first, a);
          const TaProbeOutcome run = program.Run(start);
          const bool less = isSigned ? int16_t(a) < int16_t(b) : a < b;
          const bool holds = kind == 35 ? less : kind == 36 ? !less : kind == 37 ? a == b : a != b;
          ASSERT_EQ(run.Byte(15) == 0, holds) << form.action << " kind " << kind << " " << a << " " << b << "\n" << RunText();
          ASSERT_EQ(run.sp, 0x1000u);
        }
      }
}

// A byte in memory: TNZ of the byte itself against zero, CP A with it otherwise; at a short
// or long static address, through X, Y or a virtual word, or in the frame (beyond the byte
// offset through X loaded from SP and saved around it). The branch agrees with the relation
// and the stack is balanced.
TEST_F(TaCompareRulesTest, AByteInMemoryIsTestedOrComparedInPlace) {
  EXPECT_EQ(Allocate(561, true), (Lines{"add_pref_C01(p, 7, 1)", "release_C01(f)", "release_C01(p)"}));
  EXPECT_EQ(Allocate(550, false, true), (Lines{"add_pref_C01(p, 7, 1)", "release_C01(s)", "release_C01(p)"}));
  EXPECT_EQ(Allocate(558, true), (Lines{"release_C01(f)", "release_C01(p)"}));
  CgCvm* read = ReadNode(Char());
  const TaOp a = R(TaReg::kA), x = R(TaReg::kX), y = R(TaReg::kY), w5 = R(TaReg::kW0 + 5);
  const TaOp shortAt = TaOp::MakeImm(8, 0x40), longAt = TaOp::MakeImm(16, 0x0240);
  struct Form {
    int32_t action;
    bool test;  // TNZ of the byte against zero, else CP A
    TaOp address;
    uint32_t at;  // where the run puts the byte
    Lines code;
  } forms[] = {
      {546, true, shortAt, 0x40, {"TNZ S:0x40"}},
      {551, true, longAt, 0x240, {"TNZ L:0x240"}},
      {550, true, x, 0x250, {"TNZ (X)"}},
      {550, true, y, 0x250, {"TNZ (Y)"}},
      {550, true, w5, 0x250, {"TNZ [S:?w5.w]"}},
      {548, true, Frame(10), 0x1000 + 11, {"TNZ (0xb,SP)"}},
      {548, true, Frame(300), 0x1000 + 301, {"PUSHW X", "LDW X, SP", "TNZ (L:0x12f,X)", "POPW X"}},
      {558, false, shortAt, 0x40, {"CP A, S:0x40"}},
      {559, false, longAt, 0x240, {"CP A, L:0x240"}},
      {561, false, x, 0x250, {"CP A, (X)"}},
      {561, false, y, 0x250, {"CP A, (Y)"}},
      {561, false, w5, 0x250, {"CP A, [S:?w5.w]"}},
      {560, false, Frame(10), 0x1000 + 11, {"CP A, (0xb,SP)"}},
      {560, false, Frame(300), 0x1000 + 301, {"PUSHW X", "LDW X, SP", "CP A, (L:0x12f,X)", "POPW X"}},
  };
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t first : {0u, 1u, 0x7Fu, 0x80u, 0xFFu})
    for (uint32_t second : {0u, 1u, 0x7Fu, 0x80u, 0xFFu}) pairs.push_back({first, second});
  std::mt19937 random(558);
  for (int i = 0; i < 60; ++i) pairs.push_back({random() & 0xFF, random() & 0xFF});
  for (const Form& form : forms)
    for (int32_t kind : {35, 36, 37, 38})
      for (bool isSigned : {true, false}) {
        if (form.test && kind < 37) continue;  // TNZ leaves C: equality only
        PaType* type = isSigned ? integer(ik_signed_char) : integer(ik_unsigned_char);
        CgSelectionRecord* memory = Read(form.address, read);
        const Lines code = form.test ? EmitWithJump(form.action, Compare(kind, type), memory, Operand(TaOp::MakeImm(8, 0)), {})
                                     : EmitWithJump(form.action, Compare(kind, type), Operand(a), memory, {});
        EXPECT_EQ(code, form.code) << form.action;
        EXPECT_EQ(settings->Stack().Total(), 0) << form.action;
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (auto [first, second] : pairs) {
          // A test reads the byte in memory as its first operand against zero.
          const uint32_t left = form.test ? second : first, right = form.test ? 0 : second;
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}, {"X", 0x0250}, {"Y", 0x0250}, {"A", first}};
          start.memory[10] = 0x02, start.memory[11] = 0x50;  // the short pointer in ?w5
          start.memory[15] = 0;
          start.memory[form.at] = uint8_t(second);
          const TaProbeOutcome run = program.Run(start);
          const bool less = isSigned ? int8_t(left) < int8_t(right) : left < right;
          const bool holds = kind == 35 ? less : kind == 36 ? !less : kind == 37 ? left == right : left != right;
          ASSERT_EQ(run.Byte(15) == 0, holds) << form.action << " kind " << kind << " " << left << " " << right << "\n"
                                              << RunText();
          ASSERT_EQ(run.sp, 0x1000u);
          ASSERT_EQ(run.x, 0x0250u) << form.action;
        }
      }
}

// Longs: the signed test against zero reads the top byte's sign; unsigned compares by words
// skip the low words when the high ones differ; the library takes ?l0 and ?l1.
// Against the word a pointer kept at a constant address points to: CPW with [ptr.w] from X or Y
// at a short address, from X at a long one (saved when the allocator gave none); the branch
// agrees with the relation.
TEST_F(TaCompareRulesTest, AWordIsComparedThroughAPointerKeptInMemory) {
  const TaOp x = R(TaReg::kX), y = R(TaReg::kY);
  const struct {
    int32_t action;
    uint32_t pointerAt;
    TaOp first;
    std::deque<int32_t> registers;
    Lines code;
  } cases[] = {
      {576, 0x40, x, {kRegX}, {"CPW X, [S:0x40.w]"}},
      {576, 0x40, y, {kRegY}, {"CPW Y, [S:0x40.w]"}},
      {577, 0x140, x, {kRegX}, {"CPW X, [L:0x140.w]"}},
      {577, 0x140, y, {-1}, {"PUSHW X", "LDW X, Y", "CPW X, [L:0x140.w]", "POPW X"}},
  };
  for (const auto& c : cases) {
    for (int32_t kind : {35, 37}) {
      CgSelectionRecord* pointer = Read(TaOp::MakeImm(c.pointerAt < 0x100 ? 8 : 16, c.pointerAt), ReadNode(Int()));
      CgSelectionRecord* word = &records.emplace_back(CgSelectionRecord{pointer, nullptr, ReadNode(Int())});
      EXPECT_EQ(EmitWithJump(c.action, Compare(kind, Int()), Operand(c.first), word, c.registers), c.code) << c.action;
      EXPECT_EQ(settings->Stack().Total(), 0);
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      for (uint32_t a : {0x0000u, 0x1233u, 0x1234u, 0x1235u, 0x8000u, 0xFFFFu}) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {c.first.IsRegister(TaReg::kX) ? "X" : "Y", a}};
        if (!c.first.IsRegister(TaReg::kX)) start.registers["X"] = 0x5555;
        start.memory[15] = 0;
        start.memory[c.pointerAt] = 0x03, start.memory[c.pointerAt + 1] = 0x20;
        start.memory[0x320] = 0x12, start.memory[0x321] = 0x34;
        const TaProbeOutcome run = program.Run(start);
        const bool holds = kind == 35 ? int16_t(a) < 0x1234 : a == 0x1234;
        ASSERT_EQ(run.Byte(15) == 0, holds) << c.action << " " << kind << " " << a << "\n" << RunText();
        if (c.registers.front() == -1) {
          ASSERT_EQ(run.x, 0x5555u);
        }
        ASSERT_EQ(run.sp, 0x1000u);
      }
    }
  }
}

// Through an 8-bit pointer in A or a virtual byte: X cleared and its low byte the pointer, the
// byte tested where it is, X saved around the test when the allocator gave none.
TEST_F(TaCompareRulesTest, AByteThroughAnEightBitPointerIsTestedWhereItIs) {
  EXPECT_EQ(Allocate(549, false, true),
            (Lines{"new_regvar_value_C01(7, 1, 2) n1", "release_C01(s)", "release_C01(p)", "release_C01(n1)"}));
  CgCvm* read = ReadNode(Char());
  const struct {
    TaOp pointer;
    int32_t x;
    Lines code;
  } cases[] = {
      {kOpA, Regal(TaReg::kX), {"CLRW X", "LD XL, A", "TNZ (X)"}},
      {R(TaReg::kB0 + 3), -1, {"PUSHW X", "CLRW X", "EXG A, XL", "LD A, S:?b3", "EXG A, XL", "TNZ (X)", "POPW X"}},
  };
  for (const auto& c : cases)
    for (int32_t kind : {37, 38})
      for (uint8_t byte : {0x00, 0x01, 0x80}) {
        EXPECT_EQ(EmitWithJump(549, Compare(kind, Char()), Read(c.pointer, read), Operand(TaOp::MakeImm(8, 0)), {c.x}),
                  c.code);
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {"X", 0x5555}, {"A", 0x77}};
        start.memory[15] = 0;
        start.memory[0x30] = byte;
        TaPutRegister(start, c.pointer, 0x30);
        const TaProbeOutcome run = TaProbeRun(RunText(), start);
        ASSERT_EQ(run.error, "") << RunText();
        ASSERT_EQ(run.Byte(15) == 0, kind == 37 ? byte == 0 : byte != 0) << kind << " " << int(byte) << "\n" << RunText();
        if (c.x < 0) {
          EXPECT_EQ(run.x, 0x5555u);
          EXPECT_EQ(run.a, 0x77u);
        }
        EXPECT_EQ(run.sp, 0x1000u);
      }
}

// A triple read through a pointer is compared where it is: ?e0 takes the second while the
// pointer lives, then X the pointer (an 8-bit one through A), and A is clobbered at the call.
TEST_F(TaCompareRulesTest, ATripleReadThroughAPointerIsComparedWhereItIs) {
  CgCvm* compare = Op(35, Int(), Const(PointerInto(2), 1), Const(PointerInto(2), 2));
  const auto log = [](const char* pref, const char* copy) {
    return Lines{"new_regvar_C01(11, 0) n1", "defines_C01(n1, s, 4)", "release_C01(s)", pref,
                 "new_regvar_C01(7, 0) n2", copy, "release_C01(p)", "release_C01(n2)",
                 "new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)", "release_C01(n1)"};
  };
  EXPECT_EQ(Allocate(580, false, true, compare), log("add_pref_C01(p, 8, 1)", "defines_C01(n2, p, 2)"));
  EXPECT_EQ(Allocate(579, false, true, compare), log("add_pref_C01(p, 4, 1)", "defines_C01(n2, null, 2)"));
  CgCvm* read = ReadNode(PointerInto(2));
  const std::deque<int32_t> registers = {Regal(TaReg::kE0), Regal(TaReg::kX), Regal(TaReg::kA)};
  EXPECT_EQ(EmitWithJump(580, compare, Read(R(TaReg::kY), read), Operand(R(TaReg::kE0 + 1)), registers),
            (Lines{"CALL L:?mov_e0_e1", "LDW X, Y", "CALL L:?ucmp24_c_0x_e0"}));
  EXPECT_EQ(EmitWithJump(580, compare, Read(R(TaReg::kX), read), Operand(R(TaReg::kE0)), registers),
            (Lines{"CALL L:?ucmp24_c_0x_e0"}));
  EXPECT_EQ(EmitWithJump(579, compare, Read(R(TaReg::kB0 + 9), read), Operand(R(TaReg::kE0)), registers),
            (Lines{"CLRW X", "LD A, S:?b9", "LD XL, A", "CALL L:?ucmp24_c_0x_e0"}));
}

TEST_F(TaCompareRulesTest, LongComparesBranchAsTheRelation) {
  PaType* ulong = integer(ik_unsigned_long);
  const TaOp l1 = R(TaReg::kL0 + 1), l2 = R(TaReg::kL0 + 2);
  EXPECT_EQ(EmitWithJump(583, Compare(35, Long()), l1, TaOp::MakeImm(32, 0), {}), Lines{"TNZ S:?b4"});
  // High words that differ jump over the low words' compare to the join.
  const Lines byWords = EmitWithJump(590, Compare(35, ulong), l1, l2, {Regal(TaReg::kX)});
  ASSERT_EQ(byWords.size(), 6u);
  EXPECT_EQ(Lines(byWords.begin(), byWords.begin() + 2), (Lines{"LDW X, S:?w2", "CPW X, S:?w4"}));
  EXPECT_EQ(byWords[2], "JRNE L:" + byWords[5].substr(0, byWords[5].size() - 1));
  EXPECT_EQ(Lines(byWords.begin() + 3, byWords.begin() + 5), (Lines{"LDW X, S:?w3", "CPW X, S:?w5"}));
  const Lines withConstant = EmitWithJump(591, Compare(37, ulong), l1, TaOp::MakeImm(32, 0x12345678), {Regal(TaReg::kX)});
  ASSERT_EQ(withConstant.size(), 6u);
  EXPECT_EQ(withConstant[1], "CPW X, #0x1234");
  EXPECT_EQ(withConstant[4], "CPW X, #0x5678");
  // The unsigned routine changes X alone.
  EXPECT_EQ(EmitWithJump(588, Compare(37, ulong), l2, l1, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1), Regal(TaReg::kX)}).back(),
            "CALL L:?ucmp32_c_l0_l1");
  EXPECT_EQ(EmitWithJump(589, Compare(36, Long()), R(TaReg::kL0), l1, {Regal(TaReg::kL0), Regal(TaReg::kL0 + 1),
                                                                       Regal(TaReg::kA), Regal(TaReg::kX)}),
            Lines{"CALL L:?scmp32_c_l0_l1"});
  // A long read through a pointer: ?l0 first, then X, and the routine reads (0,X); the copy in
  // X ends before the call, and the signed routine's A, X and ?l1 are clobbered at it.
  EXPECT_EQ(Allocate(587, true, false, Compare(36, Long())),
            (Lines{"new_regvar_C01(12, 0) n1", "defines_C01(n1, f, 6)", "release_C01(f)", "add_pref_C01(p, 9, 1)",
                   "new_regvar_C01(7, 0) n2", "defines_C01(n2, p, 1)", "release_C01(p)", "release_C01(n2)",
                   "new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)", "new_regvar_C01(7, 0) n4",
                   "defines_C01(n4, null, 0)", "release_C01(n4)", "new_regvar_C01(13, 0) n5",
                   "defines_C01(n5, null, 0)", "release_C01(n5)", "release_C01(n1)"}));
  CgCvm* read = ReadNode(Long());
  const int32_t l0 = Regal(TaReg::kL0), x = Regal(TaReg::kX), a = Regal(TaReg::kA), rl1 = Regal(TaReg::kL0 + 1);
  EXPECT_EQ(EmitWithJump(586, Compare(35, ulong), Operand(l2), Read(R(TaReg::kY), read), std::deque<int32_t>{l0, x}),
            (Lines{"CALL L:?mov_l0_l2", "LDW X, Y", "CALL L:?ucmp32_c_l0_0x"}));
  EXPECT_EQ(EmitWithJump(587, Compare(36, Long()), Operand(R(TaReg::kL0)), Read(R(TaReg::kX), read), std::deque<int32_t>{l0, x, a, x, rl1}),
            (Lines{"CALL L:?scmp32_c_l0_0x"}));
  // Through an 8-bit pointer: X cleared and its low byte the pointer, through A; the pointer
  // lives while ?l0 is made.
  EXPECT_EQ(Allocate(584, true, false, Compare(37, ulong)),
            (Lines{"new_regvar_C01(12, 0) n1", "defines_C01(n1, f, 6)", "release_C01(f)", "add_pref_C01(p, 4, 1)",
                   "new_regvar_C01(7, 0) n2", "defines_C01(n2, null, 1)", "release_C01(p)", "release_C01(n2)",
                   "new_regvar_C01(4, 0) n3", "defines_C01(n3, null, 0)", "release_C01(n3)", "release_C01(n1)"}));
  EXPECT_EQ(EmitWithJump(584, Compare(37, ulong), Operand(l2), Read(kOpA, read), std::deque<int32_t>{l0, x, a}),
            (Lines{"CALL L:?mov_l0_l2", "CLRW X", "LD XL, A", "CALL L:?ucmp32_c_l0_0x"}));
  EXPECT_EQ(EmitWithJump(585, Compare(36, Long()), Operand(R(TaReg::kL0)), Read(R(TaReg::kB0 + 9), read),
                         std::deque<int32_t>{l0, x, a, a, x, rl1}),
            (Lines{"CLRW X", "LD A, S:?b9", "LD XL, A", "CALL L:?scmp32_c_l0_0x"}));
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t a : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x00010000u, 0x0000FFFFu})
    for (uint32_t b : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x00010000u, 0x0000FFFFu}) pairs.push_back({a, b});
  std::mt19937 random(590);
  for (int i = 0; i < 300; ++i) {
    const uint32_t a = uint32_t(random());
    pairs.push_back({a, i % 2 ? a ^ (1u << (i % 32)) : uint32_t(random())});  // near and far
  }
  auto put = [](TaProbeMachine& start, uint32_t at, uint32_t value) {
    for (uint32_t i = 0; i < 4; ++i) start.memory[at + i] = uint8_t(value >> (24 - 8 * i));
  };
  for (int32_t kind : {35, 36, 37, 38})
    for (auto [a, b] : pairs) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}};
      start.memory[15] = 0;
      put(start, 4, a);
      put(start, 8, b);
      // Unsigned (and equality) by words.
      EmitWithJump(590, Compare(kind, ulong), l1, l2, {Regal(TaReg::kY)});
      TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      const bool holds = kind == 35 ? a < b : kind == 36 ? a >= b : kind == 37 ? a == b : a != b;
      ASSERT_EQ(run.Byte(15) == 0, holds) << "kind " << kind << " " << a << " " << b << "\n" << RunText();
      // Signed against zero: the sign of the first.
      if (kind > 36) continue;
      EmitWithJump(583, Compare(kind, Long()), l1, TaOp::MakeImm(32, 0), {});
      run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      ASSERT_EQ(run.Byte(15) == 0, kind == 35 ? int32_t(a) < 0 : int32_t(a) >= 0) << "kind " << kind << " " << a;
    }
}

}  // namespace
