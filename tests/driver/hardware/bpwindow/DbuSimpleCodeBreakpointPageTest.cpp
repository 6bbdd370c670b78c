// The simple code breakpoint page in the family's sheet: a new breakpoint from its
// location, an existing one moved with its size kept or given up when its location is
// cleared, the refusal of a location that cannot be set, and no help topic.
#include "driver/ui/breakpoints/DbuSimpleCodeBreakpointPage.h"

#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/bpwindow/PageTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using SimplePage = Dbu::SimpleCodeBreakpointPage;

// Runs the simple code breakpoint page in its sheet and then checks the breakpoint list it leaves
// behind. Each test calls Run with a null descriptor for a new breakpoint, or with a descriptor
// read through First for an existing one; the callback types and presses buttons while the sheet
// is up. Run returns once the sheet has closed, so the list and the refresh count are read
// afterwards.
class SimpleCodePageTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    CreateDbuCategory(1, 0, 0);
  }
  static INT_PTR Run(BfUserBreakpointDescr* descriptor, std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    return PageTest::Run(Dbu::SimpleCodeBpCategory::Instance(), descriptor, std::move(user));
  }
  Dbu::SimpleCodeBreakpointDescr First() {
    // An empty list makes at(0) throw, and a breakpoint of another kind makes the reference cast
    // throw, so a wrong list fails the test here.
    return Dbu::SimpleCodeBreakpointDescr(dynamic_cast<Dbu::SimpleCodeBreakpoint&>(*ListAllBreakpoints().at(0)));
  }
};

TEST_F(SimpleCodePageTest, ANewBreakpointFromItsLocationAndAMoveKeepsTheSize) {
  // Refreshes counts over the kernel's whole request record, so the test compares with a count
  // taken before the sheet opens.
  const long refreshes = Refreshes();
  EXPECT_EQ(Run(nullptr,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                  Type(page, SimplePage::kLocation, "main");
                  sheet.PressButton(IDOK);
                }),
            IDOK);
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(First().location, "main");
  EXPECT_EQ(Refreshes(), refreshes + 1);

  // The page has no field for the size, so it is set through a descriptor applied directly.
  Dbu::SimpleCodeBreakpointDescr sized = First();
  sized.size = 2;
  sized.modified = true;
  ASSERT_TRUE(sized.Apply());
  // Read again from the list, so the sheet starts from the size the breakpoint really holds.
  Dbu::SimpleCodeBreakpointDescr descriptor = First();
  ASSERT_EQ(descriptor.size, 2u);
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(Text(page, SimplePage::kLocation), "main");
    Type(page, SimplePage::kLocation, "bump");
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(First().location, "bump");
  EXPECT_EQ(First().size, 2u) << "the size the page does not show goes back unchanged";
}

TEST_F(SimpleCodePageTest, AClearedLocationGivesAnExistingBreakpointUpAndANewOneIsNotMade) {
  Run(nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    // Typing and then clearing leaves a page that was edited but is empty, which is not the same
    // as one never touched.
    Type(page, SimplePage::kLocation, "main");
    Type(page, SimplePage::kLocation, "");
    sheet.PressButton(IDOK);
  });
  EXPECT_TRUE(ListAllBreakpoints().empty());

  Run(nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, SimplePage::kLocation, "main");
    sheet.PressButton(IDOK);
  });
  Dbu::SimpleCodeBreakpointDescr descriptor = First();
  // Cleared first, so that the flag found set below can only come from this run of the sheet.
  descriptor.modified = false;
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, SimplePage::kLocation, "");
    sheet.PressButton(IDOK);
  });
  EXPECT_TRUE(descriptor.deleteRequested);
  EXPECT_TRUE(descriptor.modified);
  EXPECT_TRUE(ListAllBreakpoints().empty());
}

TEST_F(SimpleCodePageTest, ALocationThatCannotBeSetIsRefusedAndThePageHasNoHelp) {
  // Empties the journal, so the lines checked at the end come from this sheet alone.
  platform::JournalTake();
  EXPECT_EQ(Run(nullptr,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                  page.SendMessage(WM_HELP);
                  Type(page, SimplePage::kLocation, "no_such_place");
                  sheet.PressButton(IDOK);
                  // The refused OK must leave the sheet open with the text intact; only the Cancel
                  // that follows ends it, hence the IDCANCEL result.
                  EXPECT_EQ(Text(page, SimplePage::kLocation), "no_such_place");
                  sheet.PressButton(IDCANCEL);
                }),
            IDCANCEL);
  const std::vector<std::string> journal = platform::JournalTake();
  EXPECT_THAT(journal, Contains(HasSubstr("Cannot set breakpoint: ")));
  // 4294967295 is -1 as an unsigned 32-bit value, which asks MessageBeep for the simple beep.
  EXPECT_THAT(journal, Contains("MessageBeep 4294967295"));
  EXPECT_THAT(journal, Not(Contains(HasSubstr("ContextHelpLookup"))));
  EXPECT_TRUE(ListAllBreakpoints().empty());
}

}  // namespace
