// Conditional assembly, CASEON/CASEOFF and RADIX in a whole source: which branch is
// assembled, the reports of unbalanced conditionals, and names and numbers read after a
// control. Texts open with a comment line: their first word is read as an operation.
#include "compiler_core/assembler/AdControls.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;

class AdControlsTest : public AsLineAssembler {
protected:
  AdControlsTest() : AsLineAssembler(false, true) {}
};

TEST_F(AdControlsTest, OnlyTheFirstBranchWhoseTestHoldsIsAssembled) {
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {" IF 0\n DC8 1\n ELSEIF 1\n DC8 2\n ELSE\n DC8 3\n ENDIF\n DC8 4", "02 04"},
      {" IF 1\n DC8 1\n ELSEIF 1\n DC8 2\n ELSE\n DC8 3\n ENDIF", "01"},
      {" IF 0\n DC8 1\n ELSE\n DC8 3\n ENDIF", "03"},
      // A branch inside one that is not assembled stays off, whatever its test.
      {" IF 0\n IF 1\n DC8 1\n ELSE\n DC8 2\n ENDIF\n DC8 3\n ELSE\n DC8 4\n ENDIF", "04"},
      {" IF 2-1\n IF 0\n DC8 1\n ENDIF\n DC8 2\n ENDIF", "02"},
      // Skipped lines are not read: what they hold is never reported.
      {" IF 0\n LDX A, B\n DC8 nosuch\n ENDIF\n NOP", "9D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bytes(c.text), c.bytes) << c.text;
    EXPECT_TRUE(Core().Conditionals().Empty()) << c.text;
  }
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AdControlsTest, UnbalancedConditionalsAreReportedAndTheirLinesStillListed) {
  const struct {
    const char* text;
    const char* bytes;
    Messages reports;
  } cases[] = {
      // A second ELSE assembles nothing further until its ENDIF.
      {" IF 1\n DC8 1\n ELSE\n DC8 2\n ELSE\n DC8 3\n ENDIF\n DC8 4", "01 04", {"As017 ELSE without IF"}},
      {" ENDIF\n DC8 1", "01", {"As018 ENDIF without IF"}},
      {" ELSEIF 1\n DC8 1", "01", {"As017 ELSE without IF"}},
      // A stray ELSE leaves the rest off until an ENDIF.
      {" ELSE\n DC8 1\n ENDIF\n DC8 2", "02", {"As017 ELSE without IF"}},
      // A test that is not known where it stands counts as false.
      {" IF later\n DC8 1\n ELSE\n DC8 2\n ENDIF\nlater: NOP", "02 9D", {"As014 Expression can not be forward"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bytes(c.text), c.bytes) << c.text;
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
    EXPECT_TRUE(Core().Conditionals().Empty()) << c.text;
  }
  // The ELSE of an assembled branch turns assembly off; its ENDIF turns it on again.
  Assemble(" IF 1\n ELSE\n ENDIF");
  std::vector<int32_t> modes;
  for (AcAsmListItem* item : Core().AsmList().Items())
    if (auto* conditional = dynamic_cast<AdConditional*>(item)) modes.push_back(conditional->ListMode());
  EXPECT_EQ(modes, (std::vector<int32_t>{0, 2, 0}));
}

TEST_F(AdControlsTest, RadixAndCaseApplyToWhatIsReadAfterThem) {
  // RADIX reads its own operand in the radix in force: "10" after RADIX 16 is sixteen.
  EXPECT_EQ(Bytes(" DC8 10\n RADIX 16\n DC8 10, 20\n RADIX 10\n DC8 10\n RADIX 5+5\n DC8 10"), "0A 10 20 10 0A");
  EXPECT_EQ(Bytes(" RADIX later\n DC8 10\nlater: NOP"), "0A 9D");
  EXPECT_EQ(recorder.Take(), Messages{"As014 Expression can not be forward"});
  EXPECT_EQ(Bytes("; names\n CASEOFF\nabc: DC8 1\n DC8 ABC-Abc\n CASEON\nXy: DC8 2\nxy: DC8 3"), "01 00 02 03");
  EXPECT_EQ(recorder.Take(), Messages{});
}

}  // namespace
