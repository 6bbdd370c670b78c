// The simulator family's edit sheet over a page source that edits through the kind's page
// factory: the code and data pages loading and storing a location through the location
// expression (the data log page too), the location-only, immediate and log pages copying
// it, what they hide, the label of the location row, and the sheet's OK, Cancel, tab and
// placement.
#include "driver/framework/DkUle.h"
#include "driver/ui/breakpoints/DbpEditProxy.h"
#include "driver/ui/breakpoints/DbpLocEtcPages.h"
#include "driver/ui/breakpoints/DbpTextLocationPages.h"
#include "driver/ui/breakpoints/DbuUserBreakpointDialog.h"
#include "platform/mfc/CPropertySheet.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;

namespace {

// Ids differ between pages: the code and data pages have separate location and size fields, while
// Auto, Manual and Task are looked up by the same id on each. The data log and location-only tests
// use literal ids for their own fields.
constexpr int kLocation = 11520;
constexpr int kDataLocation = 11521;
constexpr int kAuto = 11590;
constexpr int kManual = 11591;
constexpr int kSize = 11557;
constexpr int kDataSize = 11536;
constexpr int kCondition = 11528;
constexpr int kSkipCount = 11529;
constexpr int kTask = 11530;
constexpr int kWrite = 11527;
constexpr int kImmAction = 11532;
constexpr int kConditionChanged = 11553;
constexpr int kMessage = 11615;
constexpr int kMessageStyle = 11616;

// The page source of one edit, with the sheet's state at each call.
template <class Descriptor>
class RecordingSource final : public Dbp::PageProxyBase {
public:
  // The page is given the address of this source's descriptor, the same one Apply stores into, so
  // a test reads the result there once the sheet is done.
  CPropertyPage* CreatePage() override { return factory.CreatePage(&descriptor); }
  // The page is stored before the answer is given, so the descriptor changes even when `accept` is
  // false. A refusal is therefore checked through `calls` and the controls, not through the
  // descriptor.
  bool Apply() override {
    calls.push_back("apply");
    factory.StorePage(&descriptor);
    return accept;
  }
  // Notes whether the sheet's window still existed, which tells a revert made before closing from
  // one made after. The null check covers a revert that comes before the script has set `sheet`.
  void Revert() override { calls.push_back(sheet && CWnd::IsWindow(sheet->m_hWnd) ? "revert, open" : "revert, closed"); }

  Dbp::Descr2Page<Descriptor> factory;
  Descriptor descriptor;
  bool accept = true;
  std::vector<std::string> calls;
  // Set by Edit when its script starts; not owned here.
  CPropertySheet* sheet = nullptr;
};

class EditSheetTest : public ArmedProgramTest {
protected:
  // Scripts capture locals of the test by reference, so one that was never run has to go before
  // another test could open a sheet and run it.
  void TearDown() override {
    platform::mfc::ClearSheetScripts();
    ArmedProgramTest::TearDown();
  }

  // Runs the sheet over the source with the user's actions; whether it was accepted.
  template <class Descriptor>
  bool Edit(RecordingSource<Descriptor>& source, std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    // The script must be in place before DoModal, which returns only when the sheet has closed.
    // `user` is copied into it, while `source` is held by reference and has to outlive the dialog.
    platform::mfc::ScriptSheet([&source, user](CPropertySheet& sheet) {
      source.sheet = &sheet;
      user(sheet, *sheet.GetActivePage());
    });
    DbuUserBreakpointDialog dialog(source, "Code", "IDI_DBU_CODE_BP_MARK", nullptr);
    dialog.DoModal();
    // The answer comes from the dialog's own Accepted(); what DoModal returns is not looked at.
    return dialog.Accepted();
  }

  static CWnd& Control(CPropertyPage& page, int id) { return *page.GetDlgItem(id); }
  static std::string Text(CPropertyPage& page, int id) { return Control(page, id).GetWindowText(); }
  static bool Shown(CPropertyPage& page, int id) { return (Control(page, id).GetStyle() & WS_VISIBLE) != 0; }
  // Expected texts are built by the parser itself, so the tests state which location is meant and
  // not how its normal form is spelt.
  static std::string Normal(const std::string& text) { return MakeUle(text, false, 1).ToStringAlt(); }
  // What `look` sees on the page of a new breakpoint of the kind, the sheet then cancelled.
  template <class Descriptor, class Look>
  auto Glance(Look look) {
    RecordingSource<Descriptor> source;
    // The result type is taken from `look` without calling it, and it must be
    // default-constructible. If the script did not run, the empty value (false or "") would come
    // back.
    decltype(look(std::declval<CPropertyPage&>())) seen{};
    Edit(source, [&](CPropertySheet& sheet, CPropertyPage& page) {
      seen = look(page);
      sheet.PressButton(IDCANCEL);
    });
    return seen;
  }
  // The label of the location row, the page's first control.
  static std::string LocationLabel(CPropertyPage& page) { return page.GetChildren().at(0)->GetWindowText(); }
  // Static, so it can be handed to Glance as a plain function.
  static bool TaskShown(CPropertyPage& page) { return Shown(page, kTask); }
};

// Both halves use 0x8010 with an explicit size of 4: the kind without sizes loses the "@4", the
// kind with sizes shows it and keeps it.
TEST_F(EditSheetTest, ACodePageShowsTheSizeGroupOnlyForAKindWithSizesAndNormalisesTheLocationEither) {
  RecordingSource<Dbp::LocEtcWithoutSizeDescriptor> without;
  without.descriptor.location = "bump";
  // Starts as the opposite of what is expected, so the check also fails if the script never runs.
  // The hidden controls must still exist, since Shown dereferences them.
  bool sizeShown = true;
  ASSERT_TRUE(Edit(without, [&](CPropertySheet& sheet, CPropertyPage& page) {
    sizeShown = Shown(page, kAuto) || Shown(page, kManual) || Shown(page, kSize);
    platform::mfc::Type(Control(page, kLocation), "Memory:0x8010@4");
    sheet.PressButton(IDOK);
  }));
  EXPECT_FALSE(sizeShown);
  EXPECT_EQ(without.descriptor.location, Normal("Memory:0x8010")) << "the hidden Auto still takes the size off";

  // The size is loaded from the location here: "@4" fills the size field with "4", and OK without
  // a change writes the same location back in normal form.
  RecordingSource<Dbp::LocEtcWithSizeDescriptor> with;
  with.descriptor.location = "Memory:0x8010@4";
  std::string shownSize;
  ASSERT_TRUE(Edit(with, [&](CPropertySheet& sheet, CPropertyPage& page) {
    sizeShown = Shown(page, kAuto) && Shown(page, kManual) && Shown(page, kSize);
    shownSize = Text(page, kSize);
    sheet.PressButton(IDOK);
  }));
  EXPECT_TRUE(sizeShown);
  EXPECT_EQ(shownSize, "4");
  EXPECT_EQ(with.descriptor.location, Normal("Memory:0x8010@4"));
}

// Starting from "@8", the size field reads 8 and can be edited. A click on Auto replaces it with
// the size the location has by itself, and OK then stores the location without a suffix.
TEST_F(EditSheetTest, AutoShowsTheLocationsOwnSizeAndOkTakesTheExplicitOneOff) {
  RecordingSource<Dbp::DataLocEtcWithSizeDescriptor> source;
  source.descriptor.location = "Memory:0x0010@8";
  std::string manualSize, autoSize;
  bool sizeEditable = false;
  ASSERT_TRUE(Edit(source, [&](CPropertySheet& sheet, CPropertyPage& page) {
    manualSize = Text(page, kDataSize);
    sizeEditable = Control(page, kDataSize).IsWindowEnabled();
    platform::mfc::Click(Control(page, kAuto));
    autoSize = Text(page, kDataSize);
    // Picks the write access, which is stored as 2.
    platform::mfc::Click(Control(page, kWrite));
    sheet.PressButton(IDOK);
  }));
  EXPECT_EQ(manualSize, "8");
  EXPECT_TRUE(sizeEditable);
  // Asks the parser for the size instead of fixing a number, so the check holds whatever the
  // default size of that memory is.
  EXPECT_EQ(autoSize, std::to_string(MakeUle("Memory:0x0010", false, 1).GetAutoSize()));
  EXPECT_EQ(source.descriptor.location, Normal("Memory:0x0010"));
  EXPECT_EQ(source.descriptor.access, 2);
}

// Text the parser rejects does not block OK and is not normalised; the other fields are stored
// beside it as usual.
TEST_F(EditSheetTest, AnUnparsableLocationIsStoredAsTypedAndTheTaskButtonFollowsKernelTasks) {
  RecordingSource<Dbp::LocEtcWithSizeDescriptor> source;
  bool taskShown = true;
  ASSERT_TRUE(Edit(source, [&](CPropertySheet& sheet, CPropertyPage& page) {
    taskShown = Shown(page, kTask);
    platform::mfc::Type(Control(page, kLocation), "no such place");
    platform::mfc::Type(Control(page, kCondition), "calls >= 2");
    platform::mfc::Type(Control(page, kSkipCount), "1");
    sheet.PressButton(IDOK);
  }));
  EXPECT_FALSE(taskShown);
  EXPECT_EQ(source.descriptor.location, "no such place");
  EXPECT_EQ(source.descriptor.condition, "calls >= 2");
  EXPECT_EQ(source.descriptor.skipCount, 1u);
  // The changed-condition button was not touched, so the new descriptor's condition still means
  // "is true".
  EXPECT_TRUE(source.descriptor.conditionTrue);

  // With a task in the kernel the button appears. Each Glance opens a fresh sheet, so it is the
  // page built after this call that is looked at.
  kernel.SetTasks({{3, "idle", true}}, 3);
  EXPECT_TRUE(Glance<Dbp::LocEtcWithSizeDescriptor>(TaskShown));
  EXPECT_TRUE(Glance<Dbp::DataLocEtcWithSizeDescriptor>(TaskShown));
  EXPECT_TRUE(Glance<Dbp::LogDescriptor>(TaskShown));
}

// Two refusals are told apart: "-1" stops in the page before Apply is called, while the second OK
// gets as far as Apply, which answers false.
TEST_F(EditSheetTest, ARefusedFieldOrEditKeepsTheSheetOpenWithTheInputAndCancelRevertsFirst) {
  RecordingSource<Dbp::LocEtcWithSizeDescriptor> source;
  source.descriptor.location = "bump";
  source.accept = false;
  std::vector<std::string> afterOk;
  EXPECT_FALSE(Edit(source, [&](CPropertySheet& sheet, CPropertyPage& page) {
    platform::mfc::Type(Control(page, kSkipCount), "-1");
    sheet.PressButton(IDOK);
    // Taken between the two OKs, as `calls` would later no longer show that the first one made no
    // call.
    afterOk.push_back(source.calls.empty() ? "no apply" : source.calls.back());
    platform::mfc::Type(Control(page, kSkipCount), "2");
    platform::mfc::Type(Control(page, kCondition), "x");
    sheet.PressButton(IDOK);
    // Read from the controls after the refused Apply, so it proves that the typed values are still
    // on the open page.
    afterOk.push_back(Text(page, kCondition) + " " + Text(page, kSkipCount));
    sheet.PressButton(IDCANCEL);
  }));
  EXPECT_THAT(afterOk, ElementsAre("no apply", "x 2")) << "a skip count of -1 is the page's to refuse";
  EXPECT_THAT(source.calls, ElementsAre("apply", "revert, open"));
}

TEST_F(EditSheetTest, TheTabShowsTheCategoryAndTheNextSheetOpensWhereTheLastClosed) {
  RecordingSource<Dbp::LocEtcWithSizeDescriptor> first;
  // Moves the sheet and leaves it open; its corner (40, 30) is what the second sheet is compared
  // with. Only the corner is checked, not the size.
  Edit(first, [](CPropertySheet& sheet, CPropertyPage&) { sheet.MoveWindow({40, 30, 540, 430}); });
  RecordingSource<Dbp::LocEtcWithSizeDescriptor> second;
  RECT rect{};
  std::string caption;
  CPropertyPage::PageRecord record;
  Edit(second, [&](CPropertySheet& sheet, CPropertyPage& page) {
    sheet.GetWindowRect(&rect);
    caption = sheet.Caption();
    // Copied while the page exists, because the checks run after the sheet has closed.
    record = page.m_psp;
  });
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 30);
  EXPECT_EQ(caption, "Edit Breakpoint");
  EXPECT_EQ(record.pszTitle, "Code");
  EXPECT_EQ(record.pszIcon, "IDI_DBU_CODE_BP_MARK");
  // Both bits have to be set: a property page uses its own title and icon only when the matching
  // flag is there.
  EXPECT_EQ(record.dwFlags & (PSP_USETITLE | PSP_USEICONID), PSP_USETITLE | PSP_USEICONID);
  EXPECT_THAT(second.calls, ElementsAre("revert, open")) << "a script that ends with the sheet open cancels it";
}

// Blanks and "@4" survive on the immediate page, which shows that the text is copied and not
// passed through the parser.
TEST_F(EditSheetTest, TheImmediateAndLogPagesKeepTheLocationAsTypedAndTheLogPageHasNoSize) {
  RecordingSource<Dbp::DataImmDescriptor> immediate;
  immediate.descriptor.location = "Memory:0x0010";
  immediate.descriptor.access = 1;
  ASSERT_TRUE(Edit(immediate, [&](CPropertySheet& sheet, CPropertyPage& page) {
    // Selects read. The descriptor starts with access 1, so the 0 found afterwards comes from this
    // click.
    platform::mfc::Click(Control(page, 11526));
    platform::mfc::Type(Control(page, kDataLocation), "  Memory:0x0010@4 ");
    platform::mfc::Type(Control(page, kImmAction), "calls = 0");
    sheet.PressButton(IDOK);
  }));
  EXPECT_EQ(immediate.descriptor.location, "  Memory:0x0010@4 ");
  EXPECT_EQ(immediate.descriptor.access, 0) << "read";
  EXPECT_EQ(immediate.descriptor.action, "calls = 0");

  RecordingSource<Dbp::LogDescriptor> log;
  log.descriptor.location = "bump";
  log.descriptor.message = "\"x\", x";
  log.descriptor.macroStyle = true;
  bool shown = true;
  std::string shownMessage;
  ASSERT_TRUE(Edit(log, [&](CPropertySheet& sheet, CPropertyPage& page) {
    shown = Shown(page, kAuto) || Shown(page, kManual) || Shown(page, kSize) || Shown(page, kTask);
    shownMessage = Text(page, kMessage);
    // The style starts as true and the click toggles it, so false afterwards shows that it was
    // both loaded and stored.
    platform::mfc::Click(Control(page, kMessageStyle));
    platform::mfc::Click(Control(page, kConditionChanged));
    platform::mfc::Type(Control(page, kCondition), "x");
    sheet.PressButton(IDOK);
  }));
  EXPECT_FALSE(shown);
  EXPECT_EQ(shownMessage, "\"x\", x");
  EXPECT_EQ(log.descriptor.location, "bump");
  EXPECT_FALSE(log.descriptor.macroStyle);
  EXPECT_FALSE(log.descriptor.conditionTrue);
  EXPECT_EQ(log.descriptor.condition, "x");
}

// The ampersand is part of the window text and marks the label's access key, so it belongs to the
// comparison.
TEST_F(EditSheetTest, ACodeBreakpointBreaksWhereTheImmediateAndLogOnesTrigger) {
  EXPECT_EQ(Glance<Dbp::LocEtcWithSizeDescriptor>(LocationLabel), "&Break at:");
  EXPECT_EQ(Glance<Dbp::DataImmDescriptor>(LocationLabel), "&Trigger at:");
  EXPECT_EQ(Glance<Dbp::LogDescriptor>(LocationLabel), "&Trigger at:");
  EXPECT_EQ(Glance<Dbp::DataLogDescriptor>(LocationLabel), "&Trigger at:");
}

// The data log page drops the "@2" typed after 0x0011 although its size controls are hidden; the
// location-only page keeps its "@4".
TEST_F(EditSheetTest, TheDataLogPageHidesTheSizeButNormalisesAndTheLocationOnlyPageCopies) {
  RecordingSource<Dbp::DataLogDescriptor> dataLog;
  dataLog.descriptor.location = "Memory:0x0010";
  bool sizeShown = true;
  ASSERT_TRUE(Edit(dataLog, [&](CPropertySheet& sheet, CPropertyPage& page) {
    sizeShown = Shown(page, kAuto) || Shown(page, kManual) || Shown(page, 11672);
    // The data log page has its own ids for the location and size fields, so the shared constants
    // do not serve here.
    platform::mfc::Type(Control(page, 11670), "Memory:0x0011@2");
    platform::mfc::Click(Control(page, kWrite));
    sheet.PressButton(IDOK);
  }));
  EXPECT_FALSE(sizeShown);
  EXPECT_EQ(dataLog.descriptor.location, Normal("Memory:0x0011"));
  EXPECT_EQ(dataLog.descriptor.access, 2);

  RecordingSource<Dbp::LocOnlyDescriptor> locationOnly;
  locationOnly.descriptor.location = "bump";
  std::string shown;
  ASSERT_TRUE(Edit(locationOnly, [&](CPropertySheet& sheet, CPropertyPage& page) {
    shown = Text(page, 11632);
    platform::mfc::Type(Control(page, 11632), "Memory:0x8010@4");
    sheet.PressButton(IDOK);
  }));
  EXPECT_EQ(shown, "bump");
  EXPECT_EQ(locationOnly.descriptor.location, "Memory:0x8010@4");
}

}  // namespace
