// The STM8 register description the allocator builds its classes from: the registers and their
// halves, the byte units they occupy, the classes, and what the generator derived from them.
#include "compiler_core/stm8/select/TCgTable_P01.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class Stm8RegisterFileTest : public ::testing::Test {
protected:
  const CgTableDescriptor& d = *TCgTable_P01::Instance().Descriptor();
  const int32_t n = d.classCount;
  int16_t Meet(int a, int b) const { return d.meet[a * n + b]; }
  // How many registers of class `occupied` one value of class `value` can occupy.
  int16_t Blocks(int value, int occupied) const { return d.blocking[occupied * n + value]; }
  int Register(const CgRegisterEntry* entry) const { return int(entry - d.registers); }
  uint32_t Mask(int reg) const { return d.registers[reg].mask[0]; }
  std::set<int> Members(int cls) const {
    std::set<int> members;
    for (int i = 0; i < d.classCounts[cls]; ++i) members.insert(Register(d.classLists[cls][i]));
    return members;
  }
};

// Register numbers in the descriptor's order.
constexpr int kA = 0, kXL = 1, kXH = 2, kYL = 3, kYH = 4, kX = 5, kY = 6, kB0 = 7, kW0 = 23, kE0 = 31, kL0 = 35;

TEST_F(Stm8RegisterFileTest, RegistersAreBuiltFromTheirBytes) {
  ASSERT_EQ(d.registerCount, 39);
  EXPECT_EQ(d.maskWords, 1u);
  EXPECT_EQ(Mask(kA), 1u << 0);
  EXPECT_EQ(Mask(kX), (1u << 1) | (1u << 2));
  EXPECT_EQ(Mask(kY), (1u << 3) | (1u << 4));
  EXPECT_EQ(d.registers[kX].low, &d.registers[kXL]);
  EXPECT_EQ(d.registers[kX].high, &d.registers[kXH]);
  EXPECT_EQ(d.registers[kY].low, &d.registers[kYL]);
  EXPECT_EQ(d.registers[kY].high, &d.registers[kYH]);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(Mask(kB0 + b), 1u << (5 + b)) << "?b" << b;
  for (int w = 0; w < 8; ++w) {  // ?wN: ?b(2N) high, ?b(2N+1) low
    EXPECT_EQ(d.registers[kW0 + w].high, &d.registers[kB0 + 2 * w]) << "?w" << w;
    EXPECT_EQ(d.registers[kW0 + w].low, &d.registers[kB0 + 2 * w + 1]) << "?w" << w;
  }
  for (int e = 0; e < 4; ++e) {  // ?eN: ?w(2N+1) low, ?b(4N+1) high: ?b(4N+1)..?b(4N+3)
    EXPECT_EQ(d.registers[kE0 + e].low, &d.registers[kW0 + 2 * e + 1]) << "?e" << e;
    EXPECT_EQ(d.registers[kE0 + e].high, &d.registers[kB0 + 4 * e + 1]) << "?e" << e;
    EXPECT_EQ(Mask(kE0 + e), 0x7u << (5 + 4 * e + 1)) << "?e" << e;
  }
  for (int l = 0; l < 4; ++l) {  // ?lN: ?w(2N+1) low, ?w(2N) high: ?b(4N)..?b(4N+3)
    EXPECT_EQ(d.registers[kL0 + l].low, &d.registers[kW0 + 2 * l + 1]) << "?l" << l;
    EXPECT_EQ(d.registers[kL0 + l].high, &d.registers[kW0 + 2 * l]) << "?l" << l;
    EXPECT_EQ(Mask(kL0 + l), 0xFu << (5 + 4 * l)) << "?l" << l;
  }
  EXPECT_EQ(d.registers[kA].low, nullptr);
  EXPECT_EQ(d.registers[kB0].high, nullptr);
}

TEST_F(Stm8RegisterFileTest, ClassesHoldTheirRegisters) {
  ASSERT_EQ(n, 47);
  struct Case {
    int cls;
    std::set<int> members;
  };
  std::set<int> bytes{kA}, vbytes, words{kX, kY}, vwords;
  for (int b = 0; b < 16; ++b) bytes.insert(kB0 + b), vbytes.insert(kB0 + b);
  for (int w = 0; w < 8; ++w) words.insert(kW0 + w), vwords.insert(kW0 + w);
  const Case cases[] = {
      {0, bytes},
      {1, words},
      {2, {kE0, kE0 + 1, kE0 + 2, kE0 + 3}},
      {3, {kL0, kL0 + 1, kL0 + 2, kL0 + 3}},
      {4, {kA}},
      {5, {kXL}},
      {6, vbytes},
      {7, {kX}},
      {8, {kY}},
      {9, {kX, kY}},
      {10, vwords},
      {11, {kE0}},
      {12, {kL0}},
      {13, {kL0 + 1}},
      {14, {kB0}},
      {15, {kW0 + 2}},
      {16, {kE0 + 1}},
      {17, {kW0}},
      {18, {kL0, kL0 + 1}},
      {19, {kB0 + 2}},
      {20, {kXH}},
      {21, {kYL}},
      {22, {kYH}},
      {23, {kB0 + 1}},
      {24, {kB0 + 3}},
      {36, {kB0 + 15}},
      {37, {kW0 + 1}},
      {38, {kW0 + 3}},
      {42, {kW0 + 7}},
      {43, {kE0 + 2}},
      {44, {kE0 + 3}},
      {45, {kL0 + 2}},
      {46, {kL0 + 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Members(c.cls), c.members) << "class " << c.cls;
  // A is the allocator's first choice of a byte, X of a word.
  EXPECT_EQ(Register(d.classLists[0][0]), kA);
  EXPECT_EQ(Register(d.classLists[1][0]), kX);
  // Every register alone makes one of the 39 single-register classes.
  std::set<int> singles;
  for (int c = 0; c < n; ++c)
    if (d.classCounts[c] == 1) singles.insert(Register(d.classLists[c][0]));
  EXPECT_EQ(singles.size(), 39u);
}

TEST_F(Stm8RegisterFileTest, MeetsAndBlockingFollowTheSharedBytes) {
  EXPECT_EQ(Meet(0, 6), 6);
  EXPECT_EQ(Meet(1, 9), 9);
  EXPECT_EQ(Meet(0, 1), -1);
  EXPECT_EQ(Meet(3, 18), 18);
  EXPECT_EQ(Meet(0, 4), 4);
  EXPECT_EQ(Meet(5, 0), -1);  // XL is no byte register of the allocator
  for (int i = 0; i < n * n; ++i) EXPECT_TRUE(d.meet[i] >= -1 && d.meet[i] < n) << i;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) EXPECT_EQ(Meet(a, b), Meet(b, a)) << a << " " << b;
  EXPECT_EQ(Blocks(1, 0), 2);  // a word over two virtual bytes
  EXPECT_EQ(Blocks(3, 0), 4);  // a long over four
  EXPECT_EQ(Blocks(2, 0), 3);
  EXPECT_EQ(Blocks(0, 1), 1);
  EXPECT_EQ(Blocks(7, 5), 1);  // X occupies XL
  EXPECT_EQ(Blocks(5, 7), 1);
  EXPECT_EQ(Blocks(4, 1), 0);  // A is in no word
  EXPECT_EQ(Blocks(3, 1), 2);  // ?lN is ?w(2N):?w(2N+1)
  EXPECT_EQ(Blocks(2, 1), 2);  // ?e0 overlaps ?w0 and ?w1
  // ?e0 covers ?b1..?b3, ?l1 covers ?b4..?b7.
  const uint32_t bytes13 = Mask(kB0 + 1) | Mask(kB0 + 2) | Mask(kB0 + 3);
  EXPECT_EQ(Mask(kE0), bytes13);
  EXPECT_EQ(Mask(kL0 + 1), Mask(kB0 + 4) | Mask(kB0 + 5) | Mask(kB0 + 6) | Mask(kB0 + 7));
}

TEST_F(Stm8RegisterFileTest, SpillsReloadIntoTheWidthClass) {
  struct Case {
    int cls, replacement, weight;
  };
  const Case cases[] = {
      {0, 0, 2},   {1, 1, 2},   {2, 2, 6},   {3, 3, 6},  {4, 0, 2},  {5, 5, 0},  {6, 0, 2},
      {7, 1, 2},   {8, 1, 2},   {9, 1, 2},   {10, 1, 2}, {11, 2, 6}, {12, 3, 6}, {18, 3, 6},
      {20, 20, 0}, {21, 21, 0}, {22, 22, 0}, {23, 0, 2}, {37, 1, 2}, {44, 2, 6}, {46, 3, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.spillClasses[c.cls], c.replacement) << "class " << c.cls;
    EXPECT_EQ(d.spillWeights[c.cls], c.weight) << "class " << c.cls;
  }
}

TEST_F(Stm8RegisterFileTest, RegisterVariablesAndOperandOrder) {
  const TCgTable_P01& table = TCgTable_P01::Instance();
  EXPECT_EQ(d.lowestRegvarTerminal, 290);
  EXPECT_EQ(d.highestRegvarTerminal, 297);
  const int16_t classes[] = {0, 1, 2, 3, 0, 1, 2, 3};
  for (int t = 290; t <= 297; ++t) EXPECT_EQ(table.RegvarTerminalClass(t), classes[t - 290]) << t;
  EXPECT_EQ(d.terminalCount, 309);
  EXPECT_EQ(d.operandOrder[183], 2);
  EXPECT_EQ(d.operandOrder[290], 0);
  EXPECT_EQ(d.operandOrder[297], 2);
  EXPECT_EQ(table.RecordSize(), 3 * sizeof(void*));
}

}  // namespace
