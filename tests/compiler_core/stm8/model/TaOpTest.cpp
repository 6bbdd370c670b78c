// Operands: their texts and addressing modes over every form, the parts and derivations of
// immediates, equality, register use, misuse, and the pools under a million operands.
#include "compiler_core/stm8/model/TaOp.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/model/TaOpKinds.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/model/TaModelFixtures.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

using M = TaAddressingMode;

struct Form {
  TaOp op;
  std::string text;
  M mode;
};

TEST(TaOp, TextAndModeOfEveryForm) {
  const TaOp x = Reg(TaReg::kX), y = Reg(TaReg::kY), sp = Reg(TaReg::kSP);
  const TaOp w0 = TaOp::FromRegisterIndex(32), e0 = TaOp::FromRegisterIndex(40);
  const Form forms[] = {
      {TaOp::MakeImm(8, 0x12), "#0x12", M::k8},
      {TaOp::MakeImm(8, -5), "#-0x5", M::k8},
      {TaOp::MakeImm(16, 0x1234), "#0x1234", M::k16},
      {Reg(TaReg::kA), "A", M::RegisterMode},
      {TaOp::FromRegisterIndex(13), "S:?b0", M::d8},
      {Direct(8, 0x12), "S:0x12", M::d8},
      {Direct(16, 255), "L:0xff", M::d16},
      {Direct(24, 0x12345), "0x12345", M::d24},
      {Ind(x), "(X)", M::d0x},
      {Ind(Indexed(8, 0x5, x)), "(S:0x5,X)", M::d8x},
      {Ind(Indexed(16, 0x100, y)), "(L:0x100,Y)", M::d16x},
      {Ind(Indexed(24, 0x12345, x)), "(0x12345,X)", M::d24x},
      {Ind(Indexed(8, 3, sp)), "(0x3,SP)", M::sp8},
      {Ind(w0), "[S:?w0.w]", M::i8p16},
      {Ind(e0), "[S:?e0.e]", M::i16p16},
      {Ind(Direct(8, 0x40, 16)), "[S:0x40.w]", M::i8p16},
      {Ind(Direct(16, 0x4000, 16)), "[L:0x4000.w]", M::i16p16},
      {Ind(Direct(16, 0x4000, 24)), "[L:0x4000.e]", M::i16p24},
      {Ind(TaOp::MakePlus(16, 24, w0, x)), "([S:?w0.w],X)", M::i8p16x},
      {Ind(TaOp::MakePlus(24, 24, w0, x)), "([S:?w0.e],X)", M::i16p16x},
      {Ind(TaOp::MakePlus(16, 24, Direct(16, 0x4000), y)), "([L:0x4000.w],Y)", M::i16p16x},
      {Ind(TaOp::MakePlus(24, 24, Direct(16, 0x4000), x)), "([L:0x4000.e],X)", M::i16p24x},
  };
  for (const Form& form : forms) {
    EXPECT_EQ(form.op.ToText(TaOp::kInstructionText), form.text);
    EXPECT_EQ(form.op.AddressingMode(), form.mode) << form.text;
  }
  EXPECT_EQ(TaOp::MakeImm(8, -5).ToText(), "-0x5");
  EXPECT_EQ(TaOp::MakeImm(16, 255).ToText({false, true}), "L:0xff");
  EXPECT_STREQ(TaAddressingModeName(M::i16p24x), "i16p24x");
}

TEST(TaOp, ImmediateParts) {
  const TaOp word = TaOp::MakeImm(32, 0x12345678);
  EXPECT_EQ(word.High(), TaOp::MakeImm(16, 0x1234));
  EXPECT_EQ(word.Low(), TaOp::MakeImm(16, 0x5678));
  EXPECT_EQ(TaOp::MakeImm(16, 0x1234).High(), TaOp::MakeImm(8, 0x12));
  EXPECT_EQ(TaOp::MakeImm(24, 0x123456).High(), TaOp::MakeImm(8, 0x12)) << "a byte, then a word";
  EXPECT_EQ(TaOp::MakeImm(24, 0x123456).Low(), TaOp::MakeImm(16, 0x3456));

  EbkLabel label(0);
  const TaOp address = TaOp::LabelImm(24, &label, 0);
  EXPECT_EQ(address.High().Operator(), TaOp::kByte3);
  EXPECT_EQ(address.High().SizeInBits(), 8u);
  EXPECT_EQ(address.Low().Operator(), TaOp::kLwrd);
  EXPECT_EQ(address.Low().Low().Operator(), TaOp::kByte1);
  EXPECT_EQ(address.Low().High().Operator(), TaOp::kByte2);

  const TaOp lwrd = TaOp::MakeImm(8, 0x34).SetOperator(TaOp::kLwrd);
  EXPECT_EQ(lwrd.SizeInBits(), 16u);
  EXPECT_EQ(lwrd.Operator(), TaOp::kLwrd);
  const TaOp widened = TaOp::MakeImm(16, 0x1234).SetOperator(TaOp::kByte2).SetMinimumImmSize(16);
  EXPECT_EQ(widened.SizeInBits(), 16u);
  EXPECT_EQ(widened.Operator(), TaOp::kNone);
  EXPECT_TRUE(widened.IsImmEqual(0x1234));
  EXPECT_TRUE(TaOp::MakeImm(16, 0x1234).SetOperator(TaOp::kByte2).IsImmEqual(0x12));
  EXPECT_EQ(TaOp::MakeImm(16, 0x10).AddOffsetToValue(3), TaOp::MakeImm(16, 0x13));
}

TEST(TaOp, ImmediateQueries) {
  EXPECT_EQ(TaOp::MakeImm(8, 0x10).SingleBitIndex(), 4);
  EXPECT_EQ(TaOp::MakeImm(8, 0x11).SingleBitIndex(), -1);
  EXPECT_EQ(TaOp::MakeImm(8, 0xEF).SingleClearBitIndex(), 4);
  EXPECT_EQ(TaOp::MakeImm(16, 0xFFEF).SingleClearBitIndex(), 4);
  EXPECT_EQ(TaOp::MakeImm(16, 0xEF).SingleClearBitIndex(), -1) << "the complement within the width";
  EXPECT_TRUE(TaOp::MakeImm(8, 7).IsImmInRange(0, 7));
  EXPECT_FALSE(TaOp::MakeImm(8, 8).IsImmInRange(0, 7));
  const TaOp empty;
  EXPECT_FALSE(empty.IsImm());
  EXPECT_FALSE(empty.IsImmEqual(0));
  EXPECT_EQ(empty.SingleBitIndex(), -1);
}

TEST(TaOp, Equality) {
  EXPECT_EQ(Reg(TaReg::kX), Reg(TaReg::kX));
  EXPECT_NE(Reg(TaReg::kX), Reg(TaReg::kY));
  EXPECT_TRUE(TaOp::FromRegisterIndex(13).IsVReg()) << "no real register operand of ?b0";
  EXPECT_FALSE(TaOp::FromRegisterIndex(13) == Reg(13));
  EXPECT_NE(TaOp::MakeImm(8, 5), TaOp::MakeImm(16, 5));
  EXPECT_EQ(TaOp::MakeImm(8, 0x105), TaOp::MakeImm(8, 5)) << "compared at their width";
  EXPECT_NE(TaOp::MakeInd(8, Reg(TaReg::kX), true), TaOp::MakeInd(8, Reg(TaReg::kX), false));
  EXPECT_EQ(TaOp::MakeFp(), TaOp::MakeFp());
  EXPECT_FALSE(TaOp() == Reg(TaReg::kA));
  EXPECT_TRUE(TaOp() == TaOp());
}

TEST(TaOp, RegisterUseAndMemory) {
  SmallBitSet used, defined;
  Ind(Reg(TaReg::kX)).UseDefAsDst(used, defined);
  EXPECT_TRUE(used.Contains(TaReg::kX));
  EXPECT_TRUE(defined.Empty()) << "the address register is only read";
  Reg(TaReg::kA).UseDefAsDst(used, defined);
  EXPECT_TRUE(defined.Contains(TaReg::kA));
  Ind(TaOp::MakePlus(16, 24, TaOp::FromRegisterIndex(32), Reg(TaReg::kY))).UseDefAsSrc(used, defined);
  EXPECT_TRUE(used.Contains(32) && used.Contains(TaReg::kY));

  EXPECT_TRUE(Ind(Reg(TaReg::kX)).ReadsFromMemory());
  EXPECT_FALSE(Ind(Reg(TaReg::kX)).ReadsFromMemory(true));
  EXPECT_TRUE(Ind(Direct(8, 0x40, 16)).ReadsFromMemory(true)) << "the pointer is read";
  EXPECT_FALSE(TaOp::FromRegisterIndex(13).ReadsFromMemory());
  EXPECT_TRUE(Ind(Reg(TaReg::kX)).WritesToMemoryAsDst());
  EXPECT_TRUE(TaOp::MakeInd(8, Reg(TaReg::kX), true).IsVolatile());
}

TEST(TaOp, ReplaceRegisterRebuildsOnlyWhatChanges) {
  const TaOp memory = Ind(Indexed(8, 5, Reg(TaReg::kX)));
  EXPECT_EQ(memory.ReplaceRegister(TaReg::kY, TaReg::kX).ToText(), "(S:0x5,Y)");
  EXPECT_EQ(memory.ReplaceRegister(TaReg::kY, TaReg::kA).Get(), memory.Get());
  EXPECT_TRUE(Reg(TaReg::kA).ReplaceRegister(13, TaReg::kA).IsVReg());
  EXPECT_EQ(Reg(TaReg::kX).High(), Reg(TaReg::kXH));
  EXPECT_EQ(TaOp::FromRegisterIndex(44).Low(), TaOp::FromRegisterIndex(33));
}

class NamingOutput final : public TaOutput {
public:
  std::string ModuleLabelName(const std::string& name) override { return name == "?b1" ? "?b1_0" : name; }
  OgAsmLabelConcrete* ModuleLabel(const std::string&) override { return nullptr; }
  std::string SymbolLabelName(const PaSymbol&) override { return {}; }
  OgAsmLabelConcrete* NewLocalLabel(const std::string&) override { return nullptr; }
  uint32_t InlineAsmTextSize(const std::string&) override { return 0; }
  uint32_t InlineAsmSourceSize(const BeSourceMappedText&) override { return 0; }
};

TEST(TaOp, Misuse) {
  NamingOutput output;
  TaOutput::Connect(&output);
  EXPECT_EQ(TaOp::FromRegisterIndex(13).ToText(), "S:?b0");
  const struct {
    std::function<void()> action;
    std::string report;
  } cases[] = {
      {[] { TaOp().ToText(); }, "No impl attached"},
      {[] { TaOp::FromRegisterIndex(14).ToText(); }, "TaOp::Impl::VReg::ToText: name mismatch."},
      {[] { Reg(TaReg::kA).Child(); }, "TaOp::Child"},
      {[] { Reg(TaReg::kA).Left(); }, "TaOp::Left"},
      {[] { Reg(TaReg::kA).Value(true); }, "TaOp::Value"},
      {[] { Reg(TaReg::kA).SetOperator(1); }, "TaOp::SetOperator"},
      {[] { TaOp::MakeImm(8, 1).SetSizeInBits(8); }, "TaOp::SetSizeInBits"},
      {[] { TaOp::MakeImm(8, 1).Low(); }, "bad size"},
      {[] { TaOp::MakeImm(8, 1).SetOperator(TaOp::kByte2).Low(); }, "bad call"},
      {[] { TaOp::MakeImm(16, 1).SetOperator(TaOp::kLwrd).AddOffsetToValue(1); }, "unexpected operator"},
      {[] { TaOp::MakePlus(16, 24, Reg(TaReg::kX), Reg(TaReg::kY)).ToText(); }, "Do not call Plus::ToText()"},
      {[] { Ind(TaOp::MakePlus(16, 24, Reg(TaReg::kX), TaOp::MakeImm(8, 1))).ToText(); }, "Right operand must be real"},
      {[] { TaOp::MakeImm(32, 1).ToText({false, true}); }, "Unexpected size"},
      {[] { TaOp::MakeFp().ToText(); }, "TaOp::Impl::Fp::ToText: using FP as operand"},
      {[] { Ind(Indexed(8, 1, Reg(TaReg::kA))).AddressingMode(); }, "Illegal addressing mode"},
      {[] { TaOp::MakeFp().AddressingMode(); }, "Illegal addressing mode"},
      {[] {
         EbkLabel label(0);
         TaOp::Imm(24, TaLabelLocation(&label));
       },
       "don't use this constructor for labels"},
  };
  for (const auto& c : cases) EXPECT_NE(StopReport(c.action).find(c.report), std::string::npos) << c.report;
  TaOutput::Connect(nullptr);
}

TEST(TaOp, AMillionOperandsLeaveThePoolsAsTheyWere) {
  const size_t imms = TaOp::Impl::Imm::MyPool().LiveCount(), inds = TaOp::Impl::Ind::MyPool().LiveCount();
  const size_t blocks = TaOp::Impl::Imm::MyPool().BlockCount() + TaOp::Impl::Ind::MyPool().BlockCount() +
                        TaOp::Impl::Plus::MyPool().BlockCount() + TaOp::Impl::Reg::MyPool().BlockCount();
  for (int round = 0; round < 250'000; ++round) {
    TaOp memory = Ind(Indexed(16, round, Reg(TaReg::kX)));
    memory = memory.ReplaceRegister(TaReg::kY, TaReg::kX);
  }
  EXPECT_EQ(TaOp::Impl::Imm::MyPool().LiveCount(), imms);
  EXPECT_EQ(TaOp::Impl::Ind::MyPool().LiveCount(), inds);
  const size_t after = TaOp::Impl::Imm::MyPool().BlockCount() + TaOp::Impl::Ind::MyPool().BlockCount() +
                       TaOp::Impl::Plus::MyPool().BlockCount() + TaOp::Impl::Reg::MyPool().BlockCount();
  EXPECT_LE(after, blocks + 4) << "a few objects live at once need a block each at most";
}

TEST(TaOp, HeapHandlesAreReleasedTogether) {
  const size_t regs = TaOp::Impl::Reg::MyPool().LiveCount();
  TaOp* a = TaOp::FromRegisterObject(0);
  TaOp* x = TaOp::FromRegisterObject(5);
  EXPECT_EQ(TaOp::FromRegisterObject(-1), nullptr);
  ASSERT_TRUE(a && x);
  EXPECT_EQ(*x, Reg(TaReg::kX));
  EXPECT_EQ(TaOp::Impl::Reg::MyPool().LiveCount(), regs + 2);
  TaOp::ReleaseHeapHandles();
  EXPECT_TRUE(a->IsEmpty() && x->IsEmpty());
  EXPECT_EQ(TaOp::Impl::Reg::MyPool().LiveCount(), regs);
  delete a;
  delete x;
}

}  // namespace
