// The trace and function-trace lists as the IDE's desktop opens them over the
// simulator's provider: menus and their states, columns and help tags, line colours,
// the worker's notifications through the idle chores, following the end, and saving.
#include "driver/framework/DkHostBinding.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/framework/DkNotify.h"
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceFind.h"
#include "driver/ui/trace/DbuTraceFindList.h"
#include "driver/ui/trace/DbuTraceListWindows.h"
#include "driver/ui/trace/DbuTraceMfcWindow.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "tests/driver/framework/ToolStripText.h"
#include "platform/kernel/Kernel.h"
#include "platform/mfc/CDialog.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using platform::orvikcore::UsingMode;

// Addresses 0x81xx hold calls and 0x82xx returns.
class CallingProvider final : public DbuSimpleTraceDataProvider {
public:
  CallingProvider() : DbuSimpleTraceDataProvider(0, 1000) {}
  // Lets the desktop offer the function trace: with a provider that does not tell calls apart, its
  // menu command stays disabled.
  bool HasFlowKinds() const override { return true; }
  // Kind 0 is a call, 1 a return and 2 any other row, so 0x8101 (page 0x81) is a call and 0x9100
  // (page 0x91) is plain code.
  int16_t GetRowFlowKind(int32_t, const DkLocation& location, int32_t& kind, bool&) override {
    const uint64_t page = location.GetAddress() >> 8;
    kind = page == 0x81 ? 0 : page == 0x82 ? 1 : 2;
    return 0;
  }
};

struct TraceListWindowsTest : testing::Test {
  // The mode is set before any window is opened, and the Trace1 section is deleted before the
  // provider is attached, so that settings saved by an earlier test cannot reach this one.
  TraceListWindowsTest() {
    platform::orvikcore::SetUsingMode(UsingMode::Ide);
    BindKernelTable(platform::kernel::TheKernel().Table());
    IfPersistentStorage::SetAvailable(true);
    IfPersistentStorage::Open("Debug")->DeleteSection("Trace1");
    AttachSimpleTraceProvider(new CallingProvider);
    // The fixture never deletes the provider itself, and a test that detaches it and attaches
    // another has to set this pointer again.
    provider = CurrentSimpleTraceProvider();
  }
  ~TraceListWindowsTest() override {
    // Detaching also closes the list windows, so it comes while the IDE mode is still on.
    DetachSimpleTraceProvider();
    platform::orvikcore::SetUsingMode(UsingMode::Batch);
  }

  static IfListWindow2* Open(const std::string& name) {
    return dynamic_cast<IfListWindow2*>(IfDesktop::Instance().CreateWnd(name, true));
  }
  static DbuTraceWindowBase& Model(IfListWindow2* window) {
    return *dynamic_cast<DbuTraceWindowBase*>(window->GetModel());
  }
  // Records at consecutive addresses from `from`, one cycle each, and everything
  // handed on to the windows.
  void Run(const std::vector<uint32_t>& pcs) {
    // The addresses are used as given and the cycle count goes on across calls, so in a fresh test
    // row n carries cycle n + 1. A test that starts a new run sets `cycles` back to 0 itself.
    for (uint32_t pc : pcs)
      AddTraceRecord(pc, ++cycles);
    FlushAfterRun(0);
    Settle();
  }
  // Waits for the worker first, because its notices to the windows are run by the idle chores
  // afterwards. The chores are repeated while they ask for another round, at most 5000 times with
  // 1 ms between, so a chore that keeps asking cannot hang the test.
  void Settle() {
    provider->WaitUntilFiled();
    bool again = true;
    for (int i = 0; i < 5000 && again; ++i) {
      IfRunIdleChores(&again);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // "ID TEXT[ disabled][ checked]" per item.
  static std::vector<std::string> Menu(IfListWindow2* window) {
    DbuTraceWindowBase& model = Model(window);
    // The menu goes by the rows the view has read, so the count is read first; otherwise Clear and
    // Find would still be greyed out after a run.
    model.GetRowCount();
    std::vector<IfListModel2::MenuItem> items;
    model.GetContextMenu(items);
    std::vector<std::string> texts;
    for (const auto& item : items)
      texts.push_back(std::to_string(item.id) + " " + IfU2M(item.text) + (item.enabled ? "" : " disabled") +
                      (item.checked ? " checked" : ""));
    return texts;
  }
  static std::vector<std::string> Lines(IfListWindow2* window) {
    IfFlatListModel& model = *window->GetModel()->GetFlatListModel();
    std::vector<std::string> lines;
    // Reads the model as a view would, joining a line's cells with '|'. A line of the function
    // trace thus gives row, cycles and name, as in "2|3| <unknown>".
    for (int line = 0; line < model.GetRowCount(); ++line) {
      std::string text;
      for (int column = 0; column < model.GetColumnCount(); ++column)
        text += (column ? "|" : "") + IfU2M(model.GetCellText(line, column));
      lines.push_back(text);
    }
    return lines;
  }

  DbuSimpleTraceDataProvider* provider = nullptr;
  uint64_t cycles = 0;
};

TEST_F(TraceListWindowsTest, TheMenusFollowTheTraceAndItsRows) {
  IfListWindow2* trace = Open("Driver-Trace");
  IfListWindow2* calls = Open("Function-Trace");
  ASSERT_TRUE(trace && calls);
  EXPECT_THAT(Menu(trace), ElementsAre("200 Enable", "201 Clear disabled", "202 Embed Source checked",
                                       "203 Browse disabled", "204 Find... disabled", "205 Save..."));
  // Without Embed Source the later ids move down by one: 203 is Browse in the trace but Find here,
  // and 204 is Find there but Save here.
  EXPECT_THAT(Menu(calls), ElementsAre("200 Enable", "201 Clear disabled", "202 Browse disabled",
                                       "203 Find... disabled", "204 Save..."));
  Model(trace).HandleContextMenu(200);
  EXPECT_TRUE(IsTraceEnabled(provider));
  Run({0x8000, 0x8001});
  EXPECT_THAT(Menu(trace), ElementsAre("200 Enable checked", "201 Clear", "202 Embed Source checked",
                                       "203 Browse disabled", "204 Find...", "205 Save..."));
  // A greyed-out command does nothing, even when sent.
  Model(trace).HandleContextMenu(203);
  EXPECT_FALSE(provider->IsBrowsing());
  // With a line selected the item browses, checked in both lists.
  trace->SetSelection(0);
  Model(trace).HandleContextMenu(203);
  EXPECT_THAT(Menu(trace), Contains("203 Browse checked"));
  EXPECT_THAT(Menu(calls), Contains("202 Browse disabled checked")) << "nothing selected there";
  Model(trace).HandleContextMenu(203);
  EXPECT_FALSE(provider->IsBrowsing());
  Model(trace).HandleContextMenu(202);
  EXPECT_FALSE(provider->IsMixedMode());
  Model(trace).HandleContextMenu(201);
  EXPECT_EQ(provider->GetRowCount(), 0u);
  EXPECT_EQ(trace->GetSelection(), -1);
  EXPECT_THAT(Menu(trace), Contains("201 Clear disabled"));
  // The switch belongs to the provider, so the function trace's Enable turns off what the trace's
  // Enable turned on.
  Model(calls).HandleContextMenu(200);
  EXPECT_FALSE(IsTraceEnabled(provider));
}

TEST_F(TraceListWindowsTest, ColumnsAndHelpTags) {
  IfListWindow2* trace = Open("Driver-Trace");
  std::vector<ListCell> headers;
  ASSERT_EQ(Model(trace).GetColumns(headers), 3);
  std::vector<std::string> texts;
  for (const ListCell& cell : headers)
    texts.push_back(IfU2M(cell.text) + " " + std::to_string(cell.word0));
  EXPECT_THAT(texts, ElementsAre("# 80", "Cycles 80", "Trace 300"));
  EXPECT_EQ(IfU2M(trace->GetTitle()), "Trace");
  std::string tag;
  EXPECT_TRUE(Model(trace).GetHelpTag(tag));
  EXPECT_EQ(tag, "PXW_DBU_WND_TRACE");
  EXPECT_TRUE(Model(Open("Function-Trace")).GetHelpTag(tag));
  EXPECT_EQ(tag, "PXW_DBU_WND_FUNCTION_TRACE");
  DbuSimpleTraceDataProvider extra(0, 10);
  // This provider was never attached, and a list over it reports the extra tag instead of the main
  // trace's. Declared after its provider, the list is destroyed before it.
  DbuTraceListWindow extraList(&extra);
  EXPECT_TRUE(extraList.GetHelpTag(tag));
  EXPECT_EQ(tag, "PXW_DBU_WND_TRACE_EXTRA");
}

// Calls, returns into the caller and the lines after a gap, as both lists show them.
TEST_F(TraceListWindowsTest, TheFunctionTraceFollowsCallsAndReturns) {
  SetTraceEnabled(provider, true);
  IfListWindow2* trace = Open("Driver-Trace");
  IfListWindow2* calls = Open("Function-Trace");
  // Source lines are switched off so that line numbers equal row numbers below.
  Model(trace).HandleContextMenu(202);
  Run({0x8000, 0x8100, 0x9000, 0x8101, 0x9100, 0x8200, 0x8201, 0x8003});
  // Each line is the first row after a call or return, indented by one blank per open call. The
  // call in row 1 gives row 2 at depth 1, the call in row 3 gives row 4 at depth 2, and the
  // returns in rows 5 and 6 give rows 6 and 7 at depths 1 and 0.
  EXPECT_THAT(Lines(calls), ElementsAre("2|3| <unknown>", "4|5|  <unknown>", "6|7| <unknown>", "7|8|<unknown>"));
  // The timeline's jump to a cycle count selects its row in both lists.
  DkLocation at;
  // Cycle 5 belongs to row 4, and the second call line, index 1, starts at that row.
  ASSERT_TRUE(ShowMainTraceAtCycle(5, at));
  EXPECT_EQ(at.GetAddress(), 0x9100u);
  EXPECT_EQ(trace->GetSelection(), 4);
  EXPECT_EQ(calls->GetSelection(), 1);
  // The reset makes the gap but keeps the eight rows, so the next record becomes row 8 of 9, the
  // first one after the gap.
  ResetTraceRun();
  cycles = 0;
  Run({0x8000});
  std::vector<ListCell> cells;
  DbuTraceWindowBase& list = Model(trace);
  ASSERT_EQ(list.GetRowCount(), 9);
  ASSERT_TRUE(list.GetRowCells(8, cells));
  EXPECT_EQ(cells.at(0).style.color2, 0x000000FFu) << "the row after a gap is red";
  cells.clear();
  ASSERT_TRUE(list.GetRowCells(7, cells));
  EXPECT_EQ(cells.at(0).style.color2, 0u);
}

// The worker freezes the open lists while it files and, at the end, thaws them and
// brings the new last line into view when the view showed the end.
TEST_F(TraceListWindowsTest, NewLinesScrollOnlyAViewAtTheEnd) {
  SetTraceEnabled(provider, true);
  IfListWindow2* trace = Open("Driver-Trace");
  Model(trace).HandleContextMenu(202);
  Model(trace).GetRowCount();
  // Acknowledging empties the recorded updates, so what is compared below comes from the next run
  // alone.
  trace->AcknowledgeUpdate();
  Run({0x8000, 0x8001, 0x8002});
  // Three rows make 2 the last line's index, and that line is brought into view; the -1 further
  // down means no scrolling.
  EXPECT_THAT(trace->Updates(), ElementsAre("freeze", "thaw", "normal 2"));
  std::vector<uint32_t> many(40, 0x8000);
  Model(trace).GetRowCount();
  Run(many);
  Model(trace).GetRowCount();
  // With 43 rows in the list, the view goes to the top, away from the end, before the next row
  // arrives.
  trace->ScrollTo(0);
  trace->AcknowledgeUpdate();
  Run({0x8000});
  EXPECT_THAT(trace->Updates(), ElementsAre("freeze", "thaw", "normal -1"));
}

TEST_F(TraceListWindowsTest, SavingWritesOneLinePerListLine) {
  SetTraceEnabled(provider, true);
  IfListWindow2* trace = Open("Driver-Trace");
  Model(trace).HandleContextMenu(202);
  Run({0x8000, 0x8001});
  const std::string path = testing::TempDir() + "/trace-list-save.txt";
  // A file left by an earlier run must not pass for this one's output.
  std::filesystem::remove(path);
  IfFileDialog::ClearHistory();
  // The answer has to be queued before the command asks for a path.
  IfFileDialog::ScriptAnswer(path);
  Model(trace).GetRowCount();
  Model(trace).HandleContextMenu(205);
  // Opened in binary, or Windows would turn the \r\n under test into \n.
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::vector<std::string> lines = Lines(trace);
  std::string expected;
  for (std::string line : lines) {
    std::replace(line.begin(), line.end(), '|', '\t');
    expected += line + "\r\n";
  }
  // Two empty texts would compare equal, so the number of lines is checked too.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(text.str(), expected);
  ASSERT_EQ(IfFileDialog::History().size(), 1u);
  EXPECT_EQ(IfFileDialog::History()[0].title, "Save trace data");
  EXPECT_EQ(IfFileDialog::History()[0].defaultName, "trace.txt");
  // The folder does not exist: nothing can be written there, and the save must not create it.
  IfFileDialog::ScriptAnswer(testing::TempDir() + "/no-such-folder/functrace.txt");
  Model(Open("Function-Trace")).HandleContextMenu(204);
  EXPECT_EQ(IfFileDialog::History().back().defaultName, "functrace.txt");
  EXPECT_FALSE(std::filesystem::exists(testing::TempDir() + "/no-such-folder"));
}

// A range search through the dialog lists the rows in the find list, which leads back
// to them in both lists and keeps them while it is closed; a search without hits
// empties it and leaves it closed; reloading the program empties it.
TEST_F(TraceListWindowsTest, TheFindListLeadsBackToTheRowsFound) {
  using namespace platform::mfc;
  TraceFindDialogHelper dialog;
  SetTraceEnabled(provider, true);
  IfListWindow2* trace = Open("Driver-Trace");
  IfListWindow2* calls = Open("Function-Trace");
  Model(trace).HandleContextMenu(202);
  Run({0x8100, 0x8000, 0x8001, 0x8002});
  const auto find = [&](const char* from, const char* to) {
    // The command opens a modal dialog, so its script is queued first; the row count is read after
    // that so that Find is enabled.
    ScriptDialog({UncheckButton(DbuTraceGenericFindDlg::kTextSearch), CheckButton(DbuTraceGenericFindDlg::kUseRange),
                  TypeText(DbuTraceGenericFindDlg::kRangeStart, from), TypeText(DbuTraceGenericFindDlg::kRangeEnd, to),
                  PressButton(IDOK)});
    Model(trace).GetRowCount();
    Model(trace).HandleContextMenu(204);
  };
  find("8001", "8002");
  auto* found = dynamic_cast<IfListWindow2*>(IfDesktop::Instance().GetVisibleWindow("Find-In-Trace"));
  ASSERT_NE(found, nullptr) << "hits open the list";
  EXPECT_THAT(Lines(found), ElementsAre("2|3|Memory:0x8001", "3|4|Memory:0x8002"));
  std::string tag;
  EXPECT_TRUE(found->GetModel()->GetHelpTag(tag));
  EXPECT_EQ(tag, "PXW_DBU_WND_FIND_IN_TRACE");
  found->GetModel()->GetFlatListModel()->DoubleClick(1, 0);
  EXPECT_EQ(trace->GetSelection(), 3);
  EXPECT_EQ(calls->GetSelection(), 0) << "the call line of the call before the row";
  IfDesktop::Instance().CloseWnd("Find-In-Trace");
  EXPECT_THAT(Lines(Open("Find-In-Trace")), ElementsAre("2|3|Memory:0x8001", "3|4|Memory:0x8002"));
  IfDesktop::Instance().CloseWnd("Find-In-Trace");
  find("9000", "9FFF");
  EXPECT_TRUE(FindResults(provider).empty());
  EXPECT_EQ(IfDesktop::Instance().GetVisibleWindow("Find-In-Trace"), nullptr) << "no hits, no list";
  // One hit is put back first, or the list would be empty already when the reload is announced.
  find("8000", "8000");
  EXPECT_EQ(FindResults(provider).size(), 1u);
  DispatchKernelNotification(2);
  EXPECT_TRUE(FindResults(provider).empty());
  EXPECT_EQ(provider->GetRowCount(), 0u);
}

// The driver menu's items open the windows once the debug session started; the
// function trace only for a provider that tells calls apart.
TEST_F(TraceListWindowsTest, TheMenuOpensTheWindowsOnceTheSessionStarted) {
  // Starts as true so that the first check proves the look-up wrote false. Command 37407 opens the
  // trace and 37416 the function trace.
  bool enabled = true;
  ASSERT_TRUE(IfUpdateGlobalCommand(37407, enabled));
  EXPECT_FALSE(enabled) << "before event 7";
  DispatchKernelNotification(7);
  ASSERT_TRUE(IfUpdateGlobalCommand(37407, enabled));
  EXPECT_TRUE(enabled);
  ASSERT_TRUE(IfUpdateGlobalCommand(37416, enabled));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(IfDesktop::Instance().GetVisibleWindow("Function-Trace"), nullptr);
  EXPECT_TRUE(IfRouteGlobalCommand(37416));
  EXPECT_NE(IfDesktop::Instance().GetVisibleWindow("Function-Trace"), nullptr);
  DetachSimpleTraceProvider();
  EXPECT_EQ(IfDesktop::Instance().GetWindow("Function-Trace"), nullptr) << "the windows close with the provider";
  // The plain provider does not tell calls apart. Event 7 is sent again for it, so the disabled
  // command cannot be put down to a session that has not started.
  AttachSimpleTraceProvider(new DbuSimpleTraceDataProvider(0, 10));
  provider = CurrentSimpleTraceProvider();
  DispatchKernelNotification(7);
  ASSERT_TRUE(IfUpdateGlobalCommand(37416, enabled));
  EXPECT_FALSE(enabled) << "no calls in this trace";
  EXPECT_TRUE(IfRouteGlobalCommand(37407));
  EXPECT_NE(IfDesktop::Instance().GetVisibleWindow("Driver-Trace"), nullptr);
}

}  // namespace

namespace {

// The IDE shows both lists in the trace view: its strip follows the lists' commands at
// each idle moment, hides what a list does not have, and its buttons run the commands.
TEST_F(TraceListWindowsTest, TheViewsStripFollowsAndRunsTheCommands) {
  auto* trace = dynamic_cast<DbuTraceMfcWindow*>(Open("Driver-Trace"));
  auto* calls = dynamic_cast<DbuTraceMfcWindow*>(Open("Function-Trace"));
  ASSERT_TRUE(trace && calls);
  // The return type is spelled out because plain deduction would give a CWnd by value, a copy of
  // the control.
  const auto control = [](DbuTraceMfcWindow* view, UINT id) -> CWnd& { return *view->DialogBar().GetDlgItem(id); };
  const auto visible = [&](DbuTraceMfcWindow* view, UINT id) { return (control(view, id).GetStyle() & WS_VISIBLE) != 0; };
  const auto checked = [&](DbuTraceMfcWindow* view, UINT id) {
    return control(view, id).SendMessage(BM_GETCHECK) == BST_CHECKED;
  };
  EXPECT_TRUE(visible(trace, TraceDialogBar::kMixedMode));
  EXPECT_FALSE(visible(calls, TraceDialogBar::kMixedMode)) << "the function trace has no source lines";
  EXPECT_TRUE(visible(trace, TraceDialogBar::kColumns)) << "the simulator's rows carry the expressions";
  // The strip takes over the commands' states at an idle moment, so the checks below need one
  // first.
  IfRunIdleChores();
  EXPECT_FALSE(checked(trace, TraceDialogBar::kOnOff));
  EXPECT_FALSE(control(trace, TraceDialogBar::kClear).IsWindowEnabled());
  EXPECT_FALSE(control(trace, TraceDialogBar::kFind).IsWindowEnabled());
  EXPECT_FALSE(control(trace, TraceDialogBar::kSettings).IsWindowEnabled()) << "no settings dialog";
  EXPECT_TRUE(checked(trace, TraceDialogBar::kMixedMode));
  EXPECT_FALSE(control(trace, TraceDialogBar::kProgress).IsWindowEnabled()) << "nothing being filed";
  // Each button is its icon alone; only the progress bar has texts.
  const std::pair<UINT, const char*> looks[] = {
      {TraceDialogBar::kOnOff, "IDI_DBU_TRACE_ONOFF 16x16||"},
      {TraceDialogBar::kClear, "IDI_DBU_TRACE_CLEAR 16x16||"},
      {TraceDialogBar::kMixedMode, "IDI_DBU_TRACE_MIXEDMODE 16x16||"},
      {TraceDialogBar::kBrowse, "IDI_DBU_TRACE_BROWSE 16x16||"},
      {TraceDialogBar::kFind, "IDI_DBU_TRACE_FIND 16x16||"},
      {TraceDialogBar::kSave, "IDI_DBU_PROF_SAVE 16x16||"},
      {TraceDialogBar::kSettings, "IDI_DBU_TRACE_SETTINGS 16x16||"},
      {TraceDialogBar::kColumns, "IDI_DBU_TRACE_COLUMNS 16x16||"},
      {TraceDialogBar::kProgress, "|Show progress|Progress"},
  };
  // Checked on the function trace's strip, where the mixed-mode button is hidden but keeps its
  // icon.
  for (const auto& [id, look] : looks) EXPECT_EQ(look, ToolStripText(calls->DialogBar(), id)) << id;

  platform::mfc::Click(control(trace, TraceDialogBar::kOnOff));
  EXPECT_TRUE(IsTraceEnabled(provider));
  Run({0x8100, 0x8000});
  Model(trace).GetRowCount();  // as the view reads the rows it was told of
  // Run's idle rounds came before the view had read the new rows, so one more is needed for Clear
  // and Find to become enabled.
  IfRunIdleChores();
  EXPECT_TRUE(checked(trace, TraceDialogBar::kOnOff));
  EXPECT_TRUE(checked(calls, TraceDialogBar::kOnOff)) << "one switch for both lists";
  EXPECT_TRUE(control(trace, TraceDialogBar::kClear).IsWindowEnabled());
  EXPECT_TRUE(control(trace, TraceDialogBar::kFind).IsWindowEnabled());

  CWnd& mixed = control(trace, TraceDialogBar::kMixedMode);
  // The button takes the focus first, so that finding it on the list afterwards shows that the
  // click moved it.
  platform::mfc::Focus(&mixed);
  platform::mfc::Click(mixed);
  EXPECT_FALSE(provider->IsMixedMode());
  EXPECT_EQ(trace, CWnd::GetFocus()) << "the keyboard goes back to the list";
  // Clear on one strip empties the provider that both lists share.
  platform::mfc::Click(control(calls, TraceDialogBar::kClear));
  EXPECT_EQ(provider->GetRowCount(), 0u);
}

}  // namespace
