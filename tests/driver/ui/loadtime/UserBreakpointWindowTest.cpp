// The simulator's Breakpoints window over the kernel's breakpoints: its rows and when the
// list window hears of them, the keys and the check box, the context menu and its commands,
// the new breakpoint kept only when its edit is confirmed, the refresher, and the dockable
// factory that closes and stops making the window at the end of the session.
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/loadtime/DbuBreakpointWindows.h"
#include "driver/ui/loadtime/DbuUserBreakpointWindow.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "tests/driver/framework/util/ManualClock.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Marker final : public DkUserBreakpointBase {
public:
  bool PrepareDelete() override { return true; }
  std::string GetText(bool) override { return "marker"; }
  bool IsEnabled() override { return enabled; }
  bool SetEnabled(bool on) override {
    enabled = on;
    ++enables;
    return true;
  }
  bool enabled = false;
  int enables = 0;
};

// Makes a marker for "New Breakpoint"; its edit answers as the test says.
class MarkerCategory final : public DkUserBreakCategoryProvider {
public:
  std::string GetName() override { return "MARKER"; }
  std::string GetDisplayName() override { return "Marker"; }
  bool SupportsBreakType(int32_t) override { return false; }
  DkUserBreakpointBase* NewBreakpoint() override {
    made = new Marker();
    made->Attach(*this);
    return made;
  }
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override {
    deletedEnables = static_cast<Marker*>(breakpoint)->enables;
    breakpoint->Remove();
    delete breakpoint;
    ++deleted;
    return true;
  }
  bool EditBreakpoint(DkUserBreakpointBase*) override {
    if (fail)
      throw std::runtime_error("no edit");
    return confirm;
  }
  bool confirm = false;
  bool fail = false;
  Marker* made = nullptr;
  int deleted = 0;
  int deletedEnables = -1;
};

class UserBreakpointWindowTest : public ArmedProgramTest {
protected:
  void SetUp() override {
    ArmedProgramTest::SetUp();
    GeSetTimeSource(&clock);
    // Categories register with the bound kernel.
    code.emplace();
    data.emplace();
    markers.emplace();
  }
  void TearDown() override {
    window.reset();
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      breakpoint->GetCategory()->DeleteBreakpoint(breakpoint);
    markers.reset();
    data.reset();
    code.reset();
    GeSetTimeSource(nullptr);
    ArmedProgramTest::TearDown();
  }
  // Enabled, as the kernel's "bp new" makes them.
  void AddCode(const char* location) { Enable(code->CreateBreakpoint(MakeUle(location, DkZone(0), 0), kBreakCode)); }
  void AddData(const char* location) {
    Enable(data->CreateBreakpoint(MakeUle(location, DkZone(0), 0), kBreakDataWrite));
  }
  void Enable(DkUserBreakpointBase* made) {
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->SetEnabled(true));
  }
  DbuUserBreakpointWindow& Provider() {
    return *static_cast<DbuUserBreakpointWindow*>(window->GetModel()->RealModel());
  }
  std::vector<std::wstring> MenuTexts() {
    std::vector<IfListModel2::MenuItem> items;
    Provider().GetContextMenu(items);
    std::vector<std::wstring> texts;
    for (const IfListModel2::MenuItem& item : items)
      texts.push_back(item.text + (item.enabled ? L"" : L" -"));
    return texts;
  }
  // The texts of the rows with their check boxes.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const UserBreakpointRow& row : Provider().Rows())
      shown.push_back((row.enabled ? "[x] " : "[ ] ") + row.text);
    return shown;
  }

  ManualClock clock{5000};
  std::optional<Dbp::CodeWithSizeCategory> code;
  std::optional<Dbp::DataWithSizeCategory> data;
  std::optional<MarkerCategory> markers;
  std::unique_ptr<IfListWindow2> window = std::make_unique<IfListWindow2>(
      "Breakpoints", new IfUniversalFlatWrapper<DbuUserBreakpointWindow>(new DbuUserBreakpointWindow));
};

TEST_F(UserBreakpointWindowTest, WithoutBreakpointsTheAllCommandsAndTheSubmenuStayOffered) {
  Provider().Refresh();
  EXPECT_EQ(Provider().GetRowCount(), 0);
  EXPECT_THAT(window->Updates(), IsEmpty());
  // Asked twice, so the texts are replaced twice: the submenu keeps one ">".
  MenuTexts();
  EXPECT_THAT(MenuTexts(), ElementsAre(L"Go to Source -", L" -", L"Edit... -", L" -", L"Delete -", L"Enable -", L" -",
                                       L"Enable All", L"Disable All", L"Delete All", L" -", L">New Breakpoint -",
                                       L"Code", L"Data", L"Marker", L"< -"));
  for (int32_t command : {DbuUserBreakpointWindow::kEnableAll, DbuUserBreakpointWindow::kDisableAll,
                          DbuUserBreakpointWindow::kDeleteAll, DbuUserBreakpointWindow::kToggle}) {
    Provider().HandleContextMenu(command);
    Provider().Refresh();
    EXPECT_EQ(Provider().GetRowCount(), 0) << command;
  }
}

TEST_F(UserBreakpointWindowTest, RowsFollowTheKernelAndOnlyAChangeIsAnnounced) {
  AddCode("bump");
  AddData("x");
  AddCode("main");
  ListAllBreakpoints().at(2)->SetEnabled(false);
  Provider().Refresh();
  EXPECT_THAT(Shown(), ElementsAre("[x] Code @ bump", "[x] Data @ x", "[ ] Code @ main"));
  const std::vector<UserBreakpointRow>& rows = Provider().Rows();
  EXPECT_EQ(rows[0].categoryName, "STD_CODE2");
  EXPECT_EQ(rows[0].iconName, "IDI_DBU_CODE_BP_MARK");
  EXPECT_EQ(rows[2].iconName, "IDI_DBU_CODE_BP_MARK_DISABLED");
  EXPECT_EQ(Provider().GetRowCheck(2), false);
  EXPECT_EQ(Provider().GetRowCheck(3), std::nullopt);
  std::vector<std::wstring> texts;
  std::vector<ListCellStyle> styles;
  ASSERT_TRUE(Provider().GetRowTexts(1, texts, styles));
  EXPECT_THAT(texts, ElementsAre(L"", L"Data @ x"));
  EXPECT_THAT(styles[0].strings, ElementsAre("IDI_DBU_DATA_BP_MARK"));
  EXPECT_EQ(styles[1].color2, 0x01000000u);
  EXPECT_THAT(window->Updates(), ElementsAre("normal -1"));
  window->AcknowledgeUpdate();

  Provider().Refresh();
  EXPECT_THAT(window->Updates(), IsEmpty());
  // Only the hit state changes at a stop, and the row turns green.
  RequestRegistry().RecordHitId(rows[1].id);
  Provider().Refresh();
  EXPECT_THAT(window->Updates(), ElementsAre("normal -1"));
  ASSERT_TRUE(Provider().GetRowTexts(1, texts, styles));
  EXPECT_EQ(styles[1].color2, 0x8000u);
  EXPECT_EQ(styles[1].format2, 3u);
}

TEST_F(UserBreakpointWindowTest, KeysAndTheMenuActOnTheSelectedBreakpointOnly) {
  AddCode("bump");
  AddCode("main");
  Provider().Refresh();
  for (uint32_t key : {uint32_t{' '}, uint32_t{8}})
    Provider().HandleChar(key, 0);
  Provider().HandleContextMenu(DbuUserBreakpointWindow::kDelete);
  Provider().Refresh();
  EXPECT_THAT(Shown(), ElementsAre("[x] Code @ bump", "[x] Code @ main"));

  Provider().SetSelection(1);
  EXPECT_THAT(window->Updates(), ElementsAre("normal -1", "selection 1"));
  EXPECT_THAT(MenuTexts(), testing::Contains(L"Disable"));
  // A location given as an expression is no source position to go to.
  EXPECT_EQ(MenuTexts().front(), L"Go to Source -");
  Provider().HandleChar(' ', 0);
  Provider().Refresh();
  EXPECT_THAT(Shown(), ElementsAre("[x] Code @ bump", "[ ] Code @ main"));
  EXPECT_THAT(MenuTexts(), testing::Contains(L"Enable"));
  Provider().ToggleCheckMark(0);
  Provider().HandleChar(8, 0);
  Provider().Refresh();
  EXPECT_THAT(Shown(), ElementsAre("[ ] Code @ bump"));
  // Row 1 is gone: the selection names no breakpoint.
  Provider().HandleChar(' ', 0);
  Provider().HandleContextMenu(DbuUserBreakpointWindow::kEnableAll);
  Provider().Refresh();
  EXPECT_THAT(Shown(), ElementsAre("[x] Code @ bump"));
  Provider().HandleContextMenu(DbuUserBreakpointWindow::kDeleteAll);
  Provider().Refresh();
  EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(UserBreakpointWindowTest, ANewBreakpointIsKeptAndEnabledOnlyWhenItsEditIsConfirmed) {
  const int32_t marker = DbuUserBreakpointWindow::kNewBreakpoint + 2;
  ASSERT_EQ(ListBreakCategories().at(2), &*markers);
  Provider().HandleContextMenu(marker);
  EXPECT_EQ(markers->deleted, 1);
  EXPECT_EQ(markers->deletedEnables, 0);
  EXPECT_THAT(ListAllBreakpoints(), IsEmpty());
  // An edit that fails takes the new breakpoint with it.
  markers->fail = true;
  EXPECT_THROW(Provider().HandleContextMenu(marker), std::runtime_error);
  EXPECT_EQ(markers->deleted, 2);
  EXPECT_THAT(ListAllBreakpoints(), IsEmpty());

  markers->fail = false;
  markers->confirm = true;
  Provider().HandleContextMenu(marker);
  ASSERT_THAT(ListAllBreakpoints(), ElementsAre(markers->made));
  EXPECT_TRUE(markers->made->enabled);
  // A category index past the list makes nothing.
  Provider().HandleContextMenu(DbuUserBreakpointWindow::kNewBreakpoint + 3);
  EXPECT_EQ(ListAllBreakpoints().size(), 1u);
}

TEST_F(UserBreakpointWindowTest, TheShownWindowRefreshesOnEventsZeroAndNineOrOnceASecond) {
  Provider().ShowWindow(true);
  IfRunIdleChores();
  EXPECT_THAT(window->Updates(), IsEmpty());
  AddCode("bump");
  IfRunIdleChores();
  EXPECT_EQ(Provider().GetRowCount(), 0);
  kernel.Notify(9);
  IfRunIdleChores();
  EXPECT_EQ(Provider().GetRowCount(), 1);
  AddCode("main");
  clock.now += 999;
  IfRunIdleChores();
  EXPECT_EQ(Provider().GetRowCount(), 1);
  clock.now += 1000;
  IfRunIdleChores();
  EXPECT_EQ(Provider().GetRowCount(), 2);
  AddData("x");
  kernel.Notify(0);
  IfRunIdleChores();
  EXPECT_EQ(Provider().GetRowCount(), 3);
  // Hidden, it neither polls nor hears events.
  Provider().ShowWindow(false);
  ListAllBreakpoints().at(0)->SetEnabled(false);
  kernel.Notify(9);
  clock.now += 5000;
  IfRunIdleChores();
  EXPECT_THAT(Shown(), testing::Each(testing::StartsWith("[x]")));
}

TEST_F(UserBreakpointWindowTest, TheDesktopShowsAndHidesItsWindowWhichClosesAtTwelveAndIsNotMadeAfterTwenty) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
  RegisterBreakpointWindows();
  IfDesktop& desktop = IfDesktop::Instance();
  auto* opened = dynamic_cast<IfListWindow2*>(desktop.CreateWnd("Breakpoints", true));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetTitle(), L"Breakpoints");
  AddCode("bump");
  IfRunIdleChores();
  IfFlatListModel& rows = *opened->GetModel()->GetFlatListModel();
  EXPECT_EQ(rows.GetRowCount(), 1);
  // The desktop tells the window when it is hidden and shown again.
  desktop.HideWindow("Breakpoints");
  AddCode("main");
  kernel.Notify(9);
  IfRunIdleChores();
  EXPECT_EQ(rows.GetRowCount(), 1);
  ASSERT_EQ(desktop.CreateWnd("Breakpoints", true), opened);
  IfRunIdleChores();
  EXPECT_EQ(rows.GetRowCount(), 2);
  // The session's closing event may come on another thread; the window is the GUI's and
  // closes at its next idle moment.
  std::thread([this] { kernel.Notify(12); }).join();
  EXPECT_NE(desktop.GetWindow("Breakpoints"), nullptr);
  IfRunIdleChores();
  EXPECT_EQ(desktop.GetWindow("Breakpoints"), nullptr);
  ASSERT_NE(desktop.CreateWnd("Breakpoints", true), nullptr);
  kernel.Notify(20);
  desktop.CloseWnd("Breakpoints");
  EXPECT_EQ(desktop.CreateWnd("Breakpoints", true), nullptr);
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
}

}  // namespace
