// The data breakpoint page in the family's sheet: the access of a new breakpoint from the
// radio buttons, an existing breakpoint's access loaded and changed, and the page's own
// controls, size capability and help topic. The settings it shares with the code page are
// that page's tests.
#include "driver/ui/breakpoints/DbuDataBreakpointPage.h"

#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/bpwindow/PageTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using DataPage = Dbu::DataBreakpointPage;

// Runs the data category's sheet with a scripted user, in the same way as the code page's tests.
// Run() opens the sheet for a new breakpoint or a given descriptor, the lambda acts as the user,
// and First() reads the result back from the kernel as a data descriptor. A table of the three
// accesses drives the tests of the radio buttons, so each button is tried both on a new page and
// on an existing breakpoint.
class DataPageTest : public PageTest {
protected:
  static INT_PTR Run(BfUserBreakpointDescr* descriptor, std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    return PageTest::Run(Dbu::DataBpCategory::Instance(), descriptor, std::move(user));
  }
  Dbu::DataBreakpointDescr First() {
    return Dbu::DataBreakpointDescr(dynamic_cast<Dbu::DataBreakpoint&>(*ListAllBreakpoints().at(0)));
  }
};

// Ties a radio button to the access value it stands for and to the text of a breakpoint on "x"
// with that access.
struct AccessCase {
  int button;
  int32_t access;
  const char* text;
};
// The values combine as bits: read is 1, write is 2, and read-write is 1 | 2 = 3. The order
// matters to the edit test below, which starts from write and so changes the access in every
// round.
const AccessCase kAccessCases[] = {
    {DataPage::kReadWrite, 3, "Data @ [RW] x"},
    {DataPage::kRead, 1, "Data @ [R ] x"},
    {DataPage::kWrite, 2, "Data @ [ W] x"},
};

TEST_F(DataPageTest, ANewBreakpointStartsReadWriteAndTakesTheChosenAccess) {
  for (const AccessCase& test : kAccessCases) {
    const long refreshes = Refreshes();
    EXPECT_EQ(Run(nullptr,
                  [&test](CPropertySheet& sheet, CPropertyPage& page) {
                    // Checked in each round, so a choice made on the previous page must not carry
                    // over to a new one.
                    EXPECT_TRUE(Checked(page, DataPage::kReadWrite)) << "a new page's access";
                    EXPECT_FALSE(Checked(page, DataPage::kRead) || Checked(page, DataPage::kWrite));
                    Type(page, DataPage::kLocation, "x");
                    Click(page, test.button);
                    sheet.PressButton(IDOK);
                  }),
              IDOK);
    ASSERT_EQ(ListAllBreakpoints().size(), 1u) << test.button;
    Dbu::DataBreakpointDescr made = First();
    EXPECT_EQ(made.access, test.access) << test.button;
    EXPECT_EQ(made.GetText(), test.text);
    EXPECT_EQ(Refreshes(), refreshes + 1);
    // Removed so that the next round again finds exactly one breakpoint and First() returns the
    // one just made.
    Dbu::DataBpCategory::Instance()->DeleteBreakpoint(ListAllBreakpoints().at(0));
  }
}

TEST_F(DataPageTest, AnExistingBreakpointsAccessIsLoadedAndAChangeOfItAloneTakesEffect) {
  // One breakpoint goes through all rounds. It starts with access 2, so the rounds change 2 to 3,
  // 3 to 1 and 1 to 2, and none of them clicks the button already checked.
  AddData("x");
  for (const AccessCase& test : kAccessCases) {
    Dbu::DataBreakpointDescr descriptor = First();
    descriptor.modified = false;
    const int32_t before = descriptor.access;
    Run(&descriptor, [&test, before](CPropertySheet& sheet, CPropertyPage& page) {
      EXPECT_EQ(Text(page, DataPage::kLocation), "x");
      // Looks at all three buttons, so it proves that the right one is checked and that the other
      // two are not.
      for (const AccessCase& shown : kAccessCases)
        EXPECT_EQ(Checked(page, shown.button), shown.access == before) << "access " << before;
      Click(page, test.button);
      sheet.PressButton(IDOK);
    });
    // The location was not touched, so the access alone must be enough to make OK apply the
    // descriptor.
    EXPECT_EQ(First().access, test.access);
  }
}

TEST_F(DataPageTest, AnUntouchedPageLeavesTheBreakpointUnmodified) {
  AddData("x");
  Dbu::DataBreakpointDescr descriptor = First();
  descriptor.modified = false;
  const long refreshes = Refreshes();
  Run(&descriptor, [](CPropertySheet& sheet, CPropertyPage&) { sheet.PressButton(IDOK); });
  EXPECT_FALSE(descriptor.modified);
  // The write access the breakpoint was added with. Had the page fallen back to the read-write of
  // a new page, this would be 3.
  EXPECT_EQ(descriptor.access, 2);
  EXPECT_EQ(Refreshes(), refreshes);
}

TEST_F(DataPageTest, TheSizeControlsFollowTheDataCategoryAndHelpHasThePagesTopic) {
  Run(nullptr, [](CPropertySheet&, CPropertyPage& page) {
    for (int id : {DataPage::kSizeGroup, DataPage::kAutoSize, DataPage::kManualSize, DataPage::kSize})
      EXPECT_FALSE(Shown(page, id)) << id;
    EXPECT_TRUE(Shown(page, DataPage::kAction));
    platform::JournalTake();
    page.SendMessage(WM_HELP);
    EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("DBU_PAGE_DATA_BREAKPOINT")));
  });

  DestroyDbuCategory(2);
  // Replaces the data category by one that supports sizes. This is done between two sheets, so
  // that no open page refers to the old category.
  CreateDbuCategory(2, 1, 0);
  Run(nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_TRUE(Shown(page, DataPage::kSizeGroup));
    Type(page, DataPage::kLocation, "x");
    // Manual mode has to be chosen before the size is typed, since an automatic size ignores the
    // edit.
    Click(page, DataPage::kManualSize);
    Type(page, DataPage::kSize, "2");
    Type(page, DataPage::kAction, "1");
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(First().size, 2u);
  EXPECT_EQ(First().action.GetExpression(), "1");
}

}  // namespace
