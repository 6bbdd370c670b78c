// The form window: its run-time message map routes every bound control to its item, Enter
// commits the focused edit, the refresh timer, size changes, the tool bar and the messages
// that get default processing only.
#include "tests/driver/sim/psp/window/FormFixture.h"

#include "platform/mfc/CToolBar.h"
#include "platform/orvikcore/IfIdleChore.h"

#include <algorithm>
#include <deque>

namespace formtest {
namespace {

using platform::mfc::Click;

bool Contains(const std::vector<UINT>& messages, UINT message) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

TEST_F(FormTest, EveryBoundControlReachesItsItemAfterTheMapGrew) {
  std::deque<Cell> cells(kManyCount);
  std::vector<std::unique_ptr<DpFormCheckBox>> boxes;
  for (int i = 0; i < kManyCount; ++i)
    boxes.push_back(std::make_unique<DpFormCheckBox>(*form, kManyFirst + i, Provide(cells[static_cast<size_t>(i)])));
  Show();
  for (int i = 0; i < kManyCount; ++i)
    Click(Control(kManyFirst + i));
  for (int i = 0; i < kManyCount; ++i)
    EXPECT_EQ(std::vector<int>{1}, cells[static_cast<size_t>(i)].writes) << "box " << i;
  // A control that no item bound is ignored.
  Click(Control(160));
  EXPECT_TRUE(IsChecked(160));
}

TEST_F(FormTest, EnterCommitsTheFocusedEditAndNeverPressesTheDefaultButton) {
  Cell cell(7);
  DpFormEditBox edit(*form, 100, Provide(cell));
  edit.SetBase(0);
  Show();
  EXPECT_EQ("7", Control(100).GetWindowText());

  platform::mfc::Focus(&Control(100));
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ(std::vector<int>{7}, cell.writes) << "Enter writes the shown value again";
  // The edit's rewritten text notifies the view (EN_CHANGE), which leaves that to Windows.
  EXPECT_TRUE(std::none_of(form->defaultCommands.begin(), form->defaultCommands.end(),
                           [](WPARAM command) { return LOWORD(command) == IDOK; }))
      << "no IDOK reached the view";
  EXPECT_FALSE(Contains(platform::mfc::DefaultProcessed(Control(100)), WM_KEYDOWN)) << "the key went no further";

  // Once the edit has lost the focus, Enter is not the form's.
  Click(Control(160));
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ(std::vector<int>{7}, cell.writes);
  EXPECT_TRUE(Contains(platform::mfc::DefaultProcessed(Control(160)), WM_KEYDOWN));
}

TEST_F(FormTest, TheRefreshTimerRunsOnceAndRefreshesOnlyTimedItems) {
  Cell timed(1);
  Cell untimed(1);
  DpFormCheckBox timedBox(*form, 110, Provide(timed));
  DpFormCheckBox untimedBox(*form, 111, Provide(untimed));
  timedBox.EnableTimedRefresh();
  Show();
  timed.value = untimed.value = 0;

  form->SetRefreshTimer(true);
  form->SetRefreshTimer(true);
  EXPECT_EQ((std::map<UINT_PTR, UINT>{{4711, 200}}), platform::mfc::Timers(*form));
  platform::mfc::FireTimer(*form, 4711);
  EXPECT_FALSE(IsChecked(110));
  EXPECT_TRUE(IsChecked(111));

  form->SetRefreshTimer(false);
  EXPECT_TRUE(platform::mfc::Timers(*form).empty());
  EXPECT_FALSE(form->RefreshTimerActive());

  form->SetRefreshRate(0);
  form->SetRefreshTimer(true);
  EXPECT_EQ((std::map<UINT_PTR, UINT>{{4711, 1000}}), platform::mfc::Timers(*form));
  form->SetRefreshTimer(false);

  // A timer the system refuses leaves the window without periodic refresh.
  platform::mfc::SetTimersFail(true);
  form->SetRefreshTimer(true);
  EXPECT_FALSE(form->RefreshTimerActive());
}

TEST_F(FormTest, UpdatesWaitForTheInitialUpdateAndRefreshEveryItem) {
  Cell first(1);
  Cell second(2);
  DpFormCheckBox box(*form, 110, Provide(first));
  DpFormEditBox edit(*form, 100, Provide(second));
  ASSERT_TRUE(form->CreateView(&frame, {0, 0, 300, 200}));
  IfRunIdleChores();
  EXPECT_FALSE(IsChecked(110));
  EXPECT_TRUE(form->UpdatePending());
  form->OnInitialUpdate();
  EXPECT_FALSE(IsChecked(110)) << "the refresh comes at idle time";
  IfRunIdleChores();
  EXPECT_TRUE(IsChecked(110));
  EXPECT_EQ("0x2", Control(100).GetWindowText());

  // Kernel events other than 4 leave a plain form window alone.
  first.value = 0;
  IfRunIdleChores();
  EXPECT_TRUE(IsChecked(110));
  form->MarkForUpdate();
  IfRunIdleChores();
  EXPECT_FALSE(IsChecked(110));
}

TEST_F(FormTest, SizeChangesLayOutFirstAndPointerMessagesGetDefaultProcessingOnly) {
  Show();
  form->MoveWindow({0, 0, 220, 140});
  EXPECT_EQ((std::vector<std::pair<int, int>>{{300, 200}, {220, 140}}), form->layouts);
  for (UINT message : {WM_RBUTTONDOWN, WM_CONTEXTMENU, WM_LBUTTONDBLCLK}) {
    form->SendMessage(message);
    EXPECT_TRUE(Contains(platform::mfc::DefaultProcessed(*form), message)) << message;
  }
}

TEST_F(FormTest, TheToolBarSitsOnTheFrameWhenItsResourceExists) {
  platform::mfc::RegisterToolBarResource(900);
  form->SetToolBarId(900);
  Show();
  ASSERT_NE(nullptr, form->ToolBar());
  EXPECT_EQ(&frame, form->ToolBar()->GetParent());
  EXPECT_EQ(static_cast<int>(AFX_IDW_TOOLBAR), form->ToolBar()->GetDlgCtrlID());
  EXPECT_EQ(900u, form->ToolBar()->LoadedResource());
  EXPECT_EQ(TBSTYLE_FLAT, form->ToolBar()->ControlStyle());
  EXPECT_TRUE(form->ToolBar()->GetBarStyle() & CBRS_TOOLTIPS);
  platform::mfc::WithdrawToolBarResource(900);

  // Without the resource the bar stays empty; without a frame there is none.
  TestForm unloaded;
  unloaded.SetToolBarId(901);
  ASSERT_TRUE(unloaded.CreateView(&frame, {0, 0, 300, 200}));
  ASSERT_NE(nullptr, unloaded.ToolBar());
  EXPECT_EQ(0u, unloaded.ToolBar()->LoadedResource());
  CWnd parent;
  ASSERT_TRUE(parent.Create("Static", "", 0, {0, 0, 10, 10}, nullptr, 0));
  TestForm frameless;
  frameless.SetToolBarId(901);
  ASSERT_TRUE(frameless.CreateView(&parent, {0, 0, 300, 200}));
  EXPECT_EQ(nullptr, frameless.ToolBar());
}

}  // namespace
}  // namespace formtest
