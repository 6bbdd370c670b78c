// Whole programs through the run loop: an SDCC-built program whose interrupt a peripheral
// unit raises on a periodic cycle event, counted by the program's routine; and a run stopped
// from another thread, during which the program counter stays out of that thread's reach.
#include "tests/driver/sim/runloop/IsrUnitProgram.h"
#include "tests/driver/sim/runloop/TestUnits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class TduRunLoopProgramTest : public ::testing::Test {
protected:
  void SetUp() override { LoadIsrUnitProgram(*rig); }
  uint16_t Entries() { return IsrUnitEntries(*rig); }

  std::unique_ptr<SimRig> rig = std::make_unique<SimRig>();
  EventUnit unit{"Timer"};
};

TEST_F(TduRunLoopProgramTest, AUnitsPeriodicEventRaisesTheInterruptTheProgramCounts) {
  constexpr uint64_t kPeriod = 1000, kCycles = 100000;
  constexpr uint32_t kTick = 0, kEnough = 1;
  rig->executor.UsePeripheralSimulation(true);
  rig->UnitHost().RegisterUnit(&unit);
  int32_t line = -1;
  ASSERT_TRUE(rig->UnitHost().DefineInterrupt(kIsrUnitTim4Update, line));
  unit.SchedulePeriodicEvent(kTick, kPeriod, kPeriod);
  // Half a period after the last tick, so its routine has returned.
  unit.ScheduleEventAt(kEnough, kCycles + kPeriod / 2);
  unit.onEvent = [&](uint64_t, uint32_t data) {
    if (data == kTick)
      rig->UnitHost().ForceInterrupt(line);
    else
      unit.StopExecution("enough");
  };

  int32_t pending = -1;
  EXPECT_EQ(0, rig->GoTarget(pending));
  EXPECT_EQ(0, pending);
  EXPECT_EQ(kCycles / kPeriod + 1, unit.events.size());
  EXPECT_EQ(kCycles / kPeriod, Entries());
  // Every entry returned through IRET: nothing executes any more.
  std::vector<TduInterruptStatusRow> rows;
  rig->handler.GetStatus(rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(0u, rig->handler.GetExecutingPriority());
  EXPECT_LE(kCycles + kPeriod / 2, rig->executor.GetCycleCounter());
}

TEST_F(TduRunLoopProgramTest, WithoutTheUnitTheProgramWaitsForEver) {
  int32_t pending = -1;
  for (int i = 0; i < 20000; ++i)
    ASSERT_EQ(0, rig->StepTarget(pending));
  EXPECT_EQ(0, Entries());
}

// The host stops a run from its own thread. The stop only asks: until the run returns on the
// run's thread the target counts as running, and the program counter is not read under a
// step that is still changing it. Run under ThreadSanitizer too.
TEST_F(TduRunLoopProgramTest, CrossThreadStopOnlyRequestsTheStopAndPcReadsWaitForTheRun) {
  std::atomic<bool> holdAStep{false}, stepHeld{false}, looked{false};
  rig->executor.UsePeripheralSimulation(true);
  rig->UnitHost().RegisterUnit(&unit);
  // Every 100 cycles; when asked, one event keeps its step going until the test has stopped
  // the run and looked at the target from outside.
  unit.SchedulePeriodicEvent(0, 100, 100);
  unit.onEvent = [&](uint64_t, uint32_t) {
    if (!holdAStep.load() || looked.load())
      return;
    stepHeld.store(true);
    while (!looked.load())
      std::this_thread::yield();
  };

  int32_t pending = -1;
  int16_t result = -1;
  std::thread runner([&] { result = rig->GoTarget(pending); });
  while (!rig->IsTargetRunning())
    std::this_thread::yield();
  TdLocation pc;
  int busy = 0;
  for (int i = 0; i < 1000; ++i)
    busy += rig->ReadPc(pc) == kTduBusy;
  holdAStep.store(true);
  while (!stepHeld.load())
    std::this_thread::yield();
  EXPECT_EQ(0, rig->StopTarget());
  EXPECT_TRUE(rig->IsTargetRunning()) << "the stop only asks";
  EXPECT_EQ(kTduBusy, rig->ReadPc(pc));
  EXPECT_EQ(kTduBusy, rig->WritePc(pc));
  looked.store(true);
  runner.join();

  EXPECT_EQ(1000, busy);
  EXPECT_EQ(0, result);
  EXPECT_FALSE(rig->IsTargetRunning());
  ASSERT_EQ(0, rig->ReadPc(pc));
  EXPECT_EQ(rig->state.GetPcValue(), pc.address);
  EXPECT_GT(rig->executor.GetCycleCounter(), 0u);
}

}  // namespace
