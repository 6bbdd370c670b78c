// The code breakpoint page in the family's sheet, with the user typing and clicking on it:
// a new breakpoint from what was typed, an edit that takes effect and one that changes
// nothing, a cleared breakpoint given up, the refusals that keep the sheet open, the size
// modes and the controls a kernel without tasks or a category without sizes hides.
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"

#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/bpwindow/PageTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using Page = Dbu::CodeBreakpointPage;

// Runs the code category's sheet with a scripted user. Run() takes null for a new breakpoint or a
// descriptor to edit, the lambda types and clicks while the modal sheet is open, and the test then
// looks at the outcome. First() reads the breakpoint back from the kernel, Refreshes() counts how
// often the host was told of a change, and the descriptor's own flags show what the page did to
// it. Tests that watch the page's notices put a RecordingServer between the page and its sheet
// from inside the lambda.
class CodePageTest : public PageTest {
protected:
  static INT_PTR Run(BfUserBreakpointDescr* descriptor, std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    return PageTest::Run(Dbu::CodeBpCategory::Instance(), descriptor, std::move(user));
  }
  // Applies a descriptor directly, so the tests that clear a page do not depend on the page having
  // made the breakpoint. The kind 0 given with the condition is the one that the "changed" button
  // turns into 1.
  void AddWithConditionAndAction() {
    Dbu::CodeBreakpointDescr code;
    code.location = "main";
    code.condition.SetExpression("calls >= 2", 0);
    code.action.SetExpression("calls = 0");
    ASSERT_TRUE(code.Apply());
  }
  // Builds a fresh descriptor from the kernel's first breakpoint at each call, so it shows what
  // was applied and not what a test's own descriptor holds. With no breakpoint at() throws.
  Dbu::CodeBreakpointDescr First() {
    return Dbu::CodeBreakpointDescr(dynamic_cast<Dbu::CodeBreakpoint&>(*ListAllBreakpoints().at(0)));
  }
};

TEST_F(CodePageTest, ANewBreakpointIsMadeFromWhatWasTyped) {
  // Taken before the sheet runs, so that the final check sees just the refreshes this sheet
  // caused: one for the new breakpoint, however many fields were filled in.
  const long refreshes = Refreshes();
  EXPECT_EQ(Run(nullptr,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                  EXPECT_EQ(Text(page, Page::kSkipCount), "0");
                  Type(page, Page::kLocation, "main");
                  Type(page, Page::kCondition, "1");
                  // Chooses "changed" instead of "is true", which is read back below as kind 1.
                  Click(page, Page::kConditionChanged);
                  Type(page, Page::kSkipCount, "2");
                  sheet.PressButton(IDOK);
                }),
            IDOK);
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  const Dbu::CodeBreakpointDescr made = First();
  EXPECT_EQ(made.location, "main");
  EXPECT_EQ(made.condition.GetExpression(), "1");
  EXPECT_EQ(made.condition.GetKind(), 1);
  EXPECT_EQ(made.condition.GetSkipCount(), 2u);
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(CodePageTest, AnEditedConditionTakesEffectAndAnUntouchedPageChangesNothing) {
  AddCode("main");
  Dbu::CodeBreakpointDescr descriptor = First();
  // Cleared by hand, so that a flag found set after the sheet can come from nothing but the page.
  descriptor.modified = false;
  const long refreshes = Refreshes();
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(Text(page, Page::kLocation), "main") << "loaded from the breakpoint";
    sheet.PressButton(IDOK);
  });
  EXPECT_FALSE(descriptor.modified) << "loading the controls is no change";
  EXPECT_EQ(Refreshes(), refreshes);

  // The same descriptor is edited again after the untouched run. Two fields change, but they are
  // applied together and the host hears of it once.
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, Page::kCondition, "0");
    Type(page, Page::kAction, "1");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(First().condition.GetExpression(), "0");
  EXPECT_EQ(First().action.GetExpression(), "1");
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(CodePageTest, ABreakpointWhoseLocationActionAndConditionAreClearedIsGivenUp) {
  AddWithConditionAndAction();
  Dbu::CodeBreakpointDescr descriptor = First();
  // Declared outside the lambda because the page keeps a pointer to it until the sheet is gone.
  RecordingServer between;
  std::string loaded;
  Run(&descriptor, [&](CPropertySheet& sheet, CPropertyPage& page) {
    // Collected before anything is typed, to show that the page was filled from the existing
    // breakpoint.
    loaded = Text(page, Page::kLocation) + "|" + Text(page, Page::kCondition) + "|" + Text(page, Page::kAction);
    // The exchange puts the recorder in the sheet's place as the page's server and keeps the sheet
    // as the recorder's inner one, so the notices can be looked at on their way.
    between.inner = std::exchange(dynamic_cast<BfDialogClient&>(page).server, &between);
    for (int id : {Page::kLocation, Page::kCondition, Page::kAction})
      Type(page, id, "");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(loaded, "main|calls >= 2|calls = 0");
  // One notice for three emptied fields: giving up is decided for the page as a whole and not at
  // each edit.
  EXPECT_THAT(between.notices, ElementsAre(Pair(BfDialogServer::kRemovedDescriptor, &descriptor)));
  EXPECT_TRUE(descriptor.deleteRequested);
  // This breakpoint exists in the kernel, so giving it up is a change the sheet has to apply.
  // Compare the new breakpoint further down, whose flag stays false.
  EXPECT_TRUE(descriptor.modified);
  EXPECT_TRUE(ListAllBreakpoints().empty());
}

// An action alone does not make the page empty: without a location it cannot be set.
TEST_F(CodePageTest, ALocationClearedWhileTheActionStaysIsRefused) {
  AddWithConditionAndAction();
  Dbu::CodeBreakpointDescr descriptor = First();
  RecordingServer between;
  platform::JournalTake();
  EXPECT_EQ(Run(&descriptor,
                [&](CPropertySheet& sheet, CPropertyPage& page) {
                  between.inner = std::exchange(dynamic_cast<BfDialogClient&>(page).server, &between);
                  // Location and condition are emptied but the action is left, which is the one
                  // difference from the test above.
                  Type(page, Page::kLocation, "");
                  Type(page, Page::kCondition, "");
                  sheet.PressButton(IDOK);
                  EXPECT_EQ(Text(page, Page::kAction), "calls = 0") << "the input stays";
                  // The refused OK left the sheet open, so the script has to cancel it. IDCANCEL
                  // as the result of Run() proves that OK did not close it.
                  sheet.PressButton(IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("[Invalid Breakpoint] Cannot set breakpoint")));
  // The page must not report the breakpoint as removed when it refuses the input, or the sheet
  // would delete what the user meant to keep.
  EXPECT_TRUE(between.notices.empty());
  EXPECT_FALSE(descriptor.deleteRequested);
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(First().location, "main");
  EXPECT_EQ(First().action.GetExpression(), "calls = 0");
}

// A sheet may be given a breakpoint that does not exist yet: given up, there is nothing to
// apply and no change to tell the host of.
TEST_F(CodePageTest, ANewBreakpointGivenUpIsNotAppliedAndTellsTheHostNothing) {
  // Filled in but not applied: the kernel has no breakpoint for it, and the page still loads the
  // location from it.
  Dbu::CodeBreakpointDescr descriptor;
  descriptor.location = "main";
  const long refreshes = Refreshes();
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(Text(page, Page::kLocation), "main");
    Type(page, Page::kLocation, "");
    sheet.PressButton(IDOK);
  });
  EXPECT_TRUE(descriptor.deleteRequested);
  // With nothing in the kernel to delete, deleteRequested alone is set and no refresh follows.
  EXPECT_FALSE(descriptor.modified);
  EXPECT_TRUE(ListAllBreakpoints().empty());
  EXPECT_EQ(Refreshes(), refreshes);
}

TEST_F(CodePageTest, APageThatForgotItsCopyCommitsNothingOnLeaving) {
  AddCode("main");
  Dbu::CodeBreakpointDescr descriptor = First();
  descriptor.modified = false;
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, Page::kCondition, "1");
    // Typed first and detached afterwards, so there is a pending change that leaving the page
    // would otherwise commit.
    dynamic_cast<BfDialogClient&>(page).DetachDescriptor();
    EXPECT_EQ(dynamic_cast<BfDialogClient&>(page).GetDescriptor(), nullptr);
    sheet.PressButton(IDOK);
  });
  EXPECT_FALSE(descriptor.modified);
  EXPECT_EQ(First().condition.GetExpression(), "");
  EXPECT_EQ(ListAllBreakpoints().size(), 1u);
}

TEST_F(CodePageTest, AClearedNewPageHandsNothingOver) {
  const long refreshes = Refreshes();
  // IDOK shows that the emptied page is accepted as having nothing to say, and is not refused for
  // its missing location.
  EXPECT_EQ(Run(nullptr,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                  Type(page, Page::kLocation, "main");
                  Type(page, Page::kLocation, "");
                  sheet.PressButton(IDOK);
                }),
            IDOK);
  EXPECT_TRUE(ListAllBreakpoints().empty());
  EXPECT_EQ(Refreshes(), refreshes);
}

TEST_F(CodePageTest, InputThatCannotBeSetKeepsTheSheetOpenWithTheInputIntact) {
  // One set of input and a part of the message box line it must lead to.
  struct Case {
    std::string location;
    std::string condition;
    std::string skipCount;
    std::string box;
  };
  // The first case differs from an empty page by its condition, which makes the missing location
  // an error; the two spaces after "@" are where the location would stand. The last two have a
  // valid location, so the skip count alone is refused, once for a letter and once for an empty
  // field.
  const Case cases[] = {
      {"", "1", "0", "MessageBoxA [Invalid Breakpoint] Cannot set breakpoint: Code @  when \"1\" is true (0x40)"},
      {"no_such_place", "", "0", "MessageBoxA [Invalid Breakpoint] Cannot set breakpoint: Code @ no_such_place (0x40)"},
      {"main", "", "x", "Please enter a positive integer. (0x30)"},
      {"main", "", "", "Please enter a positive integer. (0x30)"},
  };
  for (const Case& test : cases) {
    platform::JournalTake();
    std::string kept;
    EXPECT_EQ(Run(nullptr,
                  [&test, &kept](CPropertySheet& sheet, CPropertyPage& page) {
                    Type(page, Page::kLocation, test.location);
                    Type(page, Page::kCondition, test.condition);
                    Type(page, Page::kSkipCount, test.skipCount);
                    sheet.PressButton(IDOK);
                    // Read after the refused OK and before the cancel, the one moment that shows
                    // whether the refusal wiped the controls.
                    kept = Text(page, Page::kLocation) + "|" + Text(page, Page::kCondition);
                    sheet.PressButton(IDCANCEL);
                  }),
              IDCANCEL)
        << test.location << " stays open";
    EXPECT_EQ(kept, test.location + "|" + test.condition);
    const std::vector<std::string> journal = platform::JournalTake();
    EXPECT_THAT(journal, Contains(HasSubstr(test.box))) << test.location;
    if (test.box.starts_with("MessageBoxA [Invalid")) {
      // 4294967295 is 0xFFFFFFFF, the value MessageBeep takes for the plain beep. It is expected
      // for the two location errors and not asked of the skip count's box.
      EXPECT_THAT(journal, Contains("MessageBeep 4294967295")) << "the standard beep first";
    }
    EXPECT_TRUE(ListAllBreakpoints().empty());
  }
}

TEST_F(CodePageTest, AnAutomaticSizeStaysZeroWhateverTheSizeEditShows) {
  // The category is replaced by one that supports sizes before a breakpoint is added, so that the
  // breakpoint belongs to the new one.
  DestroyDbuCategory(0);
  CreateDbuCategory(0, 1, 0);
  AddCode("main");
  Dbu::CodeBreakpointDescr descriptor = First();
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_TRUE(Shown(page, Page::kSizeGroup));
    EXPECT_FALSE(page.GetDlgItem(Page::kSize)->IsWindowEnabled()) << "automatic";
    // The text goes into a disabled edit. The automatic mode decides, so the 4 is ignored and the
    // size stays 0.
    Type(page, Page::kSize, "4");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(First().size, 0u);

  // Read again from the kernel, so that the second sheet starts from what the first one left
  // behind.
  descriptor = First();
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    // Manual mode enables the edit, and now the typed 2 counts.
    Click(page, Page::kManualSize);
    EXPECT_TRUE(page.GetDlgItem(Page::kSize)->IsWindowEnabled());
    Type(page, Page::kSize, "2");
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(First().size, 2u);
}

TEST_F(CodePageTest, WithoutTasksOrSizesTheirControlsAreHiddenAndHelpHasThePagesTopic) {
  Run(nullptr, [](CPropertySheet&, CPropertyPage& page) {
    for (int id : {Page::kTask, Page::kSizeGroup, Page::kAutoSize, Page::kManualSize, Page::kSize})
      EXPECT_FALSE(Shown(page, id)) << id;
    EXPECT_TRUE(Shown(page, Page::kCondition));
    // Drops what opening the sheet logged, so that the help topic found comes from the WM_HELP
    // just sent.
    platform::JournalTake();
    page.SendMessage(WM_HELP);
    EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("DBU_PAGE_CODE_BREAKPOINT")));
  });
}

}  // namespace
