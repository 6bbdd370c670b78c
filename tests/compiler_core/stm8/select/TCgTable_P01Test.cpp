// The STM8 selection table: its lookups and their checks, the derivations of the leaves and of
// register variables' reads, the constant lifts and the folded sums, the loud stop of an action not
// written yet, and the dummy rule that no derivation takes.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {

namespace t = Stm8Terminals;
namespace g = Stm8Goals;

class TCgTable_P01Test : public CodegenConsoleFixture {
protected:
  const TCgTable_P01& table = TCgTable_P01::Instance();
  const CgAutomaton& a = table.Automaton();

  int32_t Leaf(int32_t terminal) const { return table.Transition0(terminal); }

  // The actions of the derivation of `goal` in `state`, innermost first; empty when none.
  std::vector<int32_t> Actions(int32_t state, int32_t goal) const {
    int32_t first = -1, second = -1;
    std::vector<int32_t> actions;
    for (int32_t d = table.Rule(state, goal, first, second); d >= a.shapeCount; d = table.InnerRule(d))
      actions.insert(actions.begin(), table.RuleAction(d));
    return actions;
  }
  bool Reaches(int32_t state, int32_t goal) const {
    int32_t first = -1, second = -1;
    return table.Rule(state, goal, first, second) >= 0;
  }
};

TEST_F(TCgTable_P01Test, TransitionsAnswerMinusOneForAbsentOrForeignChildren) {
  const int32_t k = Leaf(t::K16), address = Leaf(t::SADDR16), byte = Leaf(t::K8);
  ASSERT_GE(k, 0);
  ASSERT_GE(byte, 0);
  EXPECT_EQ(table.Transition2(t::ADD16, -1, k), -1);
  EXPECT_EQ(table.Transition2(t::ADD16, k, -1), -1);
  EXPECT_EQ(table.Transition2(t::ADD16, byte, k), -1);  // a byte is no operand of a word addition
  EXPECT_EQ(table.Transition1(t::LD16, -1), -1);
  EXPECT_EQ(table.Transition1(t::LD16, Leaf(t::K32)), -1);  // no 32-bit address
  EXPECT_GE(table.Transition2(t::ADD16, address, k), 0);
  EXPECT_GE(table.Transition1(t::LD16, Leaf(t::RV16)), 0);
}

TEST_F(TCgTable_P01Test, ArityAndTerminalsAreChecked) {
  const int32_t k = Leaf(t::K16);
  EXPECT_NE(Stopped([&] { table.Transition0(t::ADD16); }).find("Wrong arity (0)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition1(t::ADD16, k); }).find("Wrong arity (1)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition1(t::K16, k); }).find("Wrong arity (1)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition2(t::LD16, k, k); }).find("Wrong arity (2)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.RegvarTerminalClass(289); }).find("Illegal regvar terminal (289)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.RegvarTerminalClass(298); }).find("Illegal regvar terminal (298)"), std::string::npos);
}

TEST_F(TCgTable_P01Test, RuleGivesTheOutermostStepWithTheInnermostShapesGoals) {
  int32_t first = 77, second = 77;
  EXPECT_EQ(table.Rule(Leaf(t::K8), g::x, first, second), -1);  // a byte constant is no word
  EXPECT_EQ(first, 77);
  EXPECT_EQ(second, 77);

  // ADD16(ADD16-able word, constant) to X or Y: the pair link, then ADDW.
  const int32_t rv = table.Transition1(t::LD16, Leaf(t::RVF16));
  const int32_t sum = table.Transition2(t::ADD16, rv, Leaf(t::K16));
  const int32_t derivation = table.Rule(sum, g::xy, first, second);
  ASSERT_GE(derivation, a.shapeCount);
  EXPECT_EQ(first, g::r16);
  EXPECT_EQ(second, g::imm16);
  EXPECT_EQ(table.RuleAction(derivation), 418);
  EXPECT_EQ(Actions(sum, g::xy), (std::vector<int32_t>{113, 418}));
  // Written constant first, the swap link hands the register operand to ADDW as the first.
  const int32_t swapped = table.Transition2(t::ADD16, Leaf(t::K16), rv);
  EXPECT_EQ(Actions(swapped, g::xy), (std::vector<int32_t>{409, 418}));
  ASSERT_GE(table.Rule(swapped, g::xy, first, second), 0);
  EXPECT_EQ(first, g::imm16);
  EXPECT_EQ(second, g::r16);
  // A sum in X or Y plus 1 is one INCW on it.
  EXPECT_EQ(Actions(table.Transition2(t::ADD16, sum, Leaf(t::K16_1)), g::xy), (std::vector<int32_t>{410}));
  EXPECT_EQ(Actions(table.Transition2(t::ADD16, sum, Leaf(t::K16_FFFE)), g::xy), (std::vector<int32_t>{413}));
  // The constant first: the commutation step, then the same steps.
  const int32_t steps[][2] = {{t::K16_1, 410}, {t::K16_2, 411}, {t::K16_FFFF, 412}, {t::K16_FFFE, 413}};
  for (const auto& [constant, step] : steps)
    EXPECT_EQ(Actions(table.Transition2(t::ADD16, Leaf(constant), sum), g::xy), (std::vector<int32_t>{409, step})) << step;
}

// A word read at a static address (a short one too) or in the frame is the second operand of
// ADDW or SUBW itself; a volatile word is read on its own.
TEST_F(TCgTable_P01Test, AWordInMemoryIsTheOperandOfAnAdditionOrSubtraction) {
  const int32_t x = table.Transition1(t::LD16, Leaf(t::RVF16));
  const int32_t member = table.Transition2(t::ASUM16, Leaf(t::AUTO), Leaf(t::K16));
  const struct {
    int32_t terminal, address, action;
  } cases[] = {{t::ADD16, Leaf(t::SADDR16), 424}, {t::ADD16, Leaf(t::SADDR8), 425}, {t::SUB16, Leaf(t::SADDR16), 426},
               {t::SUB16, Leaf(t::SADDR8), 427},  {t::ADD16, Leaf(t::AUTO), 428},    {t::SUB16, member, 429}};
  for (const auto& c : cases)
    EXPECT_EQ(Actions(table.Transition2(c.terminal, x, table.Transition1(t::LD16, c.address)), g::xy).back(), c.action)
        << c.action;
  const int32_t sum = table.Transition2(t::ADD16, x, table.Transition1(t::VLD16, Leaf(t::SADDR16)));
  EXPECT_EQ(Actions(sum, g::xy).back(), 420);
}

// A word read at a static address, through a pointer or in the frame is CPW's own operand; a
// read of a register variable is no read through the variable's register.
TEST_F(TCgTable_P01Test, AWordInMemoryIsTheOperandOfACompare) {
  const int32_t x = table.Transition1(t::LD16, Leaf(t::RVF16));
  const int32_t pointer = table.Transition2(t::ASUM16, x, x);
  const struct {
    int32_t terminal, address, action;
  } cases[] = {{t::CMP16, Leaf(t::SADDR16), 572}, {t::EQ16, Leaf(t::SADDR16), 572}, {t::CMP16, Leaf(t::SADDR8), 573},
               {t::EQ16, Leaf(t::AUTO), 574},     {t::CMP16, pointer, 575},         {t::EQ16, x, 575}};
  for (const auto& c : cases)
    EXPECT_EQ(Actions(table.Transition2(c.terminal, x, table.Transition1(t::LD16, c.address)), g::cond).back(), c.action)
        << c.action;
  const std::vector<int32_t> variable = Actions(table.Transition2(t::CMP16, x, x), g::cond);
  EXPECT_EQ(variable.back(), 571);
  EXPECT_EQ(std::count(variable.begin(), variable.end(), 575), 0);
  // At a pointer plus a constant the word is read at (off,X) and compared as a register.
  const int32_t field = table.Transition1(t::LD16, table.Transition2(t::ASUM16, x, Leaf(t::K16)));
  const std::vector<int32_t> indexed = Actions(table.Transition2(t::CMP16, x, field), g::cond);
  EXPECT_EQ(indexed.back(), 571);
  const std::vector<int32_t> read = Actions(field, g::r16);
  EXPECT_EQ(std::count(read.begin(), read.end(), 224), 1);
}

TEST_F(TCgTable_P01Test, AShapeIsNoStep) {
  EXPECT_EQ(table.InnerRule(0), -1);
  EXPECT_EQ(table.InnerRule(a.shapeCount - 1), -1);
  EXPECT_NE(Stopped([&] { table.RuleAction(0); }).find("No rule"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.RuleAction(a.shapeCount - 1); }).find("No rule"), std::string::npos);
}

TEST_F(TCgTable_P01Test, ConstantsReachTheirOwnGoalsAndTheWiderOnesAsOneOperand) {
  const int32_t ff = Leaf(t::K8_FF);
  EXPECT_EQ(Actions(ff, g::k8_ff), (std::vector<int32_t>{58}));
  EXPECT_EQ(Actions(ff, g::k8), (std::vector<int32_t>{58, 80}));
  EXPECT_EQ(Actions(ff, g::imm8), (std::vector<int32_t>{58, 80, 3}));
  // Each lift hands the operand on unchanged.
  for (int32_t action : {80, 3}) {
    int operand = 0;
    CgSelectionRecord input{nullptr, nullptr, &operand}, output{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &input, &output);
    table.RunCodeAction(action, &input, &output);
    table.RunChainAction(action, &input, &output);
    EXPECT_EQ(output.value, &operand) << action;
  }
  // The single-bit masks and 2 are small constants; 254 is only a constant.
  EXPECT_TRUE(Reaches(Leaf(t::K8_BIT), g::k8_small));
  EXPECT_TRUE(Reaches(Leaf(t::K8_0), g::k8_small));
  EXPECT_FALSE(Reaches(Leaf(t::K8_FE), g::k8_small));
  EXPECT_FALSE(Reaches(Leaf(t::K8_FF), g::k8_small));
  EXPECT_EQ(Actions(Leaf(t::K32_M1), g::imm32), (std::vector<int32_t>{61, 89, 7}));
  EXPECT_EQ(Actions(Leaf(t::KF_0), g::k32), (std::vector<int32_t>{74, 91}));
}

TEST_F(TCgTable_P01Test, SumsOfImmediatesFoldWhicheverOperandComesFirst) {
  const int32_t address = Leaf(t::SADDR16), three = Leaf(t::K16);
  EXPECT_EQ(Actions(table.Transition2(t::ADD16, address, three), g::imm16), (std::vector<int32_t>{110}));
  EXPECT_EQ(Actions(table.Transition2(t::ADD16, three, address), g::imm16), (std::vector<int32_t>{108}));
  const int32_t byteAddress = Leaf(t::SADDR8), one = Leaf(t::K8_1);
  EXPECT_EQ(Actions(table.Transition2(t::ASUM8, byteAddress, one), g::imm8), (std::vector<int32_t>{109}));
  EXPECT_EQ(Actions(table.Transition2(t::ASUM8, one, byteAddress), g::imm8), (std::vector<int32_t>{107}));
}

TEST_F(TCgTable_P01Test, ARegisterVariableReadIsTheVariablesRegister) {
  const int32_t read = table.Transition1(t::LD8, Leaf(t::RV8));
  EXPECT_EQ(Actions(Leaf(t::RV8), g::rv8), (std::vector<int32_t>{16}));
  EXPECT_EQ(Actions(Leaf(t::RVF8), g::rv8), (std::vector<int32_t>{12}));
  EXPECT_EQ(Actions(read, g::rvread8), (std::vector<int32_t>{20}));
  EXPECT_EQ(Actions(read, g::a), (std::vector<int32_t>{20, 200}));
  for (int32_t terminal = t::RVF8; terminal <= t::RV32; ++terminal) EXPECT_GE(Leaf(terminal), 0) << terminal;
  // A word variable read into X or Y is a copy of its register, never a load through it; a
  // pointer read from the variable is loaded through.
  const int32_t word = table.Transition1(t::LD16, Leaf(t::RV16));
  EXPECT_EQ(Actions(word, g::xy), (std::vector<int32_t>{21, 743}));
  EXPECT_EQ(Actions(table.Transition1(t::LD16, word), g::xy).back(), 219);
}

TEST_F(TCgTable_P01Test, AVolatileReadLoadsFromEachAddressForm) {
  const int32_t near = Leaf(t::SADDR8), far = Leaf(t::SADDR16), frame = Leaf(t::AUTO);
  const int32_t pointer = table.Transition1(t::LD16, far);
  EXPECT_EQ(Actions(table.Transition1(t::VLD8, near), g::a).back(), 744);
  EXPECT_EQ(Actions(table.Transition1(t::VLD8, far), g::a).back(), 745);
  EXPECT_EQ(Actions(table.Transition1(t::VLD8, frame), g::a).back(), 746);
  EXPECT_EQ(Actions(table.Transition1(t::VLD8, pointer), g::a).back(), 748);
  EXPECT_EQ(Actions(table.Transition1(t::VLD16, far), g::xy).back(), 750);
  EXPECT_EQ(Actions(table.Transition1(t::VLD16, frame), g::xy).back(), 751);
  EXPECT_EQ(Actions(table.Transition1(t::VLD16, pointer), g::xy).back(), 753);
  // Three and four bytes are one library call, as the plain reads are; none becomes the memory
  // operand of another instruction, which might read it twice or in parts.
  EXPECT_EQ(Actions(table.Transition1(t::VLD24, far), g::e).back(), 228);
  EXPECT_EQ(Actions(table.Transition1(t::VLD24, frame), g::e).back(), 231);
  EXPECT_EQ(Actions(table.Transition1(t::VLD32, near), g::l).back(), 244);
  EXPECT_EQ(Actions(table.Transition1(t::VLD32, far), g::l).back(), 245);
  EXPECT_EQ(Actions(table.Transition1(t::VLD32, frame), g::l).back(), 248);
  EXPECT_EQ(Actions(table.Transition1(t::VLD32, pointer), g::l).back(), 250);
  EXPECT_TRUE(Reaches(table.Transition1(t::LD32, far), g::mem32l));
  EXPECT_FALSE(Reaches(table.Transition1(t::VLD32, far), g::mem32l));
  // A word of a long frame slot is its low half, loaded directly; not of a volatile one, which
  // is read whole.
  EXPECT_EQ(Actions(table.Transition1(t::NARROW16, table.Transition1(t::LD32, frame)), g::r16).front(), 361);
  EXPECT_NE(Actions(table.Transition1(t::NARROW16, table.Transition1(t::VLD32, frame)), g::r16).front(), 361);
}

TEST_F(TCgTable_P01Test, AFoldedReadMakesTheStoreAnUpdateInPlace) {
  const int32_t near = Leaf(t::SADDR8), far = Leaf(t::SADDR16);
  const int32_t folded = table.Transition1(t::FOLDUNARY, Leaf(t::FOLDLEAF));
  // Through a pointer variable, whose leaf keeps its register's terminal.
  const int32_t foldedThroughPointer = table.Transition1(t::FOLDUNARY, table.Transition1(t::FOLDUNARY, Leaf(t::RV16)));
  const int32_t value = table.Transition1(t::LD32S, near), constant = Leaf(t::K32);
  const int32_t pointer = table.Transition1(t::LD16, Leaf(t::RV16));
  const std::vector<int32_t> update{754};
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, near, table.Transition2(t::ADDNEAR32, folded, value)), g::effect),
            update);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, far, table.Transition2(t::ADDNEAR32, value, folded)), g::effect),
            update);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, far, table.Transition2(t::ADDNEAR32, folded, constant)), g::effect),
            update);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, pointer,
                                      table.Transition2(t::ADDNEAR32, constant, foldedThroughPointer)),
                    g::effect),
            update);
  // The sum stands for its addend, the folded read's side chosen by its place.
  EXPECT_EQ(Actions(table.Transition2(t::ADDNEAR32, folded, value), g::nearsum), (std::vector<int32_t>{756}));
  EXPECT_EQ(Actions(table.Transition2(t::ADDNEAR32, constant, folded), g::nearsumk), (std::vector<int32_t>{757}));
}

// Long arithmetic and logic in speed code is inline, of two registers or a register and a constant; a long
// ANDed with a constant and compared with zero is a test of its bytes in either code.
TEST_F(TCgTable_P01Test, LongLogicOfASpeedFunctionIsInline) {
  const int32_t value = table.Transition1(t::LD32S, Leaf(t::SADDR8)), constant = Leaf(t::K32);
  for (int32_t op : {t::AND32S, t::OR32S, t::XOR32S}) {
    EXPECT_EQ(Actions(table.Transition2(op, value, value), g::l).back(), 764) << op;
    EXPECT_EQ(Actions(table.Transition2(op, value, constant), g::l).back(), 765) << op;
  }
  // Sums and differences too, x + 1 included (no call of the step routine).
  for (int32_t op : {t::ADD32I, t::SUB32I}) {
    EXPECT_EQ(Actions(table.Transition2(op, value, value), g::l).back(), 768) << op;
    EXPECT_EQ(Actions(table.Transition2(op, value, constant), g::l).back(), 769) << op;
    EXPECT_EQ(Actions(table.Transition2(op, value, Leaf(t::K32_1)), g::l).back(), 769) << op;
  }
  // A long in memory shifted by whole bytes moves into place; by other counts it is loaded.
  const int32_t pointer = table.Transition1(t::LD16, Leaf(t::SADDR16));
  EXPECT_EQ(Actions(table.Transition2(t::SRL32S, table.Transition1(t::LD32S, pointer), Leaf(t::K8_8)), g::l).back(), 523);
  EXPECT_EQ(Actions(table.Transition2(t::SLL32S, table.Transition1(t::LD32S, Leaf(t::SADDR16)), Leaf(t::K8_16)), g::l).back(),
            521);
  EXPECT_EQ(Actions(table.Transition2(t::SRA32S, table.Transition1(t::LD32S, pointer), Leaf(t::K8_24)), g::l).back(), 528);
  EXPECT_EQ(Actions(table.Transition2(t::SRL32S, table.Transition1(t::LD32S, pointer), Leaf(t::K8_1)), g::l0).back(), 536);
  const int32_t zero = Leaf(t::K32_0);
  EXPECT_EQ(Actions(table.Transition2(t::EQ32S, table.Transition2(t::AND32S, value, constant), zero), g::cond).back(),
            767);
  EXPECT_EQ(Actions(table.Transition2(t::EQ32, table.Transition2(t::AND32, value, constant), zero), g::cond).back(),
            767);
}

// A word stored through a pointer kept at a constant address goes through [ptr.w], and one
// compared with the word it points to; a pointer kept in a register is still stored through.
// A register variable as the second of a word sum or difference is read in place.
TEST_F(TCgTable_P01Test, ARegisterVariableSecondIsAddedInPlace) {
  const int32_t value = table.Transition1(t::LD16, Leaf(t::SADDR16)), variable = table.Transition1(t::LD16, Leaf(t::RV16));
  EXPECT_EQ(Actions(table.Transition2(t::ADD16, value, variable), g::xy).back(), 421);
  EXPECT_EQ(Actions(table.Transition2(t::SUB16, value, variable), g::xy).back(), 423);
  EXPECT_EQ(Actions(table.Transition2(t::ADD16, value, table.Transition1(t::CPL16, value)), g::xy).back(), 420);
}

// A change of signedness leaves every width where it is, 24 bits too.
TEST_F(TCgTable_P01Test, AChangeOfSignednessMovesNothing) {
  const struct {
    int32_t terminal, operand, goal, action;
  } cases[] = {{t::SAME8, table.Transition1(t::LD8, Leaf(t::SADDR16)), g::r8, 790},
               {t::SAME16, table.Transition1(t::LD16, Leaf(t::SADDR16)), g::r16, 791},
               {t::SAME24, table.Transition1(t::LD24, Leaf(t::SADDR16)), g::e, 793},
               {t::SAME32, table.Transition1(t::LD32, Leaf(t::SADDR16)), g::l, 792}};
  for (const auto& c : cases) EXPECT_EQ(Actions(table.Transition1(c.terminal, c.operand), c.goal).back(), c.action);
}

// A float narrowed to a word is converted to a long and the long narrowed: the library's 16-bit
// conversions saturate to one signedness, and unsigned short comes here through long and int too.
TEST_F(TCgTable_P01Test, AFloatNarrowedToAWordIsConvertedWhole) {
  const int32_t f = table.Transition1(t::LD32, Leaf(t::RVF32));
  for (const auto& [conversion, action] : {std::pair{t::FTOS, 612}, std::pair{t::FTOU, 613}}) {
    const int32_t converted = table.Transition1(conversion, f), narrowed = table.Transition1(t::NARROW16, converted);
    const std::vector<int32_t> steps = Actions(narrowed, g::x);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](int32_t a) { return a == 614 || a == 615; }), 0) << action;
    int32_t first = -1, second = -1;
    ASSERT_GE(table.Rule(narrowed, g::x, first, second), 0) << action;
    const std::vector<int32_t> below = Actions(converted, first);
    EXPECT_EQ(std::count(below.begin(), below.end(), action), 1) << action;
  }
}

// A long compared with one read through an 8-bit pointer: the read is the compare's operand.
TEST_F(TCgTable_P01Test, ALongIsComparedWithOneReadThroughAByte) {
  const int32_t value = table.Transition1(t::LD32, Leaf(t::SADDR16));
  const int32_t read = table.Transition1(t::LD32, table.Transition1(t::LD8, Leaf(t::SADDR16)));
  EXPECT_EQ(Actions(table.Transition2(t::CMP32, value, read), g::cond).back(), 584);
  EXPECT_EQ(Actions(table.Transition2(t::EQ32, value, read), g::cond).back(), 584);
  EXPECT_EQ(Actions(table.Transition2(t::CMPS32, value, read), g::cond).back(), 585);
}

TEST_F(TCgTable_P01Test, AWordIsStoredThroughAPointerKeptInMemory) {
  const int32_t value = table.Transition1(t::LD16, Leaf(t::SADDR16));
  EXPECT_EQ(Actions(table.Transition2(t::ST16, table.Transition1(t::LD16, Leaf(t::SADDR8)), value), g::effect).back(),
            287);
  EXPECT_EQ(Actions(table.Transition2(t::ST16, table.Transition1(t::LD16, Leaf(t::SADDR16)), value), g::effect).back(),
            288);
  EXPECT_EQ(Actions(table.Transition2(t::ST16, table.Transition1(t::LD16, Leaf(t::RV16)), value), g::effect).back(),
            284);
  // The word it points to is compared in place.
  const int32_t shortRead = table.Transition1(t::LD16, table.Transition1(t::LD16, Leaf(t::SADDR8)));
  const int32_t longRead = table.Transition1(t::LD16, table.Transition1(t::LD16, Leaf(t::SADDR16)));
  EXPECT_EQ(Actions(table.Transition2(t::CMP16, value, shortRead), g::cond).back(), 576);
  EXPECT_EQ(Actions(table.Transition2(t::EQ16, value, longRead), g::cond).back(), 577);
}

TEST_F(TCgTable_P01Test, ASpeedFunctionsLongsLoadAndStoreFromEveryAddressForm) {
  const int32_t frame = Leaf(t::AUTO), pointer = table.Transition1(t::LD16, Leaf(t::SADDR16));
  const int32_t value = table.Transition1(t::LD32S, Leaf(t::SADDR8));
  EXPECT_EQ(Actions(table.Transition1(t::LD32S, frame), g::l).back(), 766);
  EXPECT_EQ(Actions(table.Transition1(t::LD32S, pointer), g::l).back(), 242);
  EXPECT_EQ(Actions(table.Transition1(t::LD32S, Leaf(t::RV32)), g::l).back(), 247);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, frame, value), g::effect).back(), 317);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, pointer, value), g::effect).back(), 309);
  // A constant address keeps its four MOVs rather than a pointer loaded with it; a long read at
  // one and stored at another goes from memory to memory.
  EXPECT_EQ(Actions(table.Transition1(t::LD32S, Leaf(t::SADDR16)), g::l).back(), 241);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, Leaf(t::SADDR8), value), g::effect).back(), 305);
  const int32_t longAt = table.Transition1(t::LD32S, Leaf(t::SADDR16));
  const int32_t throughPointer = table.Transition1(t::LD32S, pointer);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, Leaf(t::SADDR16), longAt), g::effect).back(), 308);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, Leaf(t::SADDR8), throughPointer), g::effect).back(), 301);
}

TEST_F(TCgTable_P01Test, AFloatReadFirstIsTheMemoryOperandOfASumOrAProduct) {
  const int32_t read = table.Transition1(t::LD32S, table.Transition1(t::LD16, Leaf(t::SADDR16)));
  const int32_t value = table.Transition1(t::LD32S, Leaf(t::RV32));
  EXPECT_EQ(Actions(table.Transition2(t::FADDS, read, value), g::l0).back(), 610);
  EXPECT_EQ(Actions(table.Transition2(t::FMULS, read, value), g::l0).back(), 611);
  EXPECT_EQ(Actions(table.Transition2(t::FADDS, value, read), g::l0).back(), 606);
  // A difference and a quotient do not commute: the read is loaded.
  EXPECT_EQ(Actions(table.Transition2(t::FSUBS, read, value), g::l0).back(), 598);
}

TEST_F(TCgTable_P01Test, AddressSumsOverTheFrameAndOverPointers) {
  const int32_t frame = Leaf(t::AUTO), two = Leaf(t::K16);
  const int32_t sum = table.Transition2(t::ASUM16, frame, two);
  EXPECT_EQ(Actions(sum, g::stackaddr), (std::vector<int32_t>{118}));
  EXPECT_EQ(Actions(frame, g::xy), (std::vector<int32_t>{117, 137}));
  EXPECT_EQ(Actions(sum, g::xy), (std::vector<int32_t>{118, 137}));
  // A pointer read from a variable plus a constant is added in X or Y.
  const int32_t pointer = table.Transition1(t::LD16, Leaf(t::RV16));
  EXPECT_EQ(Actions(table.Transition2(t::ASUM16, pointer, two), g::xy), (std::vector<int32_t>{122, 418}));
  // Stepped by one or two bytes either way, it is INCW or DECW in place; a frame address so
  // stepped still folds into the frame offset.
  const int32_t steps[][2] = {{t::K16_1, 410}, {t::K16_2, 411}, {t::K16_FFFF, 412}, {t::K16_FFFE, 413}};
  for (const auto& [constant, step] : steps) {
    EXPECT_EQ(Actions(table.Transition2(t::ASUM16, pointer, Leaf(constant)), g::xy).back(), step) << step;
    EXPECT_EQ(Actions(table.Transition2(t::ASUM16, frame, Leaf(constant)), g::xy), (std::vector<int32_t>{118, 137})) << step;
  }
  // An array's address plus a computed index is added the other way round.
  const int32_t index = table.Transition2(t::MUL16, pointer, Leaf(t::K16_2));
  EXPECT_EQ(Actions(table.Transition2(t::ASUM16, Leaf(t::SADDR16), index), g::xy), (std::vector<int32_t>{124, 418}));
  // A load at the summed address reads the frame directly.
  EXPECT_EQ(Actions(table.Transition1(t::LD16, sum), g::xy).back(), 217);
}

TEST_F(TCgTable_P01Test, AStoreIntoARegisterVariableMovesIntoItAndAStoreThroughOneReadsIt) {
  const int32_t word = table.Transition1(t::LD16, Leaf(t::RV16));
  const int32_t wordInto = table.Transition2(t::ST16, Leaf(t::RV16), word);
  ASSERT_FALSE(Actions(wordInto, g::effect).empty());
  EXPECT_EQ(Actions(wordInto, g::effect).back(), 281);
  // The pointer read from the variable: the store goes through it.
  EXPECT_EQ(Actions(table.Transition2(t::ST16, word, word), g::effect).back(), 284);
  const int32_t byte = table.Transition1(t::LD8, Leaf(t::RVF8));
  EXPECT_EQ(Actions(table.Transition2(t::ST8, Leaf(t::RV8), byte), g::effect).back(), 268);
  const int32_t lng = table.Transition1(t::LD32, Leaf(t::RV32));
  EXPECT_EQ(Actions(table.Transition2(t::ST32, Leaf(t::RV32), lng), g::effect).back(), 316);
  EXPECT_EQ(Actions(table.Transition2(t::ST32S, Leaf(t::RVF32), lng), g::effect).back(), 742);
}

// A terminal the labelling answers but the grammar has no rows for yet (a division, say) stops
// naming its number, whatever its operand count.
TEST_F(TCgTable_P01Test, AOneBitStoreIsABitInstructionOnItsByte) {
  const int32_t value = table.Transition1(t::LD8, Leaf(t::SADDR16));
  const struct {
    int32_t address, stored, action;
  } cases[] = {
      {t::SADDR8, t::K8_0, 324}, {t::SADDR8, t::K8_1, 325}, {t::SADDR16, t::K8_0, 326},
      {t::SADDR16, t::K8_1, 327}, {t::SADDR8, -1, 328},     {t::SADDR16, -1, 329},
      {t::SADDR16, t::K8, 329},  // another constant's low bit, through A
  };
  for (const auto& c : cases) {
    const int32_t stored = c.stored < 0 ? value : Leaf(c.stored);
    EXPECT_EQ(Actions(table.Transition2(t::BITST, Leaf(c.address), stored), g::effect).back(), c.action)
        << c.address << " " << c.stored;
  }
}

TEST_F(TCgTable_P01Test, ATerminalWithoutRulesStopsWithItsNumber) {
  int32_t missing = -1;
  for (int32_t t = 0; t < kStm8Listing.terminalCount && missing < 0; ++t)
    if (kStm8Listing.terminalNames[t][0] == '\0') missing = t;
  ASSERT_GE(missing, 0);
  const std::string text = "TCgTable_P01: terminal " + std::to_string(missing) + " has no rules in the STM8 grammar";
  EXPECT_NE(Stopped([&] { table.Transition2(missing, 0, 0); }).find(text), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition1(missing, 0); }).find(text), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition0(missing); }).find(text), std::string::npos);
}

TEST_F(TCgTable_P01Test, NoDerivationTakesTheDummyRule) {
  ASSERT_NE(table.Descriptor()->codeActions[737], nullptr);
  for (int32_t d = a.shapeCount; d < a.derivationCount; ++d) EXPECT_NE(table.RuleAction(d), 737) << d;
}

}  // namespace

// A register variable's leaf also reads as its value (an operand), so a load over the leaf could
// be taken as a load through that value: every goal a read reaches, and a byte operation on one,
// must copy the variable's register instead.
TEST_F(TCgTable_P01Test, NoReadOfARegisterVariableLoadsThroughIt) {
  const std::vector<int32_t> throughPointer{203, 204, 218, 219, 232, 233, 249, 250, 398, 399, 747, 748, 752, 753};
  const auto loadsThrough = [&](const std::vector<int32_t>& actions) {
    for (int32_t action : actions)
      for (int32_t through : throughPointer)
        if (action == through) return true;
    return false;
  };
  const struct {
    int32_t load, leaf, fast;
  } reads[] = {{t::LD8, t::RV8, t::RVF8},
               {t::LD16, t::RV16, t::RVF16},
               {t::LD24, t::RV24, t::RVF24},
               {t::LD32, t::RV32, t::RVF32}};
  for (const auto& r : reads) {
    for (int32_t leaf : {r.leaf, r.fast}) {
      const int32_t read = table.Transition1(r.load, Leaf(leaf));
      ASSERT_GE(read, 0) << leaf;
      int32_t reached = 0;
      for (int32_t goal = 0; goal < a.goalCount; ++goal) {
        if (!Reaches(read, goal)) continue;
        ++reached;
        EXPECT_FALSE(loadsThrough(Actions(read, goal))) << "leaf " << leaf << ", goal " << goal;
      }
      EXPECT_GE(reached, 5) << leaf;
    }
  }
  const int32_t memoryByte = table.Transition1(t::LD8, Leaf(t::SADDR16));
  for (int32_t operation : {t::ADD8, t::SUB8, t::AND8, t::OR8, t::XOR8}) {
    const int32_t byteRead = table.Transition1(t::LD8, Leaf(t::RV8));
    const std::vector<int32_t> actions = Actions(table.Transition2(operation, memoryByte, byteRead), g::a);
    ASSERT_FALSE(actions.empty()) << operation;
    EXPECT_EQ(actions.back(), 394) << operation;
  }
}
