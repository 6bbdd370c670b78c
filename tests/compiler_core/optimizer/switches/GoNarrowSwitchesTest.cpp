// Switch-selector narrowing over functions of the IR text form: which switches a byte can
// select for, what the test in front of them compares, and the targets that advise nothing.
#include "compiler_core/optimizer/switches/GoNarrowSwitches.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// v1 an unsigned int selector, v2 an unsigned char one.
class NarrowSwitches : public DataFlowFixture {
protected:
  NarrowSwitches() {
    GoVarTab& table = Shared().VarTab();
    const char* const types[] = {"uint", "uchar"};
    for (const char* type : types)
      if (table.ByCreation().size() < 2) table.NewTemporary(Universe().TypeNamed(type));
    // Shift counts are bytes, as on the STM8.
    PaSetShiftCountType(Universe().TypeNamed("uchar"));
  }
  ~NarrowSwitches() override {
    PaSetShiftCountType(savedShiftCount_);
    Shared().AdoptDataFlow(nullptr);
  }

  // A switch on the selector with the cases, each case and the default returning a constant.
  static std::string Switch(const std::string& selector, const std::string& cases) {
    return ir_text::kEnter + "switch L9 " + selector + cases + "\nlabel L1\n" + ir_text::Return(ir_text::Const(1)) +
           ir_text::kLeave + "label L2\n" + ir_text::Return(ir_text::Const(2)) + ir_text::kLeave + "label L9\n" +
           ir_text::Return(ir_text::Const(9)) + ir_text::kLeave;
  }
  std::string Narrowed(const std::string& text, bool* changed) {
    Compute(text);
    *changed = GoNarrowSwitchSelectors(Shared(), Universe().TypeNamed("uchar"));
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }

  PaType* const savedShiftCount_ = PaShiftCountType();
  const ScopedTargetControl target_{new GoTargetControl, &Shared()};
};

const std::string kWord = "(load uint var=v1 off=0 (varaddr uint* v1))";
const std::string kByte = "(load uchar var=v2 off=0 (varaddr uchar* v2))";

TEST_F(NarrowSwitches, OnlyCasesAByteTellsApartAreNarrowed) {
  struct Row {
    const char* what;
    std::string selector;
    const char* cases;
    bool narrowed;
    const char* after;  // the narrowed switch's case values
  };
  const Row rows[] = {
      {"small cases", kWord, " case 0 L1 case 200 L2", true, "0 200"},
      {"negatives only", kWord, " case 65533 L1 case 100 L2", true, "100 253"},
      {"a negative beside a high byte", kWord, " case 65533 L1 case 200 L2", false, nullptr},
      {"a case above a byte", kWord, " case 1 L1 case 300 L2", false, nullptr},
      {"no cases", kWord, "", true, ""},
      {"a byte selector", kByte, " case 1 L1 case 2 L2", false, nullptr},
  };
  for (const Row& row : rows) {
    bool changed = false;
    const std::string before = Switch(row.selector, row.cases);
    const std::string after = Narrowed(before, &changed);
    EXPECT_EQ(changed, row.narrowed) << row.what;
    if (!row.narrowed) {
      EXPECT_EQ(after.find("jumpt"), std::string::npos) << row.what << "\n" << after;
      continue;
    }
    // The test sends what lies outside a byte where the switch's default goes.
    std::smatch test;
    ASSERT_TRUE(std::regex_search(after, test, std::regex("jumpt (L[0-9]+) \\(ne uchar"))) << row.what << "\n" << after;
    const size_t narrowed = after.find("switch " + test[1].str() + " (conv uchar flag=1 " + row.selector + ")");
    ASSERT_NE(narrowed, std::string::npos) << row.what << "\n" << after;
    std::string values;
    const std::string line = after.substr(narrowed, after.find('\n', narrowed) - narrowed);
    const std::regex caseValue("case ([0-9]+)");
    for (std::sregex_iterator at(line.begin(), line.end(), caseValue), end; at != end; ++at)
      values += (values.empty() ? "" : " ") + (*at)[1].str();
    EXPECT_EQ(values, row.after) << row.what;
  }
}

TEST_F(NarrowSwitches, ATargetWithoutAdviceChangesNothing) {
  Compute(Switch(kWord, " case 0 L1 case 200 L2"));
  const std::string before = GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  EXPECT_FALSE(GoNarrowSwitches(Shared()));
  EXPECT_EQ(GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())), before);
}

}  // namespace
