// The hardware drivers' entry table and plug-in layer over a scripted driver object: the
// table, the entries' fixed answers, the entries before DriverInit and after DriverStop,
// the GUI exports, and the idle notifier's delivery of kernel events on the GUI thread.
#include "driver/hardware/plugin/DpLibrary.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/hardware/plugin/ScriptedDriver.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;

extern "C" const DkDriverEntries* DriverApi_4(void);
extern "C" int IfStartGuiModule(void);
extern "C" int IfShutDownGuiModule(void);

namespace {

// The object the library makes: a scripted driver, or a plug-in with no face at all.
bool makeFacelessObject = false;

class RecordingDriver : public ScriptedDriver {
public:
  std::vector<int> delivered;
  int started = 0;
  int StartGuiModule() override { return ++started; }
  void OnNotification(uint8_t code) override { delivered.push_back(code); }
};

class DpEntryTableTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    makeFacelessObject = false;
  }
  void TearDown() override {
    DestroyDriverPlugin();
    FrameworkTest::TearDown();
  }
  RecordingDriver& Driver() { return dynamic_cast<RecordingDriver&>(*GetDriverPlugin()); }

  const DkDriverEntries& table = *DriverApi_4();
};

TEST_F(DpEntryTableTest, OneTableWhoseFixedEntriesAnswerWithoutADriver) {
  EXPECT_EQ(DriverApi_4(), &table);
  EXPECT_EQ(table.DriverGetApiVersion(), 2);
  EXPECT_EQ(table.DriverGetApiRevision(), 2);
  int32_t ids[2] = {7, 7};
  EXPECT_EQ(table.DriverGetUserBreakpointIds(2, ids), -1);
  EXPECT_EQ(ids[0], 7);
  EXPECT_EQ(table.DriverReset(), -1);
  EXPECT_EQ(table.DriverSetup(0, nullptr), -1);
}

TEST_F(DpEntryTableTest, AfterDriverInitTheUnsupportedEntriesGiveTheirFixedAnswers) {
  ASSERT_EQ(table.DriverInit(kernel.Table()), 0);
  for (int32_t kind : {1, 2, 3, 7, -1})
    EXPECT_EQ(table.DriverIsValidAccessKind(kind), 0) << kind;
  EXPECT_EQ(table.DriverIsValidAccessKind(0), 1);
  int unit = 0;
  int32_t ids[2] = {};
  char text[8] = {};
  EXPECT_EQ(table.DriverRegisterPsp(&unit), -1);
  EXPECT_EQ(table.DriverUnregisterPsp(nullptr), -1);
  EXPECT_EQ(table.DriverGetUserBreakpointIds(2, ids), -1);
  EXPECT_EQ(table.DriverCreateUserBreakpoint("x"), -1);
  EXPECT_EQ(table.DriverGetUserBreakpointText(1, 8, text), -2);
  EXPECT_EQ(table.DriverMetaQuery(3), 0);
  EXPECT_EQ(table.DriverMetaGetChannel("zrn_code_coverage"), 0);
  EXPECT_EQ(table.DriverStop(), 0);
  // The driver object is gone with its faces.
  EXPECT_EQ(CurrentLowLevelDriver(), nullptr);
  EXPECT_EQ(CurrentKernelPlugin(), nullptr);
  EXPECT_EQ(table.DriverReset(), -1);
  EXPECT_EQ(table.DriverStop(), -1);
}

TEST_F(DpEntryTableTest, TheGuiExportsAnswerOneWithAndWithoutAnIdeFace) {
  EXPECT_EQ(IfStartGuiModule(), 1);
  EXPECT_FALSE(Driver().IsGuiModuleStopped());
  EXPECT_EQ(Driver().started, 1);
  EXPECT_EQ(IfShutDownGuiModule(), 1);
  DestroyDriverPlugin();
  makeFacelessObject = true;
  EXPECT_EQ(IfStartGuiModule(), 1);
  EXPECT_EQ(IfShutDownGuiModule(), 1);
  EXPECT_EQ(table.DriverInit(kernel.Table()), -2);
}

TEST_F(DpEntryTableTest, EventsFromAWorkerArriveOnTheGuiThreadCollapsed) {
  RecordingDriver& driver = Driver();
  std::thread worker([] {
    for (int32_t code : {3, 3, 5, 3})
      DispatchKernelNotification(code);
  });
  worker.join();
  EXPECT_TRUE(driver.delivered.empty());
  EXPECT_TRUE(driver.OnIdleChore());
  EXPECT_TRUE(driver.OnIdleChore());
  EXPECT_FALSE(driver.OnIdleChore());
  EXPECT_THAT(driver.delivered, ElementsAre(3, 5, 3));
  // On the GUI thread itself an event goes past the queue.
  DispatchKernelNotification(4);
  EXPECT_THAT(driver.delivered, ElementsAre(3, 5, 3, 4));
  EXPECT_FALSE(driver.OnIdleChore());
}

TEST_F(DpEntryTableTest, KernelEventsReachTheCurrentKernelPlugin) {
  class Events : public RecordingDriver {
  public:
    std::vector<int> seen;
    void OnExecutionStarted() override { seen.push_back(1); }
    void OnExecutionStopped() override { seen.push_back(0); }
    void OnKernelEvent7() override { seen.push_back(7); }
    void OnKernelEvent(uint8_t code) override { seen.push_back(100 + code); }
  };
  Events events;
  DispatchKernelNotification(1);
  EXPECT_TRUE(events.seen.empty());
  SetCurrentKernelPlugin(&events);
  for (int32_t code : {1, 0, 7, 12})
    DispatchKernelNotification(code);
  SetCurrentKernelPlugin(nullptr);
  EXPECT_THAT(events.seen, ElementsAre(1, 0, 7, 112));
}

}  // namespace

DpPlugin* DpCreateDriverObject() {
  if (makeFacelessObject)
    return new DpPlugin();
  return new RecordingDriver();
}
