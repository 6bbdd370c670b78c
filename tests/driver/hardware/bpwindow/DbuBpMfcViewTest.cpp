// The Breakpoints window's list view on the hardware family's categories: rows with check
// boxes and current-stop marks, the refill that keeps selection and focus, the context
// menu's states and commands, the keys, and the window's factory, command and menu part.
#include "driver/hardware/bpwindow/DbuBpMfcView.h"

#include "driver/hardware/bpwindow/DbuBpWindow.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"
#include "platform/mfc/CPropertySheet.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Menu.h"
#include "tests/driver/hardware/bpwindow/BreakpointFamilyTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test adds breakpoints to the kernel, calls Open() to build the view on a real parent frame,
// and then plays the user through window messages, clicks and commands. Results are read from
// three places: Rows() gives what the list shows, Enabled() gives what the kernel's breakpoints
// hold, and the call journal gives the menus, beeps and help calls made. Comparing the first two
// tells a change on screen from a change in the kernel. The view exists from Open() until
// TearDown, so List() and the helpers built on it must not be used before Open().
class DbuBpMfcViewTest : public BreakpointFamilyTest {
protected:
  void SetUp() override {
    BreakpointFamilyTest::SetUp();
    // The frame is the parent window that Open() passes to the view, so it has to exist first. A
    // fatal failure here keeps the test body from running.
    ASSERT_TRUE(frame.Create("Frame", "", 0, {0, 0, 300, 200}, nullptr, 0));
  }
  void TearDown() override {
    // The view goes while its parent frame and the base fixture's state still exist. Scripted
    // popup choices live outside the fixture and are cleared so that an unused one cannot answer a
    // menu of the next test.
    view.reset();
    platform::win32::ClearPopupChoices();
    BreakpointFamilyTest::TearDown();
  }
  DbuBpMfcView& Open() {
    view = std::make_unique<DbuBpMfcView>(clock);
    EXPECT_TRUE(view->CreateView(&frame, {0, 0, 300, 200}));
    // CreateView alone does not stand for the framework's start-up, so the initial update is
    // called by hand. The tests expect the rows to be there as soon as Open() returns.
    view->OnInitialUpdate();
    return *view;
  }
  CListCtrl& List() { return view->GetListCtrl(); }
  // "[x] * text" per row: the check box and the current-stop mark.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < List().GetItemCount(); ++row)
      rows.push_back(std::string(List().GetCheck(row) ? "[x] " : "[ ] ") + (List().GetItemImage(row) == 1 ? "* " : "") +
                     List().GetItemText(row, 0));
    return rows;
  }
  // The default x of 40 lands on a row's text, while x = 4 lands on its check box. Row 0 gives
  // (40, 2), the same point the double-click tests send directly.
  POINT RowPoint(int row, int x = 40) { return {x, static_cast<LONG>(row * List().RowHeight() + 2)}; }
  // The first click is plain and replaces the old selection, and the later ones hold Ctrl and add
  // to it. Select({1, 2}) leaves rows 1 and 2 selected and the focus on row 2, the last one
  // clicked. An empty list clicks nothing and leaves the selection as it was.
  void Select(std::initializer_list<int> rows) {
    bool first = true;
    for (int row : rows) {
      platform::mfc::ClickAt(*view, RowPoint(row), first ? 0 : MK_CONTROL);
      first = false;
    }
  }
  // The keyboard's context menu with the user's choice; the menu's journal line.
  std::string ContextMenu(const std::string& choice) {
    // Emptied first, so that the TrackPopupMenu line found below belongs to this menu and not to
    // an earlier one.
    platform::JournalTake();
    if (!choice.empty())
      platform::win32::ScriptPopupChoice(choice);
    // Both coordinates are 0xFFFF, that is (-1, -1), which is how Windows marks a context menu
    // asked for from the keyboard. The view then has to choose the place itself.
    view->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(0xFFFF, 0xFFFF));
    for (const std::string& line : platform::JournalTake())
      if (line.starts_with("TrackPopupMenu"))
        return line;
    // Returned as text so that a matcher on the menu line fails with a readable message.
    return "no menu";
  }
  // Reads the kernel's breakpoints and not the list's check boxes, in the order ListAllBreakpoints
  // gives, which the tests also expect of the rows.
  std::vector<bool> Enabled() {
    std::vector<bool> states;
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      states.push_back(breakpoint->IsEnabled());
    return states;
  }

  // Declared before the view, so that it is destroyed after it should TearDown not have reset the
  // view.
  CFrameWnd frame;
  std::unique_ptr<DbuBpMfcView> view;
};

TEST_F(DbuBpMfcViewTest, EmptyTheAllCommandsAreOffAndTheToggleReadsEnable) {
  Open();
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_FALSE(view->IsCommandEnabled(DbuBpMfcView::kEnableAll));
  EXPECT_FALSE(view->IsCommandEnabled(DbuBpMfcView::kDisableAll));
  // The journal line holds the whole menu with its separators. A scripted choice of a disabled
  // item is reported as not offered and yields 0, so no command runs.
  EXPECT_THAT(ContextMenu("Enable All"),
              HasSubstr("at 5,5 [Go to Source|-|Edit...|Delete|-|Enable|Enable All|Disable All|-|New Breakpoint] "
                        "\"Enable All\" not offered -> 0"));
}

TEST_F(DbuBpMfcViewTest, RowsShowTheSettingsAndTheViewIsSetUpAsAReportWithMarks) {
  AddCode("bump");
  // The second argument false adds the breakpoint disabled, which must show as an unticked row.
  AddCode("main", false);
  // Drops what adding the breakpoints logged, so that the image list line checked below comes from
  // opening the view.
  platform::JournalTake();
  Open();
  EXPECT_THAT(Rows(), ElementsAre("[x] Code @ bump", "[ ] Code @ main"));
  EXPECT_EQ(List().GetExtendedStyle() & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
            LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // LVS_SINGLESEL is in the mask but not in the expected value, so this also proves that several
  // rows can be selected at once, which the toggle and delete tests rely on.
  EXPECT_EQ(view->GetStyle() & (LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL),
            LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS);
  EXPECT_EQ(List().GetImageList(LVSIL_SMALL), &view->Marks());
  EXPECT_THAT(platform::JournalTake(), Contains("CImageList IDR_CURRENT_BP_ICONS 8 2 008080"));
  // 300 is the width of the rectangle Open() creates the view with.
  EXPECT_EQ(List().GetColumnWidth(0), 300);
  view->MoveWindow({0, 0, 240, 100});
  EXPECT_EQ(List().GetColumnWidth(0), 240) << "the column follows the client width";
}

TEST_F(DbuBpMfcViewTest, TheToggleDisablesBothOfTwoSelectedWhenOneIsEnabled) {
  AddCode("bump");
  AddCode("main", false);
  AddCode("Memory:0x8024");
  Open();
  // Row 0 is enabled and row 1 is not. One enabled row is enough for the toggle to read Disable,
  // and it sets both rows alike instead of flipping each: (true, false) becomes (false, false).
  // The third breakpoint is not selected and stays enabled.
  Select({0, 1});
  EXPECT_THAT(ContextMenu("Disable"), HasSubstr("|Disable|Enable All|"));
  EXPECT_THAT(Enabled(), ElementsAre(false, false, true));
  view->Refresh();
  Select({0, 1});
  // Neither selected row is enabled any more, so the same menu entry now reads Enable.
  EXPECT_THAT(ContextMenu("Enable"), HasSubstr("\"Enable\" -> 37383"));
  EXPECT_THAT(Enabled(), ElementsAre(true, true, true));
  // Two rows are still the selection, yet the third breakpoint goes off too: the command does not
  // look at the selection.
  ContextMenu("Disable All");
  EXPECT_THAT(Enabled(), ElementsAre(false, false, false));
}

TEST_F(DbuBpMfcViewTest, ACheckBoxChangesExactlyItsBreakpointAndARefillDoesNotFeedBack) {
  AddCode("bump");
  AddCode("main");
  AddCode("Memory:0x8024");
  Open();
  const std::vector<int> before = kernel.Requests();
  // x = 4 hits the check box of row 1. The click must reach the breakpoint of that row and leave
  // the selection empty.
  platform::mfc::ClickAt(*view, RowPoint(1, 4));
  EXPECT_THAT(Enabled(), ElementsAre(true, false, true));
  EXPECT_EQ(kernel.Requests().size(), before.size() + 1) << "one refresh asked";
  EXPECT_EQ(List().GetSelectedCount(), 0);

  // Another breakpoint changes behind the list's back: the refill shows it and changes
  // nothing itself.
  ListAllBreakpoints().at(0)->SetEnabled(false);
  // Counted after the breakpoint was changed directly, so that whatever that change asked of the
  // kernel is not blamed on the refill.
  const size_t requests = kernel.Requests().size();
  view->Refresh();
  EXPECT_THAT(Rows(), ElementsAre("[ ] Code @ bump", "[ ] Code @ main", "[x] Code @ Memory:0x8024"));
  EXPECT_THAT(Enabled(), ElementsAre(false, false, true));
  // The refill unticks row 0 itself. If the list took that for a click of the user, it would write
  // to the breakpoint again and the count would grow.
  EXPECT_EQ(kernel.Requests().size(), requests);
}

TEST_F(DbuBpMfcViewTest, ARefillKeepsTheSelectedAndFocusedIndices) {
  for (const char* location : {"bump", "main", "Memory:0x8024"})
    AddCode(location);
  Open();
  Select({1, 2});
  view->Refresh();
  EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 1);
  // The search starts after the given index, so this finds the second selected row.
  EXPECT_EQ(List().GetNextItem(1, LVNI_SELECTED), 2);
  EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 2);

  // Index 2 was both selected and focused. With two rows left, the selection shrinks from {1, 2}
  // to {1} and the focus is clamped from 2 to 1.
  Dbu::CodeBpCategory::Instance()->DeleteBreakpoint(ListAllBreakpoints().at(2));
  view->Refresh();
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetSelectedCount(), 1) << "the row that went is not selected";
  EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 1) << "the focus moved to the last row";

  // Index 0 is the edge case: code that took zero for "no focus" would lose it in the refill.
  Select({0});
  view->Refresh();
  EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 0) << "a focus on the first row stays too";
  EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(DbuBpMfcViewTest, ChangedDescriptionsAndStopMarksRefreshWithinASecondWithoutAnEvent) {
  AddCode("bump");
  AddCode("main");
  Open();
  // Changes the breakpoint without telling the window, so just the idle check can find the
  // difference.
  SetFirstCondition("x == 3");
  IfRunIdleChores();
  EXPECT_THAT(Rows()[0], Not(HasSubstr("x == 3"))) << "within the same second";
  // The fixture's time counts in seconds. Moving it by one lets the next idle run compare again,
  // while the run before it was still inside the same second and left the rows alone.
  now += 1;
  IfRunIdleChores();
  EXPECT_THAT(Rows()[0], HasSubstr("x == 3"));

  // Makes the second breakpoint the one the current stop belongs to. Image 1 is the mark that
  // Rows() prints as "* ", and image 0 is a row without it.
  RecordDbuHitId(ListAllBreakpoints().at(1)->GetId());
  now += 1;
  IfRunIdleChores();
  EXPECT_EQ(List().GetItemImage(0), 0);
  EXPECT_EQ(List().GetItemImage(1), 1) << "the mark follows the current stop";
}

TEST_F(DbuBpMfcViewTest, DeleteKeyRemovesTheSelectedAndGoToSourceWithoutAPositionBeeps) {
  AddCode("bump");
  AddCode("main");
  Open();
  Select({0});
  EXPECT_FALSE(view->IsCommandEnabled(DbuBpMfcView::kGoToSource)) << "a function name is no source position";
  platform::JournalTake();
  // The point (40, 2) is on the text of row 0. A double-click asks for the source as the menu
  // command does, and where that command is off the view beeps.
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(40, 2));
  EXPECT_THAT(platform::JournalTake(), Contains("MessageBeep 0"));

  view->SendMessage(WM_KEYDOWN, VK_DELETE);
  // The refill is asked for directly instead of waiting for an event or an idle run.
  view->Refresh();
  EXPECT_THAT(Rows(), ElementsAre("[x] Code @ main"));
  // Selection is kept by index and not by breakpoint: index 0 was "bump" and is now "main". The
  // next Delete therefore removes "main" without a new click and leaves the list empty.
  EXPECT_EQ(List().GetSelectedCount(), 1) << "the index stays selected";
  view->SendMessage(WM_KEYDOWN, VK_DELETE);
  view->Refresh();
  EXPECT_EQ(ListAllBreakpoints().size(), 0u);
  // Counted once the list is empty, so that a request caused by the last key press would show.
  const size_t requests = kernel.Requests().size();
  view->SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(kernel.Requests().size(), requests) << "nothing selected, nothing deleted";

  platform::JournalTake();
  view->SendMessage(WM_HELP);
  EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("DBU_WND_BREAKPOINTS")));
}

TEST_F(DbuBpMfcViewTest, GoToSourceIsOfferedForOneBreakpointAtASourcePosition) {
  AddCode("places.c:11");
  AddCode("main");
  Open();
  Select({0});
  EXPECT_TRUE(view->IsCommandEnabled(DbuBpMfcView::kGoToSource));
  // Emptied before the double-click, because the check is that no beep follows it.
  platform::JournalTake();
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(40, 2));
  EXPECT_THAT(platform::JournalTake(), Not(Contains("MessageBeep 0")));
  // Row 0 still has a source position, so the command goes off because of the count and not
  // because of the location.
  Select({0, 1});
  EXPECT_FALSE(view->IsCommandEnabled(DbuBpMfcView::kGoToSource)) << "two selected";
}

// A category of nothing but a name.
class NamedCategory final : public DkUserBreakCategoryProvider {
public:
  // Constructing one is enough for it to appear among the categories the New Breakpoint menu
  // offers, after the family's two. The number makes the name tell its place, so NamedCategory(0)
  // is "Extra 0".
  explicit NamedCategory(int number) : name_("Extra " + std::to_string(number)) {}
  std::string GetName() override { return name_; }
  std::string GetDisplayName() override { return name_; }
  bool SupportsBreakType(int32_t) override { return false; }
  bool DeleteBreakpoint(DkUserBreakpointBase*) override { return false; }

private:
  std::string name_;
};

TEST_F(DbuBpMfcViewTest, NewBreakpointOffersAtMostTwentyTwoCategories) {
  std::vector<std::unique_ptr<NamedCategory>> extra;
  for (int number = 0; number < 21; ++number)
    extra.push_back(std::make_unique<NamedCategory>(number));
  Open();
  // The caller owns the menu made here and must destroy it, which takes its submenus along. The
  // items are therefore collected before DestroyMenu.
  HMENU menu = view->MakeContextMenu();
  // Positions count from zero and include the separators: Go to Source is 0, Edit 2, Delete 3,
  // Enable 5, and New Breakpoint is 9.
  const std::vector<platform::win32::MenuItem> items = platform::win32::MenuItems(GetSubMenu(menu, 9));
  DestroyMenu(menu);
  // 2 + 21 = 23 categories meet a limit of 22. The family takes places 0 and 1, "Extra 0" to
  // "Extra 19" take 2 to 21, and "Extra 20" is left out.
  ASSERT_EQ(items.size(), 22u) << "2 family categories and 21 more, one too many";
  EXPECT_EQ(items.front().id, DbuBpMfcView::kNewBreakpoint);
  EXPECT_EQ(items.back().text, "Extra 19...");
  EXPECT_EQ(items.back().id, DbuBpMfcView::kNewBreakpoint + 21);
}

TEST_F(DbuBpMfcViewTest, EditAndNewBreakpointOpenTheSheetOfTheCategory) {
  NamedCategory extra(0);
  AddCode("main");
  Open();
  bool shown = false;
  // The sheet is modal, so the user's part is scripted before the command that opens it and runs
  // inside that command. The flag shows that the sheet really came up, since the checks in the
  // script would otherwise be skipped silently.
  platform::mfc::ScriptSheet([&shown](CPropertySheet& sheet) {
    shown = true;
    EXPECT_EQ(sheet.Caption(), "New Breakpoint");
    EXPECT_EQ(sheet.GetPageCount(), 0) << "a category of the kernel's own kind has no page";
  });
  view->RunCommand(DbuBpMfcView::kNewBreakpoint + 2);
  EXPECT_TRUE(shown) << "the third category: after the family's two";

  Select({0});
  std::string edited;
  platform::mfc::ScriptSheet([&edited](CPropertySheet& sheet) {
    EXPECT_EQ(sheet.Caption(), "Edit Breakpoint");
    // The text is copied out while the sheet is open, as the page's controls exist just for that
    // time.
    edited = sheet.GetActivePage()->GetDlgItem(Dbu::CodeBreakpointPage::kLocation)->GetWindowText();
  });
  ContextMenu("Edit...");
  EXPECT_EQ(edited, "main") << "the code category's page on the selected breakpoint";
}

// The window rebuilds its rows (and their descriptors) when the kernel says breakpoints
// changed, also while the sheet is open: the sheet must not edit a row's descriptor.
TEST_F(DbuBpMfcViewTest, EditGivesTheSheetADescriptorOfItsOwnThatOutlivesARebuild) {
  AddCode("main");
  Open();
  Select({0});
  // Taken for its address alone. The rebuild below may free this descriptor, so it is compared and
  // not read afterwards.
  const BfUserBreakpointDescr* rowDescriptor = view->Model().Entries().at(0).descriptor.get();
  const BfUserBreakpointDescr* edited = nullptr;
  platform::mfc::ScriptSheet([&](CPropertySheet& sheet) {
    edited = dynamic_cast<BfDialogServer&>(sheet).GetDescriptor();
    // A second breakpoint and the kernel's notice arrive while the sheet is open, which makes the
    // window replace its rows. The condition is typed after that, so OK has to write through a
    // descriptor that survived the rebuild.
    AddCode("bump");
    kernel.Notify(9);
    platform::mfc::Type(*sheet.GetActivePage()->GetDlgItem(Dbu::CodeBreakpointPage::kCondition), "1");
    sheet.PressButton(IDOK);
  });
  ContextMenu("Edit...");
  EXPECT_NE(edited, rowDescriptor);
  ASSERT_EQ(ListAllBreakpoints().size(), 2u);
  auto& code = dynamic_cast<Dbu::CodeBreakpoint&>(*ListAllBreakpoints().at(0));
  EXPECT_EQ(Dbu::CodeBreakpointDescr(code).condition.GetExpression(), "1");
}

TEST_F(DbuBpMfcViewTest, TheRegistrationMakesTheCommandOpenTheWindowUntilTheKernelCloses) {
  bool enabled = true;
  // The update call succeeds because the command is known, while its state is off until the window
  // has been registered.
  ASSERT_TRUE(IfUpdateGlobalCommand(37406, enabled));
  EXPECT_FALSE(enabled) << "not registered yet";
  AddCode("bump");
  platform::JournalTake();
  // Registering twice must not make a second window. Three journal lines are expected in total,
  // one for making it and one for each showing.
  RegisterBreakpointWindow();
  RegisterBreakpointWindow();
  const std::vector<std::string> journal = platform::JournalTake();
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& line) { return line.find("IP_VIEW_DBU_BREAKPOINTS") != std::string::npos; }),
            3) << "made once, shown twice";
  ASSERT_TRUE(IfUpdateGlobalCommand(37406, enabled));
  EXPECT_TRUE(enabled);

  ASSERT_TRUE(IfRouteGlobalCommand(37406));
  auto* opened = dynamic_cast<DbuBpMfcView*>(IfDesktop::Instance().GetVisibleWindow(DbuBpWndFactory::kName));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetListCtrl().GetItemText(0, 0), "Code @ bump") << "filled at its initial update";
  // Closed here so that the last check, after the kernel's closing, cannot find this window by
  // mistake.
  IfDesktop::Instance().CloseWnd(DbuBpWndFactory::kName);

  DbuBpWndFactory* factory = BreakpointWindowFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->Caption(), "Breakpoints");
  IfDockPosition position;
  ASSERT_TRUE(factory->GetDefaultPosition(position));
  EXPECT_EQ(position.code, 3);
  EXPECT_THAT(position.neighbours, ElementsAre("Build", "Find-in-Files", "Tool-Output", "Debug-Log"));

  // After this notification the command may still be routed, but it must not open a window again.
  DispatchKernelNotification(20);
  IfRouteGlobalCommand(37406);
  EXPECT_EQ(IfDesktop::Instance().GetWindow(DbuBpWndFactory::kName), nullptr) << "no window once closing";
}

}  // namespace
