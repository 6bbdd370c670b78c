// The advanced breakpoint page in the family's sheet: what a new page shows, the labels
// and access list by type, a new breakpoint made from the page, an existing one edited in
// place, the refusal of a value that is no number, and the page's tab and help topic.
#include "driver/hardware/advanced/TdBpAdvancedPage.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/advanced/AdvancedFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Page = TdBpAdvancedPage;
using TdAdvancedBreakpoint::Descriptor;

// Most tests hand a lambda to Run. It plays the user while the sheet is open, so checks on the
// controls stand inside it, and checks on the made breakpoints, the target's log and the refreshes
// mostly follow once Run is back.
class AdvancedPageTest : public AdvancedTest {
protected:
  // A null descriptor asks for a new breakpoint, any other one is opened for editing. The answer
  // is the id of the button that ended the sheet, which the tests compare with IDOK or IDCANCEL.
  static INT_PTR Run(BfUserBreakpointDescr* descriptor, std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    return PageTest::Run(TdAdvancedBreakpoint::CurrentCategory(), descriptor, std::move(user));
  }
  // The cast result is dereferenced at once, so the id must name a combo box of the page.
  static CComboBox& List(CPropertyPage& page, int id) { return *dynamic_cast<CComboBox*>(page.GetDlgItem(id)); }
  static void Choose(CPropertyPage& page, int id, int index) { platform::mfc::ChooseComboEntry(List(page, id), index); }
};

struct LabelCase {
  int type;
  const char* first;
  const char* second;
  bool access;
};
// Each row flips the access list's visibility against the row before. Type 0 comes last because
// the page already starts on it: choosing it after type 8 shows that the first labels and the
// access list come back.
const LabelCase kLabelCases[] = {
    {1, "First address:", "Last address:", false},   {2, "First address:", "Last address:", true},
    {5, "First address:", "Second address:", false}, {7, "Fetch address:", "Data address:", true},
    {8, "Max stack address:", "Fetch address:", false}, {0, "Address:", "Data value:", true},
};

TEST_F(AdvancedPageTest, ANewPageShowsTheFirstTypeAndEachTypeLabelsItsValues) {
  Run(nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(page.m_psp.pszIcon, "IDI_ADVANCED");
    EXPECT_EQ(List(page, Page::kType).GetCount(), 10);
    EXPECT_EQ(List(page, Page::kType).GetCurSel(), 0);
    EXPECT_EQ(List(page, Page::kAccess).GetLBText(List(page, Page::kAccess).GetCurSel()), "Write");
    EXPECT_EQ(Text(page, Page::kFirst), "0");
    EXPECT_EQ(Text(page, Page::kSecond), "0");
    EXPECT_EQ(Text(page, Page::kFirstLabel), "Address:");
    EXPECT_EQ(Text(page, Page::kSecondLabel), "Data value:");
    for (const LabelCase& test : kLabelCases) {
      Choose(page, Page::kType, test.type);
      EXPECT_EQ(Text(page, Page::kFirstLabel), test.first) << test.type;
      EXPECT_EQ(Text(page, Page::kSecondLabel), test.second) << test.type;
      EXPECT_EQ(Shown(page, Page::kAccess), test.access) << test.type;
      EXPECT_EQ(Shown(page, Page::kAccessLabel), test.access) << test.type;
    }
    // Cancel ends the sheet, so the type changes above must leave no breakpoint behind.
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_THAT(Objects(), IsEmpty());
}

TEST_F(AdvancedPageTest, OkMakesTheBreakpointThePageShows) {
  // The refresh count runs on, so the test compares against its value before the sheet.
  const long refreshes = Refreshes();
  EXPECT_EQ(Run(nullptr,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                  // The type is chosen before the values. Type 2 reads them as first and last
                  // address, and access entry 1 gives the "[R ]" in the text below.
                  Choose(page, Page::kType, 2);
                  Choose(page, Page::kAccess, 1);
                  Type(page, Page::kFirst, "0x8000");
                  Type(page, Page::kSecond, "0x80ff");
                  sheet.PressButton(IDOK);
                }),
            IDOK);
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0]->GetText(false), "Data @ [R ] 0x8000 <= address <= 0x80ff");
  // The target is told the first address only, so a wrong last address would show in the text
  // above but not in this log.
  EXPECT_THAT(fake.log, ElementsAre("add 106@8000"));
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(AdvancedPageTest, AValueThatIsNoNumberIsRefusedAndThePageKeepsTheInput) {
  // Emptying the journal first makes sure that the message box found below comes from this run.
  platform::JournalTake();
  EXPECT_EQ(Run(nullptr,
                [](CPropertySheet& sheet, CPropertyPage& page) {
                  Type(page, Page::kFirst, "main");
                  sheet.PressButton(IDOK);
                  // The first press of OK was refused, so the controls still exist and can be
                  // read. Cancel then ends the sheet, which is why Run answers IDCANCEL.
                  EXPECT_EQ(Text(page, Page::kFirst), "main") << "the page stays";
                  sheet.PressButton(IDCANCEL);
                }),
            IDCANCEL);
  // The message describes the breakpoint as the page would have made it: untouched type 0 with
  // write access, "main" as typed, and the second value still at 0.
  EXPECT_THAT(platform::JournalTake(),
              Contains(HasSubstr("MessageBoxA [Invalid breakpoint] Cannot set breakpoint 'Data @ [ W] main, value 0'")));
  EXPECT_THAT(Objects(), IsEmpty());
}

TEST_F(AdvancedPageTest, AnExistingBreakpointIsEditedInPlaceAndAnUnchangedOneIsLeftAlone) {
  // The arguments are first value, second value, type and access, as the page's controls show
  // further down. Applying writes to the target's log, which is therefore cleared before the
  // edits.
  ASSERT_TRUE(Made("0x8000", "0x80ff", 2, 1).Apply());
  fake.log.clear();
  const long refreshes = Refreshes();
  Descriptor unchanged(*Objects()[0]);
  Run(&unchanged, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(List(page, Page::kType).GetCurSel(), 2);
    EXPECT_EQ(List(page, Page::kAccess).GetCurSel(), 1);
    EXPECT_EQ(Text(page, Page::kFirst), "0x8000");
    EXPECT_EQ(Text(page, Page::kSecond), "0x80ff");
    EXPECT_EQ(Text(page, Page::kFirstLabel), "First address:");
    sheet.PressButton(IDOK);
  });
  // OK on an untouched page leaves the modified mark unset, and with it neither the target nor the
  // refresh count moves.
  EXPECT_FALSE(unchanged.modified);
  EXPECT_EQ(Refreshes(), refreshes);
  EXPECT_THAT(fake.log, IsEmpty());

  Descriptor edited(*Objects()[0]);
  // Declared outside the lambda because the page keeps pointing to it until the sheet has ended.
  RecordingServer between;
  Run(&edited, [&between](CPropertySheet& sheet, CPropertyPage& page) {
    // The exchange puts the recorder in the place of the page's server and keeps the former server
    // as the recorder's inner one, so the page's notices pass through the recorder first.
    between.inner = std::exchange(dynamic_cast<BfDialogClient&>(page).server, &between);
    Type(page, Page::kSecond, "0x8100");
    Choose(page, Page::kAccess, 2);
    sheet.PressButton(IDOK);
  });
  ASSERT_FALSE(between.notices.empty());
  EXPECT_EQ(between.notices[0], std::make_pair(int32_t{BfDialogServer::kChangedDescriptor},
                                               static_cast<BfUserBreakpointDescr*>(&edited)));
  EXPECT_EQ(Objects()[0]->GetText(false), "Data @ [RW] 0x8000 <= address <= 0x8100");
  // For the target an edit is a removal followed by an addition, in this order, although the first
  // address is the same. For the user's list it is still one object and one refresh.
  EXPECT_THAT(fake.log, ElementsAre("remove 106@8000", "add 107@8000"));
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(AdvancedPageTest, HelpHasThePagesTopic) {
  Run(nullptr, [](CPropertySheet&, CPropertyPage& page) {
    // Whatever opening the sheet wrote to the journal is dropped, so the topic can only come from
    // the help message.
    platform::JournalTake();
    page.SendMessage(WM_HELP);
    EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("HelpTag_Dbg_Dlg_AdvancedBreak")));
  });
}

}  // namespace
