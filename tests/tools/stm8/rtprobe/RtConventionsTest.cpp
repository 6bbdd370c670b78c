// The routines' rows of the contract table, which the bench holds the routines to, against the
// compiler's expansions of the same names, which the tracker and the allocator read: every row
// and its expansion agree on the registers read and changed, the stack delta, the data after
// the call and the use of memory. The families (the moves, the increments and decrements, the
// fixed-count shifts) are written as code on the compiler's side.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tools/stm8/rtprobe/RtContract.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

const TaLibfun::Base& ExpansionOf(const std::string& name) {
  static const std::regex shift(R"(^\?(sll|srl|sra)(8_a_a|16_x_x)_(\d+)$)"), step(R"(^\?(inc|dec)32_l(\d)_l\d$)"),
      move(R"(^\?mov_(\w+)_(\w+)$)");
  std::smatch m;
  if (std::regex_match(name, m, shift)) {
    const TaLibfun::ShiftKind kind = m[1] == "sll"   ? TaLibfun::ShiftKind::kLeft
                                     : m[1] == "srl" ? TaLibfun::ShiftKind::kRightLogic
                                                     : TaLibfun::ShiftKind::kRightArith;
    const int32_t count = std::stoi(m[3]);
    return m[2] == "8_a_a" ? TaLibfun::ShiftConstant8(kind, count) : TaLibfun::ShiftConstant16(kind, count);
  }
  if (std::regex_match(name, m, step)) {
    const uint32_t reg = TaReg::kL0 + uint32_t(std::stoi(m[2]));
    return m[1] == "inc" ? TaLibfun::Inc32(reg) : TaLibfun::Dec32(reg);
  }
  if (std::regex_match(name, m, move)) {
    uint32_t dst = TaReg::kNone, src = TaReg::kNone;
    for (uint32_t reg = TaReg::kB0; reg < TaReg::kCount; ++reg) {
      if (TaReg(reg).LibfunName() == m[1].str()) dst = reg;
      if (TaReg(reg).LibfunName() == m[2].str()) src = reg;
    }
    switch (TaReg(dst).SizeInBits()) {
      case 16: return TaLibfun::MoveVreg16(dst, src);
      case 24: return TaLibfun::MoveVreg24(dst, src);
      default: return TaLibfun::MoveVreg32(dst, src);
    }
  }
  return ta_libfun::ContractRoutine(name);
}

RtRegisters LeavesOf(const SmallBitSet& set) {
  SmallBitSet leaves(TaReg::kCount);
  leaves.UnionWith(set);
  TaReg::ReduceToLeaves(leaves);
  RtRegisters bits = 0;
  for (uint32_t reg : leaves) bits |= RtRegisters(1) << reg;
  return bits;
}

TEST(RtConventions, EveryRowIsWhatTheCompilersExpansionOfItsNameAnswers) {
  for (const RtContract& row : RtContracts()) {
    const TaLibfun::Base& expansion = ExpansionOf(row.name);
    EXPECT_EQ(expansion.RoutineName(), row.name);
    SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
    ASSERT_TRUE(expansion.UseDef(used, defined)) << row.name;
    EXPECT_EQ(LeavesOf(used), row.used) << row.name << ": registers read";
    EXPECT_EQ(LeavesOf(defined), row.defined) << row.name << ": registers changed";
    EXPECT_EQ(expansion.StackDelta(), row.stackDelta) << row.name;
    EXPECT_EQ(expansion.InlineDataBits(), row.dataBits) << row.name;
    EXPECT_EQ(expansion.ReadsMemory(), row.readsMemory) << row.name;
    EXPECT_EQ(expansion.WritesMemory(), row.writesMemory) << row.name;
    EXPECT_EQ(expansion.NeedsDivWorkaround(), row.divides) << row.name;
  }
}

}  // namespace
