// The simulator settings window over a real stimuli log: its menu command and factory, and
// what its check boxes, buttons and entry counts do to the options and the files behind them.
#include "driver/sim/psp/DbuSimConfigOwner.h"
#include "driver/sim/psp/SimConfigOptions.h"
#include "driver/sim/psp/config/SimConfigWindow.h"
#include "driver/sim/psp/config/SimConfigWindowSetup.h"
#include "driver/framework/DkNotify.h"
#include "platform/mfc/CWnd.h"
#include "platform/orvikcore/IfDockWindows.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/sim/psp/ProjectStimuli.h"

namespace {

constexpr UINT kCommand = 54528;
enum : int32_t { kSingleStep = 11619, kRecord = 11617, kReplay = 11618, kRecorded = 11621, kReplayable = 11622,
                 kSave = 11623, kLoad = 11624, kLogToFile = 11625 };
using platform::mfc::ButtonDown;
using platform::mfc::ButtonUp;
using platform::mfc::Click;

// The run loop's face: stimuli options go to the log, single step is its own.
class Options : public DbuSimConfigOwner {
public:
  explicit Options(StimuliLog& stimuli) : stimuli_(stimuli) {}
  void SetSimConfigOption(int32_t id, uint32_t value) override {
    if (id == SimOptionSingleStep)
      singleStep = value;
    else
      SimConfigSetOption(stimuli_, id, value);
  }
  uint32_t GetSimConfigOption(int32_t id, uint32_t& out) override {
    if (id == SimOptionSingleStep)
      return out = singleStep;
    return SimConfigGetOption(stimuli_, id, out);
  }
  uint32_t singleStep = 0;

private:
  StimuliLog& stimuli_;
};

class SimConfigWindowTest : public ProjectStimuliTest {
protected:
  void SetUp() override {
    ProjectStimuliTest::SetUp();
    platform::JournalTake();
    SimConfigSetup(kCommand, options);
  }
  void TearDown() override {
    SimConfigShutdown();
    ProjectStimuliTest::TearDown();
  }
  // The desktop creates the window with its controls and gives it the initial update; the
  // first idle time shows the options.
  SimConfigWindow& OpenWindow() {
    EXPECT_TRUE(IfRouteGlobalCommand(kCommand));
    SimConfigWindow* window = SimConfigWindow::Open();
    EXPECT_NE(nullptr, window);
    IfRunIdleChores();
    return *window;
  }
  CWnd& Control(int id) {
    CWnd* control = SimConfigWindow::Open()->GetDlgItem(id);
    EXPECT_NE(nullptr, control) << id;
    return *control;
  }
  bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
  std::string Text(int id) { return Control(id).GetWindowText(); }
  void Press(int id) {
    ButtonDown(Control(id));
    ButtonUp(Control(id));
  }
  Options options{simulator.stimuli};
};

TEST_F(SimConfigWindowTest, TheMenuCommandShowsOneWindowWhileTheFactoryExists) {
  bool enabled = false;
  EXPECT_TRUE(IfUpdateGlobalCommand(kCommand, enabled));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(nullptr, SimConfigWindow::Open());

  SimConfigWindow& window = OpenWindow();
  EXPECT_TRUE(IfRouteGlobalCommand(kCommand));
  EXPECT_EQ(&window, SimConfigWindow::Open()) << "a second command shows the same window";
  // The factory made the frame the window lives in, a child of the desktop's docking window.
  auto* frame = dynamic_cast<IfDockableFrame*>(window.GetParentFrame());
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(&window, frame->GetActiveView());
  EXPECT_EQ(frame->GetDockingWindow(), frame->GetParent()->GetSafeHwnd());
  EXPECT_EQ(WS_CHILD | WS_CLIPCHILDREN, frame->GetStyle() & (WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE));
  EXPECT_EQ(AfxGetMainWnd(), frame->GetCreatorFrame());
  EXPECT_EQ((std::vector<std::string>{"IfDesktop::CreateWnd PSP_SIM_CONFIG shown",
                                      "IfDesktop::CreateWnd PSP_SIM_CONFIG shown"}),
            platform::JournalTake());

  IfPersistentDockWndFactory* factory = SimConfigFactory();
  ASSERT_NE(nullptr, factory);
  EXPECT_EQ(nullptr, factory->CreateFrame(nullptr)) << "no docking window";
  EXPECT_EQ("System Configuration", factory->Caption());
  EXPECT_TRUE(factory->Query());
  EXPECT_EQ(1, factory->Value());
  EXPECT_TRUE(factory->SaveState(window, nullptr));
  EXPECT_TRUE(factory->RestoreState(window, nullptr));
  CView other;
  EXPECT_FALSE(factory->SaveState(other, nullptr));
  EXPECT_FALSE(factory->RestoreState(other, nullptr));

  IfDockPosition position;
  EXPECT_TRUE(factory->GetDefaultPosition(position));
  EXPECT_EQ(3, position.code);
  EXPECT_TRUE(position.neighbours.empty());
  factory->StorePosition({1, {"DEBUG_LOG"}, 10, 20});
  EXPECT_TRUE(factory->GetDefaultPosition(position));
  EXPECT_EQ((std::vector<std::string>{"DEBUG_LOG"}), position.neighbours);
  EXPECT_EQ(20, position.y);

  // The session's end takes the window and the command with the factory.
  SimConfigShutdown();
  EXPECT_EQ(nullptr, SimConfigWindow::Open());
  EXPECT_EQ(nullptr, IfDesktop::Instance().GetWindow(kSimConfigWindowKind));
  EXPECT_FALSE(IfRouteGlobalCommand(kCommand));
  EXPECT_EQ(nullptr, SimConfigOwner());
  EXPECT_EQ(nullptr, SimConfigWindow::kRuntimeClass.CreateObject()) << "no options to show";
}

TEST_F(SimConfigWindowTest, SaveEmptiesTheRecordAndLoadShowsTheLoadedRecords) {
  OpenWindow();
  EXPECT_EQ("0", Text(kRecorded));
  EXPECT_TRUE(Control(kRecorded).GetStyle() & ES_READONLY);
  Click(Control(kRecord));
  EXPECT_TRUE(simulator.stimuli.IsRecording());
  EXPECT_TRUE(IsChecked(kRecord));
  Inject(10, 1);
  Inject(20, 2);
  Inject(30, 3);
  DispatchKernelNotification(4);
  IfRunIdleChores();
  EXPECT_EQ("3", Text(kRecorded));

  Press(kSave);
  IfRunIdleChores();
  EXPECT_EQ("10\tProbe\tpin\t1\n20\tProbe\tpin\t2\n30\tProbe\tpin\t3\n0\t<END>\t0\t0\n",
            ReadFile(project / "stimuli.rec"));
  EXPECT_EQ("0", Text(kRecorded));

  {
    std::ofstream file(project / "stimuli.rec");
    for (int cycle = 1; cycle <= 5; ++cycle)
      file << cycle * 100 << "\tProbe\tpin\t" << cycle << "\n";
    file << "0\t<END>\t0\t0\n";
  }
  ButtonDown(Control(kLoad));
  IfRunIdleChores();
  EXPECT_EQ("5", Text(kReplayable));
  ButtonUp(Control(kLoad));
  Click(Control(kReplay));
  EXPECT_TRUE(simulator.stimuli.IsReplaying());

  // A refresh shows the options as they are, whoever changed them.
  simulator.stimuli.SetRecording(false);
  DispatchKernelNotification(4);
  IfRunIdleChores();
  EXPECT_FALSE(IsChecked(kRecord));
}

TEST_F(SimConfigWindowTest, LogToFileSwitchesTheStimuliLogEachTime) {
  simulator.stimuli.SetLogPath("$PROJ_DIR$/stimuli.log");
  OpenWindow();
  Click(Control(kLogToFile));
  Click(Control(kLogToFile));
  Click(Control(kLogToFile));
  EXPECT_TRUE(IsChecked(kLogToFile));
  EXPECT_EQ("Logging ON\nLogging OFF\nLogging ON\n", ReadFile(project / "stimuli.log"));
}

TEST_F(SimConfigWindowTest, SingleStepIsTheRunLoopsOptionAndUpdatesWaitForTheInitialUpdate) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create("Frame", "", 0, {0, 0, 400, 300}, nullptr, 0));
  SimConfigWindow window(options);
  ASSERT_TRUE(window.CreateView(&frame, {0, 0, 400, 300}));
  options.singleStep = 1;
  IfRunIdleChores();
  EXPECT_FALSE(IsChecked(kSingleStep)) << "no refresh before the initial update";
  EXPECT_TRUE(window.UpdatePending());
  window.OnInitialUpdate();
  IfRunIdleChores();
  EXPECT_TRUE(IsChecked(kSingleStep));
  EXPECT_FALSE(window.UpdatePending());

  Click(Control(kSingleStep));
  EXPECT_EQ(0u, options.singleStep);
  EXPECT_FALSE(IsChecked(kSingleStep));
  IfRunIdleChores();
  // A click into an entry count writes nothing.
  Click(Control(kRecorded));
  EXPECT_FALSE(window.UpdatePending());
  EXPECT_FALSE(std::filesystem::exists(project / "stimuli.rec"));

  // While the target runs the window refreshes five times a second; kernel event 1 is not
  // an update request.
  DispatchKernelNotification(1);
  EXPECT_FALSE(window.UpdatePending());
  EXPECT_EQ((std::map<UINT_PTR, UINT>{{4711, 200}}), platform::mfc::Timers(window));
  DispatchKernelNotification(2);
  EXPECT_TRUE(platform::mfc::Timers(window).empty());
}

}  // namespace
