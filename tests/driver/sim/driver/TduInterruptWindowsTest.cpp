// The forced-interrupt and interrupt-status windows over the real interrupt handler with two
// device interrupts: the forced window's rows, selection, context menu and forcing, grey and
// inert while interrupt simulation is off; the status window's rows for what a core really
// took and the cells for each kind of row; the status window's menu command.
#include "driver/sim/driver/TduInterruptWindows.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"
#include "tests/driver/sim/driver/TimerInterrupts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace {

using testing::ElementsAre;
using Kind = TduInterruptEntryKind;
using Status = TduInterruptEntryStatus;

// Creates the two interrupt windows' models over a real handler and uses them as a front end
// would, through cells, selection, menus, commands and notifications. A test owns a model by the
// base pointer its factory returns and reaches the concrete window through the provider's
// Current(), which points to the living model. Window actions go to the handler, whose state is
// then read back through GetStatus() or the window's rows. The registration tests run Init() a
// second time under a graphical using mode and then return to batch mode. The last test needs no
// handler and checks the cell texts alone.
class TduInterruptWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    AddTimerInterruptRegisters(core.Services());
    // The order counts: the forced window lists definitions as the driver gives them, so TIM4 is
    // row 0 and TIM2 row 1.
    driver.interruptDefinitions = {kTim4, kTim2};
    ASSERT_EQ(0, handler.Init(&driver, &factory, &core.ReadWrite()));
  }
  // How often the kernel was told that the interrupt state changed.
  size_t StateChanges() const { return std::count(driver.calls.begin(), driver.calls.end(), "NotifyInterruptStateChanged()"); }
  // The model says how many columns there are, so an added or lost column changes the length of
  // the result and fails the comparison.
  std::vector<std::wstring> Row(IfFlatListModel& model, int row) {
    std::vector<std::wstring> cells;
    for (int column = 0; column < model.GetColumnCount(); ++column)
      cells.push_back(model.GetCellText(row, column));
    return cells;
  }

  FakeDriver driver;
  TdStandaloneCore core;
  TdBasicInterruptFactory factory{core.Services()};
  TduInterruptHandler handler;
};

TEST_F(TduInterruptWindowsTest, TheForcedWindowForcesThePickedDefinition) {
  // The window takes the driver as well as the handler because it notifies the kernel itself after
  // forcing.
  TduInterruptForcedFactory windows(handler, driver);
  EXPECT_EQ("DRIVER_INTERRUPT_FORCED", windows.GetWindowName());
  EXPECT_EQ(L"Forced Interrupt", windows.GetDisplayName());
  std::unique_ptr<IfListModel2> model(windows.CreateModel());
  auto& forced = *TduInterruptForcedWindowProvider::Current();
  // The concrete window is converted to the base type before comparing, since a base part may lie
  // at another address within the object.
  ASSERT_EQ(model.get(), static_cast<IfListModel2*>(&forced));
  ASSERT_EQ(2, forced.GetRowCount());
  // The second column is the definition without its name, fields still parted by two blanks.
  EXPECT_THAT(Row(forced, 1), ElementsAre(L"TIM2_UPDATE", L"803C  13  TIM2_IER.UIE  TIM2_SR1.UIF  ITC_SPR4.VECT13SPR"));
  std::vector<std::wstring> headings;
  for (const auto& column : forced.GetColumns())
    headings.push_back(column.heading + L"/" + std::to_wstring(column.width));
  EXPECT_THAT(headings, ElementsAre(L"Interrupt/150", L"Description/250"));

  std::vector<IfListModel2::MenuItem> menu;
  forced.GetContextMenu(menu);
  ASSERT_EQ(1u, menu.size());
  EXPECT_EQ(L"Force", menu[0].text);
  EXPECT_FALSE(menu[0].enabled) << "nothing selected";

  // Valid rows are 0 and 1, so 2 and -1 are the nearest rows outside on either side. Neither may
  // force anything, hence no state change.
  forced.DoubleClick(2, 0);  // below the last row
  forced.DoubleClick(-1, 0);
  EXPECT_EQ(0u, StateChanges());
  forced.SetSelection(0);
  menu.clear();
  forced.GetContextMenu(menu);
  EXPECT_TRUE(menu[0].enabled);
  // The 0 is the position of "Force" in the menu. Which interrupt is forced comes from the
  // selection made above.
  forced.HandleContextMenu(0);
  EXPECT_EQ(2u, StateChanges()) << "the handler tells the kernel, and the window does too";
  std::vector<TduInterruptStatusRow> rows;
  handler.GetStatus(rows);
  // Two notifications, but one interrupt: the window's own notice must not force a second time.
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("TIM4_UPDATE", rows[0].name);
  EXPECT_EQ(Kind::Forced, rows[0].kind);

  // Without interrupt simulation the rows are grey and nothing can be picked or forced.
  handler.Disable();
  // The refresh has to follow Disable(), because it is the refresh that drops the selection when
  // it finds simulation off.
  RefreshInterruptWindows();
  EXPECT_EQ(TduInterruptForcedWindowProvider::kGrey, forced.GetTextColor());
  EXPECT_EQ(-1, forced.GetSelection());
  // Neither the selection nor the double click may have any effect now; the count of state changes
  // stays at 2.
  forced.SetSelection(1);
  forced.DoubleClick(1, 0);
  menu.clear();
  forced.GetContextMenu(menu);
  EXPECT_FALSE(menu[0].enabled);
  EXPECT_EQ(2u, StateChanges());
  handler.Enable();
  EXPECT_EQ(IfListWindowProvider::kDefaultColor, forced.GetTextColor());
  // Asked again after enabling, because -1 while disabled could just be hiding a remembered row.
  // Neither the old row 0 nor the attempted row 1 comes back.
  EXPECT_EQ(-1, forced.GetSelection()) << "the refresh while disabled dropped the selection";

  model.reset();
  EXPECT_EQ(nullptr, TduInterruptForcedWindowProvider::Current());
  // Refreshing with no window alive must simply get through.
  RefreshInterruptWindows();
}

TEST_F(TduInterruptWindowsTest, TheHandlersInitRegistersBothWindowsInTheInterruptFamily) {
  // The front end makes list models by window name.
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Eclipse);
  // The fixture has already run Init(); this second run, under the Eclipse mode, is the one that
  // registers the windows. The mode matters during the call only: it is batch again when the
  // models are made by name below.
  ASSERT_EQ(0, handler.Init(&driver, &factory, &core.ReadWrite()));
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  std::unique_ptr<IfListModel2> status(CreateListModel("DRIVER_INTERRUPT_STATUS"));
  std::unique_ptr<IfListModel2> forced(CreateListModel("DRIVER_INTERRUPT_FORCED"));
  ASSERT_TRUE(status && forced);
  EXPECT_EQ(status.get(), static_cast<IfListModel2*>(TduInterruptStatusWindowProvider::Current()));
  EXPECT_EQ(forced.get(), static_cast<IfListModel2*>(TduInterruptForcedWindowProvider::Current()));
  EXPECT_EQ(2, forced->GetFlatListModel()->GetRowCount()) << "the definitions of this test's handler";

  // Their menu commands reach them through window specifications, made once for the process.
  std::vector<std::tuple<std::string, UINT, std::string, int>> specs;
  // The desktop is shared by the whole process and may hold other specifications, so only this
  // family's are picked out. The list must hold exactly two: another test's Init() in the same
  // process must not add a second pair.
  for (const IfListWinFactorySpec* spec : IfDesktop::Instance().Specs())
    if (spec->WindowName().rfind("DRIVER_INTERRUPT_", 0) == 0)
      specs.emplace_back(spec->WindowName(), spec->CommandResource(), spec->Text(), spec->PreferredPosition());
  EXPECT_THAT(specs, ElementsAre(std::make_tuple("DRIVER_INTERRUPT_STATUS", 54559u, "", 3),
                                 std::make_tuple("DRIVER_INTERRUPT_FORCED", 54560u, "", 3)));
}

TEST_F(TduInterruptWindowsTest, TheStatusWindowsMenuCommandOpensItThroughItsSpecification) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
  // Init() has to run under the IDE mode, which is left again straight afterwards; the command
  // below still works in batch mode.
  ASSERT_EQ(0, handler.Init(&driver, &factory, &core.ReadWrite()));
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  IfDesktop& desktop = IfDesktop::Instance();
  // Closes windows an earlier test may have left, so that the one found below was opened by this
  // command.
  desktop.CloseAll();
  bool enabled = false;
  EXPECT_TRUE(IfUpdateGlobalCommand(54559, enabled));
  EXPECT_TRUE(enabled) << "no command target answers for it; its specification does";
  // Asking whether the command is enabled must not open the window; only routing it does.
  EXPECT_EQ(nullptr, desktop.GetWindow("DRIVER_INTERRUPT_STATUS"));

  ASSERT_TRUE(IfRouteGlobalCommand(54559));
  auto* window = dynamic_cast<IfListWindow2*>(desktop.GetVisibleWindow("DRIVER_INTERRUPT_STATUS"));
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(static_cast<IfListModel2*>(TduInterruptStatusWindowProvider::Current()), window->GetModel());
  // Neighbouring numbers must not be mixed up: 54559 opens the status window, 54560 belongs to the
  // forced one and 54561 to neither.
  EXPECT_EQ(nullptr, desktop.GetWindow("DRIVER_INTERRUPT_FORCED"));
  EXPECT_FALSE(IfRouteGlobalCommand(54561)) << "a command no one carries";
  // The desktop outlives the fixture, while the window's model works on this test's handler, so
  // the window is closed before the handler is destroyed.
  desktop.CloseAll();
}

TEST_F(TduInterruptWindowsTest, StatusRowsShowKindStatusAndTiming) {
  TduInterruptStatusFactory windows(handler);
  EXPECT_EQ("DRIVER_INTERRUPT_STATUS", windows.GetWindowName());
  EXPECT_EQ(L"Interrupt Status", windows.GetDisplayName());
  std::unique_ptr<IfListModel2> model(windows.CreateModel());
  auto& status = *TduInterruptStatusWindowProvider::Current();
  std::vector<std::wstring> headings;
  // A "#" is added to the heading of a numeric column, so one comparison checks the order, the
  // text and the kind of column.
  for (const auto& column : status.GetColumns())
    headings.push_back(column.heading + (column.numeric ? L"#" : L""));
  EXPECT_THAT(headings, ElementsAre(L"Interrupt", L"ID#", L"Type", L"Status", L"Next Time#", L"Timing [cycles]#"));

  // A forced pending interrupt and a waiting repeating one, as the handler reports them.
  handler.ForceInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim4)));
  TduInterruptTiming timing;
  timing.firstActivation = 2000;
  timing.repeatInterval = 500;
  // The final true marks the interrupt as made by a macro, which the Type cell shows as "(macro)".
  handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim2)), timing, true);
  ASSERT_EQ(2, status.GetRowCount());
  EXPECT_THAT(Row(status, 0), ElementsAre(L"TIM4_UPDATE", L"--", L"Forced", L"Pending", L"--", L"--"));
  // The forced interrupt has no number, so the first added one gets 0. Its timing reads as a
  // formula: 2000, 2500, 3000 and so on.
  EXPECT_THAT(Row(status, 1), ElementsAre(L"TIM2_UPDATE", L"0", L"Repeat (macro)", L"Idle", L"2000", L"2000 + n*500"));

  // Freeze while the target runs, then thaw with an update.
  const int updates = status.UpdateCount();
  status.Notify(1);
  EXPECT_TRUE(status.Frozen());
  status.Notify(5);
  status.Notify(0);
  EXPECT_FALSE(status.Frozen());
  status.Notify(2);
  RefreshInterruptWindows();
  // Four notifications and one refresh, but three updates in all: not every notification redraws
  // the window.
  EXPECT_EQ(updates + 3, status.UpdateCount());
}

// What the handler is doing, as the window lists it: two setup interrupts the CPU took (the
// nested one executing, the one it interrupted suspended), a forced one pending and a macro
// timer waiting.
TEST_F(TduInterruptWindowsTest, StatusRowsListExecutingPendingAndWaitingInterrupts) {
  TduInterruptStatusFactory windows(handler);
  std::unique_ptr<IfListModel2> model(windows.CreateModel());
  auto& status = *TduInterruptStatusWindowProvider::Current();
  // Everything after this relies on both timer interrupts having been taken, TIM2 inside TIM4's
  // routine, so the test stops here if they were not.
  ASSERT_TRUE(EnterBothTimerInterrupts(core, handler, factory));
  handler.ForceInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim4)));
  TduInterruptTiming timing;
  timing.firstActivation = 3000;
  handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim2)), timing, true);
  // Rows follow the state, not the order of adding: executing, suspended, pending, then waiting.
  // The numbers do follow it: the setup interrupts hold 0 and 1, the forced one takes none, and
  // the macro timer gets 2.
  ASSERT_EQ(4, status.GetRowCount());
  EXPECT_THAT(Row(status, 0), ElementsAre(L"TIM2_UPDATE", L"1", L"Single", L"Executing", L"--", L"20"));
  EXPECT_THAT(Row(status, 1), ElementsAre(L"TIM4_UPDATE", L"0", L"Single", L"Suspended", L"--", L"10"));
  EXPECT_THAT(Row(status, 2), ElementsAre(L"TIM4_UPDATE", L"--", L"Forced", L"Pending", L"--", L"--"));
  EXPECT_THAT(Row(status, 3), ElementsAre(L"TIM2_UPDATE", L"2", L"Single (macro)", L"Idle", L"3000", L"3000"));

  // TIM2 returns: the routine it interrupted executes again.
  handler.ReturnFromInterrupt(30, false);
  // The finished single interrupt leaves the list, so four rows become three and TIM4 moves up to
  // row 0, keeping its number.
  ASSERT_EQ(3, status.GetRowCount());
  EXPECT_THAT(Row(status, 0), ElementsAre(L"TIM4_UPDATE", L"0", L"Single", L"Executing", L"--", L"10"));
}

// Checks the cell function on rows built by hand, which reaches combinations that would be
// laborious to bring about in a running handler.
TEST(TduInterruptStatusCellsTest, EachKindOfRowReadsAsTheWindowShowsIt) {
  struct Case {
    TduInterruptStatusRow row;
    std::vector<std::wstring> cells;
  };
  // Number, next activation and timing text are filled in for every row, so a "--" in a result
  // means that the cell function held the value back, not that there was none.
  auto row = [](Kind kind, Status status, bool repeating, bool rescheduled, bool deleted) {
    TduInterruptStatusRow r;
    r.id = 7;
    r.kind = kind;
    r.status = status;
    r.repeating = repeating;
    r.rescheduled = rescheduled;
    r.deleted = deleted;
    r.name = "ADC";
    r.nextActivation = 900;
    r.timingText = "900 + n*100";
    return r;
  };
  // The number 7 shows for setup and macro rows, not for named and undefined ones. Next Time shows
  // 900 for the idle row alone. Timing is held back for the rescheduled interrupt that is
  // executing and for the undefined one, but shown for the idle macro row although it is
  // rescheduled too. An expired interrupt reads as "Pending".
  const Case cases[] = {
      {row(Kind::Setup, Status::Executing, true, true, false), {L"ADC", L"7", L"Repeat", L"Executing", L"--", L"--"}},
      {row(Kind::Setup, Status::Suspended, true, false, true),
       {L"ADC (deleted)", L"7", L"Repeat", L"Suspended", L"--", L"900 + n*100"}},
      {row(Kind::Named, Status::Expired, false, false, false), {L"ADC", L"--", L"Single", L"Pending", L"--", L"900 + n*100"}},
      {row(Kind::Undefined, Status::Executing, false, false, false), {L"ADC", L"--", L"Single", L"Executing", L"--", L"--"}},
      {row(Kind::Macro, Status::Idle, false, true, false), {L"ADC", L"7", L"Single (macro)", L"Idle", L"900", L"900 + n*100"}},
  };
  // The status text labels a failure, since the name is the same in all the cases.
  for (const Case& c : cases) {
    std::vector<std::wstring> cells;
    for (int column = 0; column < 6; ++column)
      cells.push_back(TduInterruptStatusCell(c.row, column));
    EXPECT_EQ(c.cells, cells) << c.cells[3];
  }
}

}  // namespace
