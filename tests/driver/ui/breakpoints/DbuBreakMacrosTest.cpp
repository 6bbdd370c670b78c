// The hardware family's set-break macros on the test program: exact keywords and counts,
// the read/write words, discarding what cannot be set, the simple code fallback with its
// warning, and no macro breakpoint left after a save.
#include "driver/ui/breakpoints/DbpBreakMacros.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakMacros.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"
#include "tests/driver/ui/breakpoints/MacroCall.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Calls the set-break macros through CallMacro and reads the outcome in three places: the returned
// status and id, the kernel's breakpoint list, and the fake target's log of placed breaks. SetUp
// puts the fake behind the low-level registry; each test then makes only the categories it needs
// and starts the session with event 7. TearDown clears the macro breakpoints, then the categories,
// and takes the fake away after both.
class DbuBreakMacrosTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    LowLevelBreakRegistry().SetTarget(&fake);
  }
  void TearDown() override {
    // The registry of macro ids outlives the kernel's numbering.
    Dbp::ClearAllMacroBreakpoints();
    DestroyAllDbuCategories();
    kernel.Notify(12);
    // The fake is a member of this fixture, so the registry has to let go of it before the fixture
    // ends.
    LowLevelBreakRegistry().SetTarget(nullptr);
    FrameworkTest::TearDown();
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> texts;
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      texts.push_back(breakpoint->GetText(false));
    return texts;
  }

  BreakTargetFake fake;
};

TEST_F(DbuBreakMacrosTest, ArgumentsAreCheckedBeforeAnythingIsSet) {
  CreateDbuCategory(0, 0, 0);
  CreateDbuCategory(2, 0, 1);
  kernel.Notify(7);
  struct Case {
    DkMacroFunction macro;
    std::vector<MacroArgument> arguments;
    int16_t status;
    bool set;
  };
  // Two kinds of refusal: a value outside a macro's accepted words or numbers (size -1, "true" or
  // "rw" in lower case, id 0) gives status -1, while a well-formed call whose location, condition
  // or action cannot be parsed gives status 0 and sets nothing.
  const Case cases[] = {
      {DbuSetCodeBreakMacro, {"bump", int64_t{-1}, "", "TRUE", ""}, -1, false},
      {DbuSetCodeBreakMacro, {"bump", int64_t{0}, "", "true", ""}, -1, false},
      {DbuSetCodeBreakMacro, {"bump", int64_t{0}, "x ==", "TRUE", ""}, 0, false},
      {DbuSetCodeBreakMacro, {"bump", int64_t{0}, "", "TRUE", "x ="}, 0, false},
      {DbuSetCodeBreakMacro, {"(((", int64_t{0}, "", "TRUE", ""}, 0, false},
      {DbuSetCodeBreakMacro, {"bump", int64_t{0}, "x == 1", "CHANGED", ""}, 0, true},
      {DbuSetDataBreakMacro, {"x", int64_t{0}, "", "TRUE", "rw", ""}, -1, false},
      {DbuSetDataBreakMacro, {"x", int64_t{0}, "", "TRUE", "WR", ""}, 0, true},
      {Dbp::ClearBreakMacro, {int64_t{0}}, -1, false},
  };
  for (const Case& c : cases) {
    // Counted anew for each case, because the two accepted breakpoints stay in the list for the
    // later ones.
    const size_t before = ListAllBreakpoints().size();
    int64_t id = -1;
    EXPECT_EQ(CallMacro(c.macro, c.arguments, id), c.status);
    EXPECT_EQ(ListAllBreakpoints().size(), before + (c.set ? 1 : 0));
    // The id starts at -1, so a 0 here was written by the macro and means "no breakpoint".
    if (c.status == 0 && !c.set) {
      EXPECT_EQ(id, 0);
    }
  }
  EXPECT_THAT(Listed(), testing::ElementsAre("Code @ bump when \"x == 1\" changes", "Data @ [RW] x"));
  // One add for the code break and one for x, whose category was made with combined read/write. A
  // break placed and then removed would have lengthened the log too.
  EXPECT_EQ(fake.log.size(), 2u) << "nothing discarded stays placed";
}

TEST_F(DbuBreakMacrosTest, WithoutACodeCategoryASimpleCodeBreakpointIsSetWithAWarning) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
  CreateDbuCategory(1, 0, 0);
  kernel.Notify(7);
  int64_t id = -1;
  EXPECT_EQ(CallMacro(DbuSetCodeBreakMacro, {"bump", int64_t{2}, "x == 1", "TRUE", ""}, id), 0);
  EXPECT_GT(id, 0);
  EXPECT_THAT(Listed(), testing::ElementsAre("Simple Code @ bump"));
  EXPECT_THAT(log, testing::Contains(HasSubstr("contains a condition and/or an action")));
  EXPECT_THAT(platform::JournalTake(), testing::Contains(HasSubstr("don't ask again: DBU_WARN_SIMPLE_CODE_MACRO")))
      << "the user may choose not to be asked again";
}

TEST_F(DbuBreakMacrosTest, ASaveClearsTheMacroBreakpointsFirst) {
  IfPersistentStorage::SetAvailable(true);
  CreateDbuCategory(0, 0, 0);
  kernel.Notify(7);
  int64_t id = -1;
  ASSERT_EQ(CallMacro(DbuSetCodeBreakMacro, {"bump", int64_t{0}, "", "TRUE", ""}, id), 0);
  // Made through the category and not by a macro, so the save keeps it and writes it as the single
  // record.
  Dbu::CodeBpCategory::Instance()->CreateBreakpoint(MakeUle("main", false, 1), kBreakCode);
  ASSERT_TRUE(DbuBreakpointsSave());
  EXPECT_THAT(Listed(), testing::ElementsAre("Code @ main"));
  int64_t count = 0;
  IfPersistentStorage::Open("Debug")->ReadNumber("Breakpoints", "Count", count);
  EXPECT_EQ(count, 1);
}

}  // namespace
