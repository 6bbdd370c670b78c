// The register table row by row, the layout of the virtual registers in memory that the
// parts imply, and the cost rules, including their failures.
#include "compiler_core/stm8/model/TaReg.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
  const char* name;
  const char* libfun;
  uint32_t width;
  bool isVirtual, hasParts;
  uint32_t high, low;
  int32_t regal, cg;
};

// Written from the target's register description, not from the model's table.
const Row kRows[48] = {
    {"A", "a", 8, 0, 0, 48, 48, 0, 4},         {"XL", "xl", 8, 0, 0, 48, 48, 1, 5},
    {"XH", "xh", 8, 0, 0, 48, 48, 2, 20},      {"YL", "yl", 8, 0, 0, 48, 48, 3, 21},
    {"YH", "yh", 8, 0, 0, 48, 48, 4, 22},      {"SP", "", 16, 0, 0, 48, 48, -1, -1},
    {"CC.C", "", 1, 0, 0, 48, 48, -1, -1},     {"CC.Z", "", 1, 0, 0, 48, 48, -1, -1},
    {"CC.N", "", 1, 0, 0, 48, 48, -1, -1},     {"CC.I0", "", 1, 0, 0, 48, 48, -1, -1},
    {"CC.H", "", 1, 0, 0, 48, 48, -1, -1},     {"CC.I1", "", 1, 0, 0, 48, 48, -1, -1},
    {"CC.V", "", 1, 0, 0, 48, 48, -1, -1},     {"?b0", "b0", 8, 1, 0, 48, 48, 7, 14},
    {"?b1", "b1", 8, 1, 0, 48, 48, 8, 23},     {"?b2", "b2", 8, 1, 0, 48, 48, 9, 19},
    {"?b3", "b3", 8, 1, 0, 48, 48, 10, 24},    {"?b4", "b4", 8, 1, 0, 48, 48, 11, 25},
    {"?b5", "b5", 8, 1, 0, 48, 48, 12, 26},    {"?b6", "b6", 8, 1, 0, 48, 48, 13, 27},
    {"?b7", "b7", 8, 1, 0, 48, 48, 14, 28},    {"?b8", "b8", 8, 1, 0, 48, 48, 15, 29},
    {"?b9", "b9", 8, 1, 0, 48, 48, 16, 30},    {"?b10", "b10", 8, 1, 0, 48, 48, 17, 31},
    {"?b11", "b11", 8, 1, 0, 48, 48, 18, 32},  {"?b12", "b12", 8, 1, 0, 48, 48, 19, 33},
    {"?b13", "b13", 8, 1, 0, 48, 48, 20, 34},  {"?b14", "b14", 8, 1, 0, 48, 48, 21, 35},
    {"?b15", "b15", 8, 1, 0, 48, 48, 22, 36},  {"X", "x", 16, 0, 1, 2, 1, 5, 7},
    {"Y", "y", 16, 0, 1, 4, 3, 6, 8},          {"CC", "c", 8, 0, 1, 48, 48, -1, -1},
    {"?w0", "w0", 16, 1, 1, 13, 14, 23, 17},   {"?w1", "w1", 16, 1, 1, 15, 16, 24, 37},
    {"?w2", "w2", 16, 1, 1, 17, 18, 25, 15},   {"?w3", "w3", 16, 1, 1, 19, 20, 26, 38},
    {"?w4", "w4", 16, 1, 1, 21, 22, 27, 39},   {"?w5", "w5", 16, 1, 1, 23, 24, 28, 40},
    {"?w6", "w6", 16, 1, 1, 25, 26, 29, 41},   {"?w7", "w7", 16, 1, 1, 27, 28, 30, 42},
    {"?e0", "e0", 24, 1, 1, 14, 33, 31, 11},   {"?e1", "e1", 24, 1, 1, 18, 35, 32, 16},
    {"?e2", "e2", 24, 1, 1, 22, 37, 33, 43},   {"?e3", "e3", 24, 1, 1, 26, 39, 34, 44},
    {"?l0", "l0", 32, 1, 1, 32, 33, 35, 12},   {"?l1", "l1", 32, 1, 1, 34, 35, 36, 13},
    {"?l2", "l2", 32, 1, 1, 36, 37, 37, 45},   {"?l3", "l3", 32, 1, 1, 38, 39, 38, 46},
};

TEST(TaReg, EveryRowOfTheTable) {
  for (uint32_t n = 0; n < 48; ++n) {
    const Row& row = kRows[n];
    const TaReg reg(n);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(reg.Name(), row.name);
    if (*row.libfun) {
      EXPECT_EQ(reg.LibfunName(), row.libfun);
    }
    EXPECT_EQ(reg.SizeInBits(), row.width);
    EXPECT_EQ(reg.SizeInBytes(), row.width / 8);
    EXPECT_EQ(reg.IsVirtual(), row.isVirtual);
    EXPECT_EQ(reg.HasParts(), row.hasParts);
    EXPECT_EQ(reg.High().Number(), row.high);
    EXPECT_EQ(reg.Low().Number(), row.low);
    EXPECT_EQ(reg.RegalNumber(), row.regal);
    EXPECT_EQ(reg.CgNumber(), row.cg);
    if (row.regal >= 0) {
      EXPECT_EQ(TaReg::FromRegalNumber(row.regal), reg);
    }
    if (row.cg >= 0) {
      EXPECT_EQ(TaReg::FromCgNumber(row.cg), reg);
    }
  }
}

// The first byte of a virtual register and its length, found through its parts alone.
std::pair<uint32_t, uint32_t> Bytes(TaReg reg) {
  if (!reg.HasParts()) return {reg.Number() - TaReg::kB0, 1};
  auto [high, highLength] = Bytes(reg.High());
  auto [low, lowLength] = Bytes(reg.Low());
  EXPECT_EQ(high + highLength, low) << reg.Name() << ": the high part lies right before the low part";
  return {high, highLength + lowLength};
}

TEST(TaReg, VirtualRegistersOverlayTheSixteenBytesBigEndian) {
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(Bytes(TaReg(TaReg::kW0 + k)), std::make_pair(2 * k, 2u));
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Bytes(TaReg(TaReg::kL0 + k)), std::make_pair(4 * k, 4u));
    EXPECT_EQ(Bytes(TaReg(TaReg::kE0 + k)), std::make_pair(4 * k + 1, 3u)) << "the low three bytes of ?l";
  }
}

TEST(TaReg, ParentsAndNumbersWithoutARegister) {
  EXPECT_EQ(TaReg(TaReg::kXL).Parent(), TaReg(TaReg::kX));
  EXPECT_EQ(TaReg(14).Parent(), TaReg(TaReg::kW0)) << "?b1 is in ?w0 before ?e0";
  EXPECT_EQ(TaReg(33).Parent(), TaReg(TaReg::kE0)) << "?w1 is in ?e0 before ?l0";
  EXPECT_EQ(TaReg(TaReg::kW0).Parent(), TaReg(TaReg::kL0));
  for (uint32_t none : {0u, 5u, 31u, 6u, 44u}) EXPECT_TRUE(TaReg(none).Parent().IsNone()) << none;
  EXPECT_EQ(TaReg(TaReg::kE0).High(), TaReg(14));
  EXPECT_EQ(TaReg(TaReg::kE0).Low(), TaReg(33));
  EXPECT_TRUE(TaReg(TaReg::kA).Low().IsNone());
  EXPECT_TRUE(TaReg::FromRegalNumber(-1).IsNone());
  EXPECT_TRUE(TaReg::FromRegalNumber(39).IsNone());
  EXPECT_TRUE(TaReg::FromCgNumber(0).IsNone());
}

TEST(TaReg, ReduceToLeaves) {
  SmallBitSet set;
  for (uint32_t n : {29u, 31u, 47u}) set.Insert(n);
  TaReg::ReduceToLeaves(set);
  std::vector<uint32_t> members;
  for (uint32_t member : set) members.push_back(member);
  EXPECT_EQ(members, (std::vector<uint32_t>{1, 2, 6, 7, 8, 9, 10, 11, 12, 25, 26, 27, 28}));
}

class TaRegCost : public testing::Test {
protected:
  ~TaRegCost() override { TaSetCodeModel(1); }
};

TEST_F(TaRegCost, TransfersThroughAAndBetweenVirtualRegisters) {
  TaSetCodeModel(0);
  const TaReg xl(TaReg::kXL), yl(TaReg::kYL), b2(15), w0(32), w1(33), a(TaReg::kA);
  // ?b2 has no exchange with A: XL goes to A and back around the store.
  EXPECT_EQ(TaReg::TransferKind(b2, xl, false), 3);
  EXPECT_EQ(TaReg::TransferCost(b2, xl, false), 2 + 2 * 1);
  EXPECT_EQ(TaReg::TransferCost(b2, xl, true), 1 + 2 * 1);
  EXPECT_EQ(TaReg::TransferKind(xl, b2, false), 4);
  EXPECT_EQ(TaReg::TransferCost(xl, b2, false), 4);
  // XL to YL: exchanging YL with A is cheaper in bytes (LD A,XL is short); in cycles both
  // ways tie, and a tie keeps kind 3.
  EXPECT_EQ(TaReg::TransferKind(yl, xl, false), 4);
  EXPECT_EQ(TaReg::TransferCost(yl, xl, false), 1 + 2 * 1);
  EXPECT_EQ(TaReg::TransferKind(yl, xl, true), 3);
  EXPECT_EQ(TaReg::TransferKind(a, b2, false), 1);
  EXPECT_EQ(TaReg::TransferKind(b2, TaReg(16), false), 2);
  EXPECT_EQ(TaReg::TransferKind(w0, w1, false), 5) << "a library move in size mode";
  EXPECT_EQ(TaReg::TransferKind(w0, w1, true), 2);
  EXPECT_EQ(TaReg::TransferCost(w0, w1, false), 3);
  EXPECT_EQ(TaReg::PushCost(w0, false), 3);
  TaSetCodeModel(1);
  EXPECT_EQ(TaReg::TransferCost(w0, w1, false), 4);
  TaSetCodeModel(2);
  EXPECT_EQ(TaReg::TransferCost(w0, w1, false), 4);
  EXPECT_EQ(TaReg::PushCost(TaReg(TaReg::kYH), false), 5);
  EXPECT_EQ(TaReg::PopCost(TaReg(TaReg::kX), true), 2);
}

TEST_F(TaRegCost, Failures) {
  EXPECT_NE(StopReport([] { TaReg::TransferCost(TaReg(TaReg::kX), TaReg(TaReg::kA), false); })
                .find("TaReg::TransferCost: registers must be same size."),
            std::string::npos);
  EXPECT_NE(StopReport([] { TaReg(TaReg::kSP).LibfunName(); }).find("TaReg::LibfunName: Reg has no libfun name."),
            std::string::npos);
  EXPECT_NE(StopReport([] { TaReg::PushCost(TaReg(TaReg::kFlagZ), false); }).find("Unexpected register 7"),
            std::string::npos);
}

}  // namespace
