// The system configuration sheet over a session with real plug-ins: the menu command runs it,
// the user chooses units and ports in its pages' lists, and OK, Apply and Cancel decide what
// reaches the configuration. The sheet's resizing is checked on its own windows.
#include "tests/driver/sim/psp/config/PspSession.h"

#include "driver/sim/psp/config/CPspSimSystemConfigSheet.h"
#include "driver/sim/psp/config/DbuPspMainCmdHandler.h"
#include "driver/sim/psp/config/DbuPspSysConfigPages.h"
#include "platform/mfc/CListView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Opens the drop-down list of a cell with a click and picks the entry; false when no list opens.
bool Choose(DpListWindowBase& list, int row, int column, const std::string& choice) {
  RECT cell;
  if (!list.CellRect(row, column, cell))
    return false;
  platform::mfc::ClickAt(list, {cell.left + 2, cell.top + 2});
  CComboBox* combo = list.ActiveCombo();
  if (!combo)
    return false;
  const int index = combo->FindStringExact(-1, choice);
  EXPECT_NE(CB_ERR, index) << choice;
  platform::mfc::ChooseComboEntry(*combo, index);
  platform::mfc::PumpMessages();
  return true;
}

std::vector<std::string> Column(DpListWindow& list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string text;
    list.GetItemText(row, column, text);
    texts.push_back(text);
  }
  return texts;
}

class SystemConfigSheetTest : public PspSessionTest {
protected:
  void SetUp() override {
    PspSessionTest::SetUp();
    ASSERT_EQ(0, Start(""));
    psp->Init(0xD500);
    platform::mfc::ClearSheetScripts();
  }
  // Runs the sheet through the menu command with the user's actions.
  void Run(std::function<void(CPspSimSystemConfigSheet&)> user) {
    bool ran = false;
    platform::mfc::ScriptSheet([&](CPropertySheet& sheet) {
      ran = true;
      auto* ours = dynamic_cast<CPspSimSystemConfigSheet*>(&sheet);
      ASSERT_NE(nullptr, ours);
      user(*ours);
    });
    EXPECT_TRUE(IfRouteGlobalCommand(DbuPspMainCmdHandler::kSystemConfigurationCommand));
    EXPECT_TRUE(ran);
  }
  template <typename Page>
  static Page& PageOf(CPspSimSystemConfigSheet& sheet, int id) {
    auto* page = dynamic_cast<Page*>(sheet.FindPage(id));
    EXPECT_NE(nullptr, page);
    return *page;
  }
};

TEST_F(SystemConfigSheetTest, ChoosingInThePlaceholderRowAddsARowAndOkStoresTheNames) {
  std::vector<std::string> unitsOffered;
  Run([&](CPspSimSystemConfigSheet& sheet) {
    EXPECT_EQ("System Configuration", sheet.Caption());
    EXPECT_EQ(AfxGetMainWnd(), sheet.Owner());
    auto& list = PageOf<DbuPspSysConfigRequiredDlg>(sheet, 1).ListCtrl();
    EXPECT_EQ(std::vector<std::string>{"<add required unit>"}, Column(list, 0));
    list.GetCellChoices(0, 0, unitsOffered);
    EXPECT_FALSE(sheet.IsApplyEnabled());

    ASSERT_TRUE(Choose(list, 0, 0, "Watchdog"));
    EXPECT_EQ((std::vector<std::string>{"Watchdog", "<add required unit>"}), Column(list, 0));
    EXPECT_TRUE(sheet.IsApplyEnabled());
    ASSERT_TRUE(Choose(list, 1, 0, "watchdog")) << "the same unit twice is accepted";

    // The placeholder row cannot be deleted; a real row can.
    list.GetListCtrl().SetSelection(2);
    list.SendMessage(WM_KEYDOWN, VK_DELETE);
    ASSERT_TRUE(Choose(list, 2, 0, "Timer"));
    list.GetListCtrl().SetSelection(0);
    list.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ((std::vector<std::string>{"Watchdog", "Timer", "<add required unit>"}), Column(list, 0));
    sheet.PressButton(IDOK);
  });
  EXPECT_THAT(unitsOffered, ElementsAre("Adc", "Ghost", "Headless", "Pins", "Silent", "Spare", "Timer", "Watchdog"))
      << "every described unit, loaded or not";
  std::vector<std::string> required;
  psp->GetRequiredUnitNames(required);
  EXPECT_THAT(required, testing::UnorderedElementsAre("Timer", "Watchdog"));
  EXPECT_TRUE(psp->RequiredChanged());
}

TEST_F(SystemConfigSheetTest, StimuliRowsAreStoredOnlyWhenComplete) {
  Run([&](CPspSimSystemConfigSheet& sheet) {
    auto& list = PageOf<DbuPspSysConfigStimuliDlg>(sheet, 0).ListCtrl();
    EXPECT_EQ(4, list.ColumnCount());
    RECT page;
    PageOf<DbuPspSysConfigStimuliDlg>(sheet, 0).GetClientRect(&page);
    const int quarter = page.right / 4;
    EXPECT_EQ((std::vector<int>{quarter - 1, quarter - 1, quarter - 1, quarter - 2}),
              (std::vector<int>{list.ColumnWidth(0), list.ColumnWidth(1), list.ColumnWidth(2), list.ColumnWidth(3)}));
    EXPECT_EQ((std::vector<std::string>{"<select unit>"}), Column(list, 0));
    ASSERT_TRUE(Choose(list, 0, 0, "Timer"));
    EXPECT_EQ((std::vector<std::string>{"<select output>", ""}), Column(list, 1));
    ASSERT_TRUE(Choose(list, 0, 1, "out"));
    ASSERT_TRUE(Choose(list, 0, 2, "Pins"));
    ASSERT_TRUE(Choose(list, 0, 3, "in"));
    // Another unit resets the output already chosen.
    ASSERT_TRUE(Choose(list, 1, 0, "Spare"));
    ASSERT_TRUE(Choose(list, 1, 1, "out"));
    ASSERT_TRUE(Choose(list, 1, 0, "Pins"));
    EXPECT_EQ("<select output>", Column(list, 1)[1]);
    EXPECT_EQ(3, list.GetItemCount());

    // A unit that is not registered has no ports to offer.
    list.SetItemText(2, 0, "Ghost");
    std::vector<std::string> outputs;
    list.GetCellChoices(2, 1, outputs);
    EXPECT_EQ(std::vector<std::string>{"No output registered"}, outputs);
    list.SetItemText(2, 0, "<select unit>");
    sheet.PressButton(ID_APPLY_NOW);
    EXPECT_FALSE(sheet.IsApplyEnabled());
    sheet.PressButton(IDCANCEL);
  });
  std::vector<PspConnectionRecord> connections;
  ASSERT_EQ(1u, psp->GetConnections(connections));
  EXPECT_EQ("Timer", connections[0].fromUnitName);
  EXPECT_EQ("out", connections[0].outputName);
  EXPECT_EQ("Pins", connections[0].toUnitName);
  EXPECT_EQ("in", connections[0].inputName);

  // The next opening shows the stored connection.
  Run([&](CPspSimSystemConfigSheet& sheet) {
    auto& list = PageOf<DbuPspSysConfigStimuliDlg>(sheet, 0).ListCtrl();
    EXPECT_EQ((std::vector<std::string>{"Timer", "<select unit>"}), Column(list, 0));
    EXPECT_EQ((std::vector<std::string>{"in", ""}), Column(list, 3));
    EXPECT_TRUE(list.IsCellComboEditable(0, 3));
  });
}

TEST_F(SystemConfigSheetTest, CancelStoresNothingAndEveryPageIsLoadedOnOpening) {
  psp->SetExcludedUnits({"Spare"});
  Run([&](CPspSimSystemConfigSheet& sheet) {
    // The excluded page was never shown by the user.
    auto& excluded = PageOf<DbuPspSysConfigExcludedDlg>(sheet, 2).ListCtrl();
    EXPECT_EQ((std::vector<std::string>{"Spare", "<add excluded unit>"}), Column(excluded, 0));
    EXPECT_EQ(sheet.GetPage(0), sheet.GetActivePage()) << "the first page is active";
    ASSERT_TRUE(Choose(excluded, 1, 0, "Timer"));
    ASSERT_TRUE(Choose(PageOf<DbuPspSysConfigRequiredDlg>(sheet, 1).ListCtrl(), 0, 0, "Adc"));
    sheet.PressButton(IDCANCEL);
  });
  std::vector<std::string> names;
  psp->GetExcludedUnitNames(names);
  EXPECT_THAT(names, ElementsAre("Spare"));
  psp->GetRequiredUnitNames(names);
  EXPECT_TRUE(names.empty());
}

TEST_F(SystemConfigSheetTest, TheSheetGrowsWithItsCornerAndNeverShrinksBelowItsStart) {
  Run([&](CPspSimSystemConfigSheet& sheet) {
    auto rectOf = [&](int id) {
      RECT rect;
      sheet.GetDlgItem(id)->GetWindowRect(&rect);
      return rect;
    };
    EXPECT_FALSE(sheet.GetDlgItem(IDHELP)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(sheet.GetStyle() & WS_THICKFRAME);
    const RECT ok = rectOf(IDOK);
    const RECT tabs = rectOf(AFX_IDC_TAB_CONTROL);
    RECT page;
    sheet.GetPage(2)->GetWindowRect(&page);

    sheet.MoveWindow({0, 0, 600, 480});
    EXPECT_EQ((RECT{ok.left + 100, ok.top + 80, ok.right + 100, ok.bottom + 80}), rectOf(IDOK));
    EXPECT_EQ(rectOf(IDOK).top, rectOf(ID_APPLY_NOW).top);
    EXPECT_EQ((RECT{tabs.left, tabs.top, tabs.right + 100, tabs.bottom + 80}), rectOf(AFX_IDC_TAB_CONTROL));
    RECT grown;
    sheet.GetPage(2)->GetWindowRect(&grown);
    EXPECT_EQ((RECT{page.left, page.top, page.right + 100, page.bottom + 80}), grown);
    RECT list;
    PageOf<DbuPspSysConfigExcludedDlg>(sheet, 2).ListCtrl().GetWindowRect(&list);
    EXPECT_EQ((RECT{2, 2, grown.right - grown.left - 2, grown.bottom - grown.top - 2}), list)
        << "the list fills its page less the margin";

    // Minimised and restored, the controls are where they were.
    sheet.ModifyStyle(0, WS_MINIMIZE);
    sheet.MoveWindow({0, 0, 0, 0});
    EXPECT_EQ(ok.left + 100, rectOf(IDOK).left);
    sheet.ModifyStyle(WS_MINIMIZE, 0);
    sheet.MoveWindow({0, 0, 500, 400});
    EXPECT_EQ(ok, rectOf(IDOK));

    MINMAXINFO limits{};
    sheet.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(500, limits.ptMinTrackSize.x);
    EXPECT_EQ(400, limits.ptMinTrackSize.y);

    platform::JournalTake();
    sheet.SendMessage(WM_PAINT);
    EXPECT_EQ(std::vector<std::string>{"DrawFrameControl 483,383,500,400 3 8"}, platform::JournalTake());
    sheet.PressButton(IDOK);
  });
}

TEST_F(SystemConfigSheetTest, AListTakesThePlaceOfItsPlaceholderOnly) {
  CPropertyPage page("IDD_PSP_SYS_REQUIRED_UNITS");
  ASSERT_TRUE(page.Create("Dialog", "", 0, {0, 0, 300, 200}, nullptr, 0));
  ASSERT_TRUE(platform::mfc::CreateDialogControls(page, page.TemplateName()));
  PspStimuliListCtrl elsewhere(page, *psp);
  EXPECT_EQ(0, elsewhere.CreateInPlace(11626)) << "the page has no such placeholder";
  PspUnitNamesListCtrl list(page, *psp, 25696);
  RECT placeholder;
  page.GetDlgItem(11630)->GetWindowRect(&placeholder);
  ASSERT_NE(0, list.CreateInPlace(11630));
  EXPECT_EQ(&list, page.GetDlgItem(11630));
  RECT made;
  list.GetWindowRect(&made);
  EXPECT_EQ(placeholder, made);
  EXPECT_TRUE(list.GetStyle() & WS_BORDER);
  EXPECT_TRUE(list.GetStyle() & LVS_REPORT);
}

}  // namespace
