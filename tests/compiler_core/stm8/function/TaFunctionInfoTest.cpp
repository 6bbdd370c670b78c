// The descriptions of a function: its settings from its type, the call-frame convention at
// its entry (frame address, return address, what becomes of each register), the call-frame
// names, the records of pushes and saves, and the function information of its graph.
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"

#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/function/TBeCallingConvention.h"
#include "compiler_core/stm8/function/TaBacktraceConvention.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TaFrameTransfers.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "tests/compiler_core/stm8/function/TaOptionsRun.h"
#include "tests/compiler_core/stm8/function/TaTypesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

const TaCallFrameNames& FrameNames() { return TaCallFrameNames::Instance(); }

template <class T>
std::string Text(const T& printable) {
  std::ostringstream out;
  printable.Print(out);
  return out.str();
}

// A rule as text: "undefined", "same", "concat" or the cell that holds the caller's value.
std::string RuleText(const BtCallingConvention& convention, const std::string& resource) {
  const OgCfiResourceRef ref = FrameNames().Named(resource);
  const BtRowData::ResourceRule& rule = convention.InitialRow().RuleOf(ref);
  switch (rule.kind) {
    case BtRowData::ResourceRule::kUndefined: return "undefined";
    case BtRowData::ResourceRule::kConcat: return "concat";
    case BtRowData::ResourceRule::kValue: return rule.cell == TaCallFrameNames::Cells().ResourceCell(ref) ? "same" : Text(*rule.cell);
    default: return "unset";
  }
}

class TaFunctionInfoTest : public TaTypesFixture {
protected:
  TaFunctionInfoTest() { TaSetCodeModel(0); }
  ~TaFunctionInfoTest() override { TaSetCodeModel(1); }

  // The convention of a function of the traits.
  static std::unique_ptr<BtCallingConvention> ConventionOf(const TaFunctionTraits& traits) {
    const TaTargetSettings settings(nullptr, nullptr, traits);
    return TaMakeBacktraceConvention(&settings);
  }
  static std::string Cfa(const BtCallingConvention& convention) {
    const BtRowData::CfaRule& cfa = convention.InitialRow().CfaOf(FrameNames().StackFrame());
    return cfa.resource.Name() + "+" + std::to_string(cfa.offset);
  }
};

TEST_F(TaFunctionInfoTest, TheReturnAddressIsTwoBytesNearThreeFarAndNineForAnInterrupt) {
  const auto near = ConventionOf({});
  EXPECT_EQ(Cfa(*near), "SP+2");
  EXPECT_EQ(RuleText(*near, "PCL"), "[0]:8");
  EXPECT_EQ(RuleText(*near, "PCH"), "[-1]:8");
  EXPECT_EQ(RuleText(*near, "PCE"), "same");
  EXPECT_EQ(RuleText(*near, "PC"), "concat");

  const auto far = ConventionOf({.far = true});
  EXPECT_EQ(Cfa(*far), "SP+3");
  EXPECT_EQ(RuleText(*far, "PC"), "[-2]:24");
  for (const char* part : {"PCL", "PCH", "PCE"}) EXPECT_EQ(RuleText(*far, part), "undefined") << part;

  const auto interrupt = ConventionOf({.interrupt = true});
  EXPECT_EQ(Cfa(*interrupt), "SP+9");
  const std::map<std::string, std::string> frame = {{"YL", "[-3]:8"}, {"YH", "[-4]:8"}, {"XL", "[-5]:8"},
                                                    {"XH", "[-6]:8"}, {"A", "[-7]:8"},  {"CC", "[-8]:8"}};
  for (const auto& [reg, cell] : frame) EXPECT_EQ(RuleText(*interrupt, reg), cell) << reg;
  EXPECT_EQ(RuleText(*interrupt, "?b0"), "same") << "an interrupt function saves every virtual register";
  EXPECT_EQ(Cfa(*ConventionOf({.entryKind = 2})), "SP+4") << "entry kind 2 doubles the return area";
}

TEST_F(TaFunctionInfoTest, RegistersOutsideTheScratchSetKeepTheirValues) {
  const auto ordinary = ConventionOf({});
  for (const char* reg : {"A", "XL", "YH", "CC", "?b0", "?b7"}) EXPECT_EQ(RuleText(*ordinary, reg), "undefined") << reg;
  EXPECT_EQ(RuleText(*ordinary, "?b8"), "same");
  EXPECT_EQ(RuleText(*ordinary, "?b15"), "same");
  EXPECT_EQ(RuleText(*ConventionOf({.monitor = true}), "CC"), "same") << "a monitor function restores CC";
  EXPECT_EQ(RuleText(*ConventionOf({.task = true}), "?b15"), "undefined");

  // A local subroutine keeps every register but CC; its calls are as wide as the code model's.
  const auto local = TaMakeBacktraceConvention(nullptr);
  EXPECT_EQ(Cfa(*local), "SP+2");
  for (const char* reg : {"A", "XH", "YL", "?b0", "?b15"}) EXPECT_EQ(RuleText(*local, reg), "same") << reg;
  EXPECT_EQ(RuleText(*local, "CC"), "undefined");
  TaSetCodeModel(2);
  EXPECT_EQ(Cfa(*TaMakeBacktraceConvention(nullptr)), "SP+3");

  const BtConventionDescription& description = local->Description();
  EXPECT_TRUE(description.names.IsSame(TaCfiRootNames())) << "the names are the CFI register table's";
  EXPECT_EQ(FrameNames().Names().Resource(description.returnAddress).Name(), "PC");
  EXPECT_EQ(description.FactorOf(FrameNames().StackFrame()), 1) << "frame offsets count upwards";
}

TEST_F(TaFunctionInfoTest, CallFrameResourcesOfRegisters) {
  const auto text = [](uint32_t reg) {
    std::string joined;
    for (OgCfiResourceRef resource : FrameNames().CfiResourcesOfRegister(reg)) joined += resource.Name() + " ";
    return joined;
  };
  EXPECT_EQ(text(TaReg::kX), "XH XL ");
  EXPECT_EQ(text(TaReg::kW0), "?b0 ?b1 ");
  EXPECT_EQ(text(TaReg::kE0), "?b1 ?b2 ?b3 ");
  EXPECT_EQ(text(TaReg::kCC), "CC ");
  EXPECT_EQ(text(TaReg::kFlagZ), "");
  EXPECT_EQ(FrameNames().StackFrame().BaseResource().Name(), "SP");
  EXPECT_EQ(FrameNames().StackFrame().SegmentType(), 3);
}

TEST_F(TaFunctionInfoTest, PushesMoveTheFrameAndSavesNameTheirCells) {
  BtTransferList list;
  TaStackTransfer(list, -2);
  EXPECT_EQ(Text(list), "[fsize += 2]");
  TaStackTransfer(list, 0);
  EXPECT_TRUE(list.IsEmpty());
  TaSaveTransfer records(-1);
  records.Push(list, TaReg::kL0 + 1);
  EXPECT_EQ(Text(list), "[?b7->[-2]:8, ?b6->[-3]:8, ?b5->[-4]:8, ?b4->[-5]:8, fsize += 4]");
  records.Push(list, TaReg::kY);
  EXPECT_EQ(Text(list), "[YH->[-7]:8, YL->[-6]:8, fsize += 2]");
  records.Pop(list, TaReg::kY);
  EXPECT_EQ(Text(list), "[[-7]:8->YH, [-6]:8->YL, fsize += -2]");
  records.Pop(list, TaReg::kL0 + 1);
  EXPECT_EQ(Text(list), "[[-5]:8->?b4, [-4]:8->?b5, [-3]:8->?b6, [-2]:8->?b7, fsize += -4]");
  EXPECT_EQ(records.Offset(), -1);
}

TEST_F(TaFunctionInfoTest, SettingsTakeTheirFlagsFromTheFunctionType) {
  PaType* plain = FunctionReturning(Int());
  const TaFunctionTraits near = TaFunctionTraits::OfType(*plain);
  EXPECT_FALSE(near.far || near.huge || near.interrupt || near.monitor || near.task);
  const TaFunctionTraits far = TaFunctionTraits::OfType(*plain->WithMemoryAttribute(2));
  EXPECT_TRUE(far.far);
  EXPECT_FALSE(far.huge);
  const TaFunctionTraits huge = TaFunctionTraits::OfType(*plain->WithMemoryAttribute(3));
  EXPECT_TRUE(huge.far && huge.huge);
  EXPECT_TRUE(TaFunctionTraits::OfType(*plain->WithMonitor()).monitor);
  EXPECT_TRUE(TaFunctionTraits::OfType(*plain->WithInterrupt()).interrupt);

  TaTargetSettings settings(nullptr, plain, {.ramfunc = true});
  EXPECT_TRUE(settings.IsCompiledForSpeed());
  EXPECT_EQ(settings.FrameMarkOffset(), 1u);
  settings.Stack().Push(TaTargetSettings::kBytes, 3);
  EXPECT_EQ(settings.FrameMarkOffset(), 4u);
  settings.Stack().Pop();
  EXPECT_FALSE(TaTargetSettings(nullptr, plain, {.goal = 1}).IsCompiledForSpeed());
}

// The options are parsed once per process, so one test sees them before and after.
TEST_F(TaFunctionInfoTest, FunctionInformationFollowsTheFunctionAndTheOptions) {
  const TaTargetSettings longResult(nullptr, FunctionReturning(Long()), {.level = 2, .goal = 0});
  const TEbkFunctionInfo info(longResult, EctValueNumberRef::FromConstant(0x17FF), nullptr, nullptr);
  EXPECT_EQ(info.Level(), 2);
  EXPECT_EQ(info.Goal(), 0);
  EXPECT_TRUE(info.TracksMemory());
  EXPECT_TRUE(info.CrossCallOn());
  const SmallBitSet& exit = info.ExitRegisters();
  EXPECT_FALSE(exit.Contains(TaReg::kA)) << "a call destroys A";
  EXPECT_TRUE(exit.Contains(TaReg::kB0 + 3)) << "?l0's bytes hold the result";
  EXPECT_FALSE(exit.Contains(TaReg::kB0 + 4));
  EXPECT_TRUE(exit.Contains(TaReg::kB0 + 8));
  EXPECT_TRUE(exit.Contains(TaReg::kSP));
  EXPECT_FALSE(exit.Contains(TaReg::kL0)) << "leaves only";
  EXPECT_EQ(exit.Count(), 29u - 20u + 4u);

  InstallMessageGroups();
  TaReadOptions({"kvcstm8", "--no_cross_call", "--ebk", "Ol,no_memory_tracker", "x.c"});

  TEbkFunctionInfo overridden(longResult, {}, nullptr, nullptr);
  EXPECT_FALSE(overridden.CrossCallOn());
  EXPECT_EQ(overridden.Level(), 1);
  EXPECT_EQ(overridden.Goal(), 1);
  EXPECT_FALSE(overridden.TracksMemory());
  overridden.AddExtraName("??call_low_level_init");
  overridden.AddExtraName("??call_low_level_init");
  EXPECT_EQ(overridden.ExtraNames().size(), 1u);
}

}  // namespace
