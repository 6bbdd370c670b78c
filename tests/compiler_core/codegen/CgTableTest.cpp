// The selection-table interface over the test target's generated table: lookups, the checks
// of arity, rules and register-variable terminals, the action entries, and the register
// description the generator derived from the register file.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"

#include <gtest/gtest.h>

namespace {

namespace t = T8Terminals;
namespace g = T8Goals;

class CgTableTest : public CodegenConsoleFixture {
 protected:
  const CgGeneratedTable& table = T8SelectionTable();
  const CgTableDescriptor& d = *table.Descriptor();
  int32_t Leaf(int32_t terminal) { return table.Transition0(terminal); }
};

TEST_F(CgTableTest, RegisterVariableTerminalsMapToTheirClasses) {
  EXPECT_EQ(d.lowestRegvarTerminal, t::RV8);
  EXPECT_EQ(d.highestRegvarTerminal, t::RV16);
  EXPECT_EQ(table.RegvarTerminalClass(t::RV8), d.regvarClasses[0]);
  EXPECT_EQ(table.RegvarTerminalClass(t::RV16), d.regvarClasses[1]);
  EXPECT_EQ(table.RegvarTerminalClass(t::RV8), 0);  // bytes
  EXPECT_EQ(table.RegvarTerminalClass(t::RV16), 1);  // words
  EXPECT_NE(Stopped([&] { table.RegvarTerminalClass(t::RV16 + 1); }).find("Illegal regvar terminal (25)"),
            std::string::npos);
  EXPECT_NE(Stopped([&] { table.RegvarTerminalClass(t::RV8 - 1); }).find("Illegal regvar terminal (22)"),
            std::string::npos);
}

TEST_F(CgTableTest, ANullActionRunsNothing) {
  CgSelectionRecord input{nullptr, nullptr, &input}, output{nullptr, nullptr, nullptr};
  table.RunAllocationAction(7, &input, &output);  // addr = AUTO has no allocation routine
  EXPECT_EQ(output.value, nullptr);
  table.RunChainAction(16, &input, &output);  // a = <mem8> propagates nothing
  EXPECT_EQ(output.value, nullptr);
  table.RunChainAction(3, &input, &output);  // imm8 = <zero> hands its value on
  EXPECT_EQ(output.value, &input);
  // args = NOARGS makes its operand in the code pass only.
  output.value = nullptr;
  table.RunAllocationAction(61, &input, &output);
  EXPECT_EQ(output.value, nullptr);
  table.RunCodeAction(61, &input, &output);
  ASSERT_NE(output.value, nullptr);
  EXPECT_EQ(static_cast<T8Operand*>(output.value)->kind, T8Operand::kArguments);
  EXPECT_EQ(table.RecordSize(), sizeof(CgSelectionRecord));
}

TEST_F(CgTableTest, TransitionsAnswerMinusOneForAbsentChildStates) {
  const int32_t one = Leaf(t::C1_8), address = Leaf(t::AUTO), word = Leaf(t::CONST16);
  ASSERT_GE(one, 0);
  EXPECT_EQ(table.Transition2(t::ADD8, -1, one), -1);
  EXPECT_EQ(table.Transition2(t::ADD8, one, -1), -1);
  EXPECT_EQ(table.Transition2(t::ADD8, address, one), -1);  // an address is no byte operand: class 0
  EXPECT_EQ(table.Transition1(t::LOAD8, -1), -1);
  EXPECT_EQ(table.Transition1(t::LOAD8, one), -1);
  EXPECT_GE(table.Transition1(t::LOAD8, address), 0);
  EXPECT_GE(table.Transition2(t::PTRADD, address, word), 0);
}

TEST_F(CgTableTest, ArityIsChecked) {
  const int32_t one = Leaf(t::C1_8);
  EXPECT_NE(Stopped([&] { table.Transition0(t::ADD8); }).find("Wrong arity (0)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition1(t::ADD8, one); }).find("Wrong arity (1)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition1(t::C1_8, one); }).find("Wrong arity (1)"), std::string::npos);
  EXPECT_NE(Stopped([&] { table.Transition2(t::LOAD8, one, one); }).find("Wrong arity (2)"), std::string::npos);
}

TEST_F(CgTableTest, RulesOfChainsReportTheInnermostShape) {
  const int32_t zero = Leaf(t::C0_8);
  int32_t first = 77, second = 77;
  EXPECT_EQ(table.Rule(zero, g::x, first, second), -1);  // no rule makes a word of a byte constant
  EXPECT_EQ(first, 77);
  EXPECT_EQ(second, 77);

  // a <- <zero> (CLR A) over zero <- C0_8: two steps, the leaf's shape.
  const int32_t derivation = table.Rule(zero, g::a, first, second);
  ASSERT_GE(derivation, table.Automaton().shapeCount);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(table.RuleAction(derivation), 18);
  const int32_t inner = table.InnerRule(derivation);
  EXPECT_EQ(table.RuleAction(inner), 0);
  EXPECT_EQ(table.InnerRule(table.InnerRule(inner)), -1);
  EXPECT_LT(table.InnerRule(inner), table.Automaton().shapeCount);

  // A base rule over two children: the store's shape names both goals.
  const int32_t store = table.Transition2(t::STORE8, Leaf(t::STATIC), Leaf(t::CONST8));
  ASSERT_GE(table.Rule(store, g::stmt, first, second), 0);
  EXPECT_EQ(first, g::laddr);
  EXPECT_EQ(second, g::imm8);
}

TEST_F(CgTableTest, AShapeIsNoStep) {
  EXPECT_EQ(table.InnerRule(0), -1);
  EXPECT_NE(Stopped([&] { table.RuleAction(0); }).find("No rule"), std::string::npos);
  // addr <- <xind> runs no action: its goal entry is the inner derivation itself.
  const int32_t indexed = table.Transition2(t::PTRADD, Leaf(t::AUTO), table.Transition1(t::LOAD16, Leaf(t::AUTO)));
  int32_t first = 0, second = 0;
  EXPECT_EQ(table.Rule(indexed, g::addr, first, second), table.Rule(indexed, g::xind, first, second));
}

TEST_F(CgTableTest, TheRegisterDescriptionFollowsTheRegisterFile) {
  const int32_t n = d.classCount;
  ASSERT_EQ(n, 8);
  auto meet = [&](int a, int b) { return d.meet[a * n + b]; };
  auto blocks = [&](int value, int occupied) { return d.blocking[occupied * n + value]; };
  EXPECT_EQ(meet(0, 6), 6);   // bytes and ?b0
  EXPECT_EQ(meet(1, 3), 3);   // words and X
  EXPECT_EQ(meet(0, 1), -1);  // bytes and words share no register
  EXPECT_EQ(meet(3, 4), -1);
  EXPECT_EQ(meet(5, 0), -1);  // XL is no byte of the byte class
  EXPECT_EQ(blocks(1, 0), 2);  // a word can occupy two bytes (?w0 = ?b0:?b1)
  EXPECT_EQ(blocks(0, 1), 1);
  EXPECT_EQ(blocks(3, 5), 1);  // X occupies XL
  EXPECT_EQ(blocks(5, 3), 1);
  EXPECT_EQ(blocks(2, 1), 0);
  for (int i = 0; i < n * n; ++i) EXPECT_TRUE(d.meet[i] >= -1 && d.meet[i] < n);
  EXPECT_EQ(d.spillClasses[2], 0);  // A reloads into any byte
  EXPECT_EQ(d.spillClasses[5], 5);  // XL only into XL
  EXPECT_EQ(d.spillWeights[5], 0);
  EXPECT_EQ(d.registers[5].low, &d.registers[1]);  // X = XH:XL
  EXPECT_EQ(d.registers[5].high, &d.registers[2]);
  EXPECT_EQ(d.registers[5].mask[0], 0x6u);
  EXPECT_EQ(d.classCounts[0], 9);
  EXPECT_EQ(d.classLists[6][0], &d.registers[7]);  // ?b0
  EXPECT_EQ(d.operandOrder[t::STORE8], 1);
  EXPECT_EQ(d.operandOrder[t::LOAD8], 0);
}

}  // namespace
