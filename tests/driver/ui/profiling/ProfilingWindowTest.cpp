// The Function Profiler window's model as the IDE framework reads it: its lines and cells
// from the manager's snapshot, sorting by a clicked column, the callee lines under an
// opened function, the check boxes and filter files of the flat sources, and the text it
// saves.
#include "driver/ui/profiling/DbuProfilingWindow.h"

#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingMfcWindow.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "platform/mfc/CDC.h"
#include "platform/orvikcore/IfContentStorage.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/framework/QuietDriverLink.h"
#include "tests/driver/framework/ToolStripText.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"
#include "tests/driver/ui/profiling/TestSamplingPartner.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

using profiling_test::kF;
using profiling_test::kG;
using profiling_test::kMain;

// main [0x100, 0x140), f [0x140, 0x180), g [0x180, 0x1C0).
ProgramRanges FlatProgram() {
  ProgramRanges program;
  program.code = {{0x100, 0x140, {{1, "main"}}}, {0x140, 0x180, {{2, "f"}}}, {0x180, 0x1C0, {{3, "g"}}}};
  return program;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct ProfilingWindowTest : profiling_test::ProfilingSessionTest {
  void SetUp() override {
    ProfilingSessionTest::SetUp();
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
    IfPersistentStorage::SetAvailable(true);
    SetProgramRangeLister(FlatProgram);
    manager = &DbuProfilingManager::Instance();
    PrepareSession(*manager, {2}, 1).StartProfilingSession();
  }
  void TearDown() override {
    owned.reset();
    DbuProfilingManager::Shutdown();
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
    ProfilingSessionTest::TearDown();
  }
  // The window opened on the source, profiling on.
  DbuProfilingWindowProvider& Open(int32_t source) {
    if (source != manager->GetSource())
      manager->SetSource(source);
    manager->SetProfilingEnabled(true);
    owned = std::make_unique<DbuProfilingWindowProvider>();
    owned->ShowWindow(true);
    window = owned.get();
    return *window;
  }
  // main called once, f three times and g twice, each for 10 cycles a call; main called
  // f, g and h.
  static void RunCalls() {
    std::lock_guard guard(ProfilingLock());
    std::vector<ProfiledFunction*> functions;
    ListProfiledFunctions(functions);
    const auto named = [&](const std::string& name) {
      for (ProfiledFunction* function : functions)
        if (function->keyName == name)
          return function;
      return static_cast<ProfiledFunction*>(nullptr);
    };
    uint64_t t = 0;
    for (const auto& [name, calls] : {std::pair{"main", 1}, {"f", 3}, {"g", 2}})
      for (int i = 0; i < calls; ++i) {
        named(name)->profiler->Enter(t);
        named(name)->profiler->Leave(t += 10);
      }
    DbuFullProfiler* main = named("main")->profiler;
    for (const char* callee : {"f", "g", "h"}) {
      main->CalleeEntered(named(callee), t);
      main->CalleeLeft(named(callee), t += 5);
    }
    AdvanceProfilingTime(t);
  }
  // The flat source's counts: two samples in main, one in f.
  static void CountSamples() {
    std::lock_guard guard(ProfilingLock());
    for (uint32_t pc : {0x100u, 0x120u, 0x150u})
      CountSampleAt(pc);
    AdvanceProfilingTime(3);
  }
  // The figures as the updater would make them, and the window's confirmation that
  // re-reads them.
  void Refresh() {
    manager->RefreshSnapshot();
    IfRunIdleChores();
    window->AcknowledgeUpdate(window->LatestIssuedUpdate());
  }
  std::vector<std::string> Lines() {
    std::vector<ListCell> headers;
    window->GetColumns(headers);
    std::vector<std::string> lines;
    for (int64_t line = 0; line < window->GetLineCount(); ++line) {
      std::vector<ListCell> cells;
      window->GetRowCells(line, cells);
      std::string text = IfU2M(window->GetLinePrefix(line));
      for (size_t i = 0; i < cells.size(); ++i)
        text += (i ? "|" : "") + IfU2M(cells[i].text);
      lines.push_back(text);
    }
    return lines;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int64_t line = 0; line < window->GetLineCount(); ++line)
      names.push_back(window->ItemAt(line)->profiler->GetName());
    return names;
  }

  DbuProfilingManager* manager = nullptr;
  std::unique_ptr<DbuProfilingWindowProvider> owned;
  // The window's model the test reads: its own or the desktop's.
  DbuProfilingWindowProvider* window = nullptr;
};

TEST_F(ProfilingWindowTest, AColumnClickedAgainTurnsItsOrderRound) {
  DbuProfilingWindowProvider& shown = Open(1);
  RunCalls();
  Refresh();
  shown.ColumnClick(1);
  Refresh();
  EXPECT_THAT(Names(), ElementsAre("f", "g", "main", "h", "<Other>"));
  shown.ColumnClick(1);
  Refresh();
  EXPECT_THAT(Names(), ElementsAre("h", "<Other>", "main", "g", "f"));
  // Another column starts descending again.
  shown.ColumnClick(0);
  Refresh();
  EXPECT_THAT(Names(), ElementsAre("main", "h", "g", "f", "<Other>"));
}

// The sort column and direction outlive the window in its state storage; a storage without
// them gives the first column, descending.
TEST_F(ProfilingWindowTest, TheSortSettingsOutliveTheWindow) {
  DbuProfilingWindowProvider& first = Open(1);
  RunCalls();
  Refresh();
  first.ColumnClick(1);
  first.ColumnClick(1);
  IfContentStorage storage;
  EXPECT_TRUE(first.SaveContent(storage));
  EXPECT_EQ(1, storage.Restore("ProfSortColumn", -1));
  EXPECT_EQ(0, storage.Restore("ProfSortHow", -1));

  DbuProfilingWindowProvider& next = Open(1);
  EXPECT_TRUE(next.RestoreContent(storage));
  Refresh();
  EXPECT_THAT(Names(), ElementsAre("h", "<Other>", "main", "g", "f")) << "calls ascending";
  IfContentStorage none;
  next.ColumnClick(1);
  EXPECT_TRUE(next.RestoreContent(none));
  Refresh();
  EXPECT_THAT(Names(), ElementsAre("main", "h", "g", "f", "<Other>")) << "names descending";
}

// The percentages refer to the total of the snapshot the lines come from, not to the
// clock, which may have moved on since.
TEST_F(ProfilingWindowTest, PercentagesReferToTheTotalOfTheirSnapshot) {
  DbuProfilingWindowProvider& shown = Open(1);
  RunCalls();
  manager->RefreshSnapshot();
  {
    std::lock_guard guard(ProfilingLock());
    AdvanceProfilingTime(150);
  }
  IfRunIdleChores();
  shown.AcknowledgeUpdate(shown.LatestIssuedUpdate());
  ASSERT_LT(0, shown.GetLineCount());
  EXPECT_EQ("main|1|10|13.33|25|33.33", Lines()[0]) << "of the snapshot's 75 cycles";
}

// A window that closes silences only itself: the window opened after it still hears of
// new figures.
TEST_F(ProfilingWindowTest, AClosingWindowLeavesANewerOneListening) {
  manager->SetProfilingEnabled(true);
  auto older = std::make_unique<DbuProfilingWindowProvider>();
  Open(1);
  older.reset();
  RunCalls();
  Refresh();
  EXPECT_THAT(Lines(), Contains("main|1|10|13.33|25|33.33"));
}

TEST_F(ProfilingWindowTest, InAFlatSourceTheNameColumnDescendingRunsAToZ) {
  DbuProfilingWindowProvider& shown = Open(2);
  CountSamples();
  Refresh();
  shown.ColumnClick(0);
  Refresh();
  EXPECT_THAT(Names(), ElementsAre("<Idle>", "<No function>", "f", "g", "main"));
  std::vector<ListCell> headers;
  shown.GetColumns(headers);
  ASSERT_EQ(3u, headers.size());
  EXPECT_EQ(L"PC Samples (%)", headers[2].text);
  IfListModel2::ListSpec spec;
  shown.GetListSpec(spec);
  EXPECT_TRUE(spec.flags[3]) << "flat rows carry check boxes";
}

TEST_F(ProfilingWindowTest, AFilterFileExcludesTheTrimmedNamesItListsAndNoOthers) {
  DbuProfilingWindowProvider& shown = Open(2);
  CountSamples();
  Refresh();
  const std::string path = testing::TempDir() + "/profiling-filter.txt";
  std::ofstream(path, std::ios::binary) << " main \n\n\t\r\nnobody\n";
  IfFileDialog::ScriptAnswer(path);
  shown.HandleContextMenu(DbuProfilingWindowProvider::kLoadFilter);
  std::vector<std::string> excluded;
  for (int64_t line = 0; line < shown.GetLineCount(); ++line)
    if (!*shown.GetLineCheck(line))
      excluded.push_back(shown.ItemAt(line)->profiler->GetName());
  EXPECT_THAT(excluded, ElementsAre("main"));
  // The live profiler follows, so main's samples count no more.
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  for (const DbuProfiler* profiler : live)
    EXPECT_EQ(profiler->GetName() == "main", profiler->excluded) << profiler->GetName();
  // A line longer than any name ends the read: what came before it applies.
  std::ofstream(path, std::ios::binary) << "f\n" << std::string(5000, 'g') << "\ng\n";
  IfFileDialog::ScriptAnswer(path);
  shown.HandleContextMenu(DbuProfilingWindowProvider::kLoadFilter);
  excluded.clear();
  for (int64_t line = 0; line < shown.GetLineCount(); ++line)
    if (!*shown.GetLineCheck(line))
      excluded.push_back(shown.ItemAt(line)->profiler->GetName());
  EXPECT_THAT(excluded, ElementsAre("f", "main"));
}

TEST_F(ProfilingWindowTest, UncheckAllThenSaveListsEveryRowInWindowOrder) {
  DbuProfilingWindowProvider& shown = Open(2);
  CountSamples();
  Refresh();
  shown.HandleContextMenu(DbuProfilingWindowProvider::kUncheckAll);
  const std::string path = testing::TempDir() + "/profiling-saved-filter.txt";
  IfFileDialog::ScriptAnswer(path);
  shown.HandleContextMenu(DbuProfilingWindowProvider::kSaveFilter);
  ASSERT_THAT(Names(), ElementsAre("<Idle>", "<No function>", "f", "g", "main"));
  EXPECT_EQ("<Idle>\n<No function>\nf\ng\nmain\n", ReadFile(path));
  for (int64_t line = 0; line < shown.GetLineCount(); ++line) {
    EXPECT_EQ(false, shown.GetLineCheck(line)) << line;
    std::vector<ListCell> cells;
    shown.GetRowCells(line, cells);
    for (const ListCell& cell : cells)
      EXPECT_EQ(2u, (cell.style.color2 >> 24) & 2u) << "the excluded colour, line " << line;
  }
  // A click on a box checks its row again.
  shown.ToggleRowCheck(1);
  EXPECT_EQ(true, shown.GetLineCheck(1));
}

TEST_F(ProfilingWindowTest, ThreeCalleesGiveThreeChildLinesThatStayOpenAcrossARebuild) {
  DbuProfilingWindowProvider& shown = Open(1);
  RunCalls();
  Refresh();
  ASSERT_EQ("main", shown.ItemAt(0)->profiler->GetName());
  shown.ExpandLine(0, true);
  // The figures' total is the clock's 75 cycles.
  const std::vector<std::string> expected = {"main|1|10|13.33|25|33.33", "|- f|1|||5|", "|- g|1|||5|",
                                             "`- h|1|||5|", "h|0|0| 0.00|0| 0.00"};
  std::vector<std::string> lines = Lines();
  lines.resize(5);
  EXPECT_EQ(expected, lines);
  Refresh();
  lines = Lines();
  lines.resize(5);
  EXPECT_EQ(expected, lines);
  EXPECT_EQ(std::nullopt, shown.GetLineCheck(0)) << "no check boxes in a call source";
}

TEST_F(ProfilingWindowTest, TheGraphFlagBarsThePercentagesInTheWindowButNotInTheSavedText) {
  DbuProfilingWindowProvider& shown = Open(1);
  RunCalls();
  Refresh();
  shown.SetGraph(true);
  std::vector<ListCell> cells;
  shown.GetRowCells(0, cells);
  EXPECT_THAT(IfU2M(cells[3].text), StartsWith("{{0.13"));
  std::ostringstream saved;
  shown.SaveText(saved);
  EXPECT_THAT(saved.str(), StartsWith("Function\tCalls\tFlat Time\tFlat Time (%)\tAcc. Time\tAcc. Time (%)\n"
                                      "main\t1\t10\t13.33\t25\t33.33\n"));
  EXPECT_EQ(std::string::npos, saved.str().find("{{"));
}

// What the window offers: its help topic; without PC sampling no intervals; idle, no
// progress; the menu follows the switch and the source; off, no lines.
TEST_F(ProfilingWindowTest, WhatTheWindowOffersFollowsTheSwitchAndTheSource) {
  DbuProfilingWindowProvider& shown = Open(1);
  std::string tag;
  EXPECT_TRUE(shown.GetHelpTag(tag));
  EXPECT_EQ("PXW_DBU_WND_PROFILING", tag);
  EXPECT_FALSE(shown.CanUseIntervals());
  int32_t done = 7, total = 7;
  shown.GetProgress(done, total);
  EXPECT_EQ(0, done);
  EXPECT_EQ(0, total);
  const auto menu = [&] {
    std::vector<IfListModel2::MenuItem> items;
    shown.GetContextMenu(items);
    std::vector<std::string> texts;
    for (const IfListModel2::MenuItem& item : items)
      texts.push_back(IfU2M(item.text) + (item.enabled ? "" : " -") + (item.checked ? " *" : ""));
    return texts;
  };
  EXPECT_THAT(menu(), ElementsAre("Enable *", " -", "Clear", " -", "Source: Trace (calls) *", "Source: Trace (flat)"));
  shown.HandleContextMenu(3);
  EXPECT_THAT(menu(), ElementsAre("Enable *", " -", "Clear", " -", ">Filtering", "Check all", "Uncheck all",
                                  "Load...", "Save...", "< -", " -", "Source: Trace (calls)", "Source: Trace (flat) *"));
  CountSamples();
  Refresh();
  // A command the menu does not hold switches nothing.
  shown.HandleContextMenu(7);
  EXPECT_TRUE(manager->IsProfilingEnabled());
  shown.HandleContextMenu(DbuProfilingWindowProvider::kEnable);
  EXPECT_FALSE(manager->IsProfilingEnabled());
  Refresh();
  EXPECT_EQ(0, shown.GetLineCount());
  EXPECT_THAT(menu(), ElementsAre("Enable", " -", "Clear -", " -", ">Filtering -", "Check all -", "Uncheck all -",
                                  "Load... -", "Save... -", "< -", " -", "Source: Trace (calls) -",
                                  "Source: Trace (flat) - *"));
}

// A driver with PC samples, whose profiling window is registered with the desktop.
struct ProfilingWindowSamplingTest : ProfilingWindowTest {
  void SetUp() override {
    ProfilingWindowTest::SetUp();
    LinkDriver(&driver);
    manager->RegisterSourceKind(3);
    RegisterProfilingWindow();
  }
  void TearDown() override {
    manager->SetProfilingEnabled(false);
    IfDesktop::Instance().CloseAll();
    ProfilingWindowTest::TearDown();
    ShutdownPcSampling();
    UnlinkDriver(&driver);
  }
  // Samples at 4, 8, 12 and 16 cycles in main, f, main, f, in two batches, counted.
  static void Sample() {
    PushPcSamples({{4, 0x100}, {8, 0x140}});
    PushPcSamples({{12, 0x100}, {16, 0x140}});
    for (int wait = 0; wait < 1000 && KeptSampleCount() < 4; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int wait = 0; wait < 1000; ++wait) {
      std::lock_guard guard(ProfilingLock());
      if (GetProfilingTotal() == 4)
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The lines of f and main (A to Z).
  std::vector<std::string> Counted() {
    std::vector<std::string> lines;
    for (const std::string& line : Lines())
      if (line.starts_with("f|") || line.starts_with("main|"))
        lines.push_back(line);
    return lines;
  }

  QuietDriverLink driver;
};

// A sampling partner has its item in the sampling source's menu, checked as the partner
// is switched; the item switches it, and the window takes the partner's columns anew: its
// cells, its order and its title in the saved text.
TEST_F(ProfilingWindowSamplingTest, ThePartnersItemBringsItsColumnsAndTheirOrder) {
  auto owned = std::make_unique<profiling_test::TestSamplingPartner>();
  profiling_test::TestSamplingPartner& partner = *owned;
  manager->SetSymbiont(std::move(owned));
  DbuProfilingWindowProvider& shown = Open(3);
  Sample();
  partner.AddLive(0x100, 9);
  Refresh();
  const auto partnerItem = [&] {
    std::vector<IfListModel2::MenuItem> items;
    shown.GetContextMenu(items);
    const IfListModel2::MenuItem& item = items.back();
    EXPECT_EQ(L"", items[items.size() - 2].text) << "a separator before it";
    return IfU2M(item.text) + (item.enabled ? "" : " -") + (item.checked ? " *" : "");
  };
  EXPECT_EQ("Power figures", partnerItem());
  EXPECT_THAT(Counted(), ElementsAre("f|2|50.00", "main|2|50.00"));

  shown.HandleContextMenu(DbuProfilingWindowProvider::kPartner);
  EXPECT_TRUE(partner.IsEnabled());
  EXPECT_EQ("Power figures *", partnerItem());
  Refresh();
  EXPECT_THAT(Counted(), ElementsAre("f|2|50.00|0", "main|2|50.00|9"));
  shown.ColumnClick(3);
  Refresh();
  EXPECT_THAT(Counted(), ElementsAre("main|2|50.00|9", "f|2|50.00|0")) << "the partner's order";
  std::ostringstream text;
  shown.SaveText(text);
  EXPECT_THAT(text.str(), StartsWith("Function\tPC Samples\tPC Samples (%)\tEnergy\nmain\t2\t50.00\t9\n"));

  // Only the sampling source has it to switch.
  ASSERT_TRUE(manager->SetSource(1));
  EXPECT_EQ("Power figures - *", partnerItem());
}

// "Profile Selection" shows its progress and then the interval's figures in the window it
// opens; switched off, the window shows the whole run's and keeps the interval to come
// back to.
TEST_F(ProfilingWindowSamplingTest, TheIntervalOpensTheWindowAndIsKeptWhenSwitchedOff) {
  ASSERT_TRUE(manager->SetSource(3));
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  Sample();
  platform::JournalTake();
  ProfileSamplingInterval(5, 13, "selection");
  // The bar runs over the interval and moves past each batch walked whole; the window
  // opens when the figures are made.
  EXPECT_THAT(platform::JournalTake(),
              ElementsAre(StartsWith("IfProgressBar show [Processing PC Samples]"), StartsWith("IfProgressBar 8"),
                          "IfDesktop::CreateWnd PROFILING2 shown"));
  auto* opened = dynamic_cast<IfListWindow2*>(IfDesktop::Instance().GetVisibleWindow(kProfilingWindowName));
  ASSERT_NE(nullptr, opened);
  window = dynamic_cast<DbuProfilingWindowProvider*>(opened->GetModel()->RealModel());
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(window->CanUseIntervals());
  EXPECT_TRUE(window->IsIntervalMode());
  EXPECT_EQ("selection", window->GetIntervalText());
  Refresh();
  EXPECT_THAT(Counted(), ElementsAre("f|1|50.00", "main|1|50.00"));
  window->SetIntervalMode(false);
  EXPECT_FALSE(window->IsIntervalMode());
  EXPECT_TRUE(window->HasInterval());
  EXPECT_EQ("selection", window->GetIntervalText());
  Refresh();
  EXPECT_THAT(Counted(), ElementsAre("f|2|50.00", "main|2|50.00"));
  // Switched off again (a second click before the strip caught up): the whole run stays.
  window->SetIntervalMode(false);
  Refresh();
  EXPECT_THAT(Counted(), ElementsAre("f|2|50.00", "main|2|50.00"));
  window->SetIntervalMode(true);
  Refresh();
  EXPECT_THAT(Counted(), ElementsAre("f|1|50.00", "main|1|50.00"));
}

// The view's tool strip as the idle update leaves it.
struct Strip {
  explicit Strip(DbuProfilingMfcWindow& view) : bar(view.DialogBar()) { IfRunIdleChores(); }
  CWnd& Control(UINT id) { return *bar.GetDlgItem(static_cast<int>(id)); }
  bool Enabled(UINT id) { return Control(id).IsWindowEnabled(); }
  bool Checked(UINT id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
  bool Visible(UINT id) { return (Control(id).GetStyle() & WS_VISIBLE) != 0; }
  // "enabled range pos" of the progress bar.
  std::string Progress() {
    CWnd& progress = Control(DbuProfilingDialogBar::kProgress);
    return std::string(progress.IsWindowEnabled() ? "enabled " : "disabled ") +
           std::to_string(progress.SendMessage(PBM_GETRANGE, FALSE)) + " " +
           std::to_string(progress.SendMessage(PBM_GETPOS));
  }
  std::vector<std::string> PaintedStatus() {
    CDC dc;
    bar.status.Paint(dc);
    return dc.Ops();
  }
  DbuProfilingDialogBar& bar;
};

DbuProfilingMfcWindow& OpenView() {
  RegisterProfilingWindow();
  auto* view = dynamic_cast<DbuProfilingMfcWindow*>(IfDesktop::Instance().CreateWnd(kProfilingWindowName, true));
  EXPECT_NE(nullptr, view) << "the IDE shows the window with its tool strip";
  return *view;
}

// Each button shows its icon; every control has its status text and its tooltip.
TEST_F(ProfilingWindowSamplingTest, TheStripsControlsShowTheirIconsAndTips) {
  Strip strip(OpenView());
  using Bar = DbuProfilingDialogBar;
  std::vector<std::string> seen;
  for (UINT id : {Bar::kEnable, Bar::kClear, Bar::kSave, Bar::kGraph, Bar::kProgress, Bar::kInterval, Bar::kIntervalText})
    seen.push_back(ToolStripText(strip.bar, id));
  EXPECT_THAT(seen,
              ElementsAre("IDI_DBU_PROF_CLOCK 16x16|Enable/disable|Enable/Disable",
                          "IDI_DBU_PROF_RESET 16x16|Clear window and restart measurement|Clear",
                          "IDI_DBU_PROF_SAVE 16x16|Save profiling log|Save",
                          "IDI_DBU_PROF_GRAPH 16x16|Show relative time as a graph or number|Graph",
                          "|Show progress|Progress",
                          "IDI_DBU_PROF_SNAP 16x16|Toggle between full profiling and timeline selection "
                          "profiling|Time-interval mode",
                          "|Selection profiling time interval|Selection profiling time interval"));
}

// While the target runs profiling cannot be switched, but the button still tells whether
// it is on; the buttons that need profiling on follow it; idle, the bar shows nothing.
TEST_F(ProfilingWindowSamplingTest, TheStripFollowsTheProfilingStateAndTheTarget) {
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  Strip strip(OpenView());
  using Bar = DbuProfilingDialogBar;
  EXPECT_TRUE(strip.Enabled(Bar::kEnable));
  EXPECT_TRUE(strip.Checked(Bar::kEnable));
  EXPECT_EQ("disabled 0 0", strip.Progress());
  kernel.SetRunning(true);
  IfRunIdleChores();
  EXPECT_FALSE(strip.Enabled(Bar::kEnable));
  EXPECT_TRUE(strip.Checked(Bar::kEnable));
  for (UINT id : {Bar::kClear, Bar::kSave, Bar::kGraph})
    EXPECT_TRUE(strip.Enabled(id)) << id;
  kernel.SetRunning(false);
  platform::mfc::Click(strip.Control(Bar::kGraph));
  IfRunIdleChores();
  EXPECT_TRUE(strip.Checked(Bar::kGraph));
  platform::mfc::Click(strip.Control(Bar::kEnable));
  IfRunIdleChores();
  EXPECT_FALSE(manager->IsProfilingEnabled());
  EXPECT_FALSE(strip.Checked(Bar::kEnable));
  for (UINT id : {Bar::kClear, Bar::kSave, Bar::kGraph})
    EXPECT_FALSE(strip.Enabled(id)) << id;
  EXPECT_TRUE(strip.Checked(Bar::kGraph)) << "the graph setting outlives the switch";
}

// "Profile Selection" checks the interval button and puts its text on yellow; switched off,
// the interval stays to come back to and its text turns grey on the button face.
TEST_F(ProfilingWindowSamplingTest, TheIntervalsTextIsYellowWhileItIsShown) {
  ASSERT_TRUE(manager->SetSource(3));
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  Sample();
  Strip strip(OpenView());
  using Bar = DbuProfilingDialogBar;
  EXPECT_TRUE(strip.Visible(Bar::kInterval));
  EXPECT_TRUE(strip.Visible(Bar::kIntervalText));
  EXPECT_FALSE(strip.Enabled(Bar::kInterval)) << "no interval yet";
  ProfileSamplingInterval(5, 13, "5 .. 13");
  const int repaints = platform::mfc::InvalidateCount(strip.bar);
  IfRunIdleChores();
  EXPECT_GT(platform::mfc::InvalidateCount(strip.bar), repaints);
  EXPECT_TRUE(strip.Enabled(Bar::kInterval));
  EXPECT_TRUE(strip.Checked(Bar::kInterval));
  EXPECT_THAT(strip.PaintedStatus(), Contains(HasSubstr("#ffff00")));
  EXPECT_THAT(strip.PaintedStatus(), Contains(AllOf(HasSubstr("DrawText \"5 .. 13\""), HasSubstr("#000000"))));
  platform::mfc::Click(strip.Control(Bar::kInterval));
  IfRunIdleChores();
  EXPECT_FALSE(IsIntervalMode());
  EXPECT_TRUE(IsIntervalKept());
  EXPECT_TRUE(strip.Enabled(Bar::kInterval));
  EXPECT_FALSE(strip.Checked(Bar::kInterval));
  const std::string face = platform::mfc::ColourText(GetSysColor(COLOR_BTNFACE));
  const std::string grey = platform::mfc::ColourText(GetSysColor(COLOR_GRAYTEXT));
  EXPECT_THAT(strip.PaintedStatus(), Contains(HasSubstr("FillSolidRect 0,0,375,19 " + face)));
  EXPECT_THAT(strip.PaintedStatus(), Contains(AllOf(HasSubstr("DrawText \"5 .. 13\""), HasSubstr(grey))));
  const int settled = platform::mfc::InvalidateCount(strip.bar);
  IfRunIdleChores();
  EXPECT_EQ(settled, platform::mfc::InvalidateCount(strip.bar)) << "nothing changed, nothing repainted";

  // What a strip last showed is its own: the next window's strip paints the interval at its
  // first update.
  IfDesktop::Instance().CloseAll();
  DbuProfilingDialogBar& next = OpenView().DialogBar();
  const int fresh = platform::mfc::InvalidateCount(next);
  IfRunIdleChores();
  EXPECT_GT(platform::mfc::InvalidateCount(next), fresh);
}

// A driver without PC samples has no time intervals: the strip shows neither the button
// nor the text.
TEST_F(ProfilingWindowTest, WithoutPcSamplesTheStripHasNoIntervalButtonOrText) {
  Strip strip(OpenView());
  EXPECT_FALSE(strip.Visible(DbuProfilingDialogBar::kInterval));
  EXPECT_FALSE(strip.Visible(DbuProfilingDialogBar::kIntervalText));
  EXPECT_TRUE(strip.Visible(DbuProfilingDialogBar::kProgress));
  IfDesktop::Instance().CloseAll();
}

// "Save" writes the window's text to the chosen log file; a file that cannot be opened is
// skipped.
TEST_F(ProfilingWindowSamplingTest, SaveWritesTheWindowsTextToTheChosenLog) {
  ASSERT_TRUE(manager->SetProfilingEnabled(true));
  Strip strip(OpenView());
  const std::string path = testing::TempDir() + "strip-profiler.log";
  std::remove(path.c_str());
  IfFileDialog::ClearHistory();
  IfFileDialog::ScriptAnswer(path);
  platform::mfc::Click(strip.Control(DbuProfilingDialogBar::kSave));
  ASSERT_EQ(1u, IfFileDialog::History().size());
  EXPECT_EQ("profiler.log", IfFileDialog::History()[0].defaultName);
  EXPECT_EQ("Save Profiling Log", IfFileDialog::History()[0].title);
  auto* shown = dynamic_cast<DbuProfilingWindowProvider*>(
      dynamic_cast<IfListWindow2*>(IfDesktop::Instance().GetVisibleWindow(kProfilingWindowName))->GetModel()->RealModel());
  std::ostringstream expected;
  shown->SaveText(expected);
  EXPECT_EQ(expected.str(), ReadFile(path));
  IfFileDialog::ScriptAnswer(testing::TempDir() + "no-such-folder/profiler.log");
  platform::mfc::Click(strip.Control(DbuProfilingDialogBar::kSave));
  EXPECT_EQ(2u, IfFileDialog::History().size());
}

}  // namespace
