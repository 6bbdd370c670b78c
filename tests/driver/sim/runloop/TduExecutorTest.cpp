// The run loop, step by step, over a scripted CPU: what a step does with fetch and execution
// results, the cycles it counts and hands to the units' events, hold mode, forced resets,
// breakpoints at the reset address and at the next program counter, and how runs end.
#include "tests/driver/sim/runloop/SimRig.h"
#include "tests/driver/sim/runloop/TestUnits.h"

#include "driver/sim/psp/SimConfigOptions.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "tests/driver/ui/trace/TraceRows.h"
#include "platform/orvikcore/IfRunMode.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test drives a fresh rig whose scripted CPU starts at 0x8000, spends 2 cycles on an
// instruction and moves on by one byte unless told otherwise, so the expected clocks below are
// sums of those 2s and of whatever the test adds. The cpu reference is bound to the first rig;
// tests that put a new one into rig must go through rig->scriptedCpu instead, and need a unit of
// their own if they want events.
class TduExecutorTest : public ::testing::Test {
protected:
  void SetUp() override {
    rig->UsePeripheralSimulation(true);
    rig->executor.UsePeripheralSimulation(true);
    rig->UnitHost().RegisterUnit(&unit);
  }
  int16_t Step() { return rig->executor.Step(pending); }
  int16_t Run() { return rig->executor.Run(pending); }
  uint64_t Cycles() const { return rig->executor.GetCycleCounter(); }
  // Returns void because ASSERT_EQ needs it; a failed assertion leaves only this helper, not the
  // test that called it. It looks rig up on each call, so it also reaches a rig the test has
  // swapped in.
  void BreakAt(uint32_t address, uint32_t kind = TduBreakFetch) {
    ASSERT_EQ(0, rig->AddBreakpoint({{kTdMemoryZone, address}, kind}, 1));
  }
  // A forced interrupt whose entry costs 9 cycles.
  std::shared_ptr<FakeSource> ForceInterrupt() {
    auto source = std::make_shared<FakeSource>("Forced", 1);
    rig->handler.ForceInterrupt(source);
    return source;
  }

  // Must stay declared ahead of cpu, whose initializer dereferences it.
  std::unique_ptr<SimRig> rig = std::make_unique<SimRig>(true);
  ScriptedCpu& cpu = rig->scriptedCpu;
  EventUnit unit;
  // Starts at -1, a value no test expects back, so that an expected 0 proves the step wrote it.
  int32_t pending = -1;
};

TEST_F(TduExecutorTest, AnInstructionAddsItsCyclesThenInterruptsAndBreakpointsHaveTheirTurn) {
  auto source = ForceInterrupt();
  EXPECT_EQ(0, Step());
  EXPECT_EQ(0, pending);
  EXPECT_EQ(1, cpu.executions);
  EXPECT_EQ(1, source->offers);
  // The instruction's 2 cycles come first, then the 9 of the interrupt entry.
  EXPECT_EQ(2u + 9u, Cycles());
  EXPECT_EQ(1, rig->collector.batches);
  // The target reads as stopped from the end of the instruction to the end of the step.
  EXPECT_EQ((std::vector<std::string>{"ended 1", "starting"}), rig->TakeJournal());
}

TEST_F(TduExecutorTest, NoInstructionThisStepStillServesHooksInterruptsAndBreakpoints) {
  cpu.fetchResult = kTduFetchNothing;
  auto source = ForceInterrupt();
  EXPECT_EQ(0, Step());
  EXPECT_EQ(0, cpu.executions);
  // The per-step hook runs even though nothing was executed.
  EXPECT_EQ(1, cpu.afterSteps);
  EXPECT_EQ(1, source->offers);
  EXPECT_EQ(9u, Cycles()) << "only the interrupt entry took time";
  EXPECT_EQ(1, rig->collector.batches);
}

// Failures end the step where they happen: what ran before them has had its effect.
TEST_F(TduExecutorTest, FailuresEndTheStepWhereTheyHappen) {
  struct Case {
    const char* what;
    bool pcReadable;
    int16_t fetchResult, executeResult, afterStepResult;
    int16_t code;
    int executions, afterSteps;
    uint64_t cycles;
    size_t unitEvents;
  } cases[] = {
      {"program counter unreadable", false, 0, 0, 0, kTduStepRefused, 0, 0, 0, 0},
      {"fetch error", true, 7, 0, 0, 7, 0, 0, 0, 0},
      // Time, events and signals have moved by the instruction's cycles.
      {"execution error", true, 0, 5, 0, 5, 1, 1, 3, 1},
      {"hook error", true, 0, 0, 4, 4, 1, 1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig per case keeps the clock, the forced interrupt and the counters of one failure out
    // of the next.
    rig = std::make_unique<SimRig>(true);
    SimRig& r = *rig;
    r.executor.UsePeripheralSimulation(true);
    EventUnit ticker;
    r.UnitHost().RegisterUnit(&ticker);
    // Due at cycle 2, inside the 3-cycle instruction: the event count tells whether time had
    // already moved when the step failed. A fetch error leaves the clock at 0 and the event
    // unserved, while an execution error still has 3 cycles and one event.
    ticker.ScheduleEventAt(0, 2);
    r.scriptedCpu.pcReadable = c.pcReadable;
    r.scriptedCpu.fetchResult = c.fetchResult;
    r.scriptedCpu.executeResult = c.executeResult;
    r.scriptedCpu.afterStepResult = c.afterStepResult;
    r.scriptedCpu.executeCycles = 3;
    auto source = std::make_shared<FakeSource>("Forced", 1);
    r.handler.ForceInterrupt(source);
    int32_t count = -1;
    EXPECT_EQ(c.code, r.executor.Step(count));
    // The pending count is cleared even by a step that fails at once.
    EXPECT_EQ(0, count);
    EXPECT_EQ(c.executions, r.scriptedCpu.executions);
    EXPECT_EQ(c.afterSteps, r.scriptedCpu.afterSteps);
    EXPECT_EQ(c.cycles, r.executor.GetCycleCounter());
    EXPECT_EQ(c.unitEvents, ticker.events.size());
    EXPECT_EQ(0, source->offers) << "no interrupt service after a failure";
    EXPECT_EQ(0, r.collector.batches) << "no breakpoint delivery after a failure";
  }
}

TEST_F(TduExecutorTest, AnExecutionThatLeavesTheLengthAloneIsSeenWithThePresetLength) {
  cpu.setsLength = false;
  rig->codeCoverage.Enable();
  EXPECT_EQ(0, Step());
  // With no length reported, the preset one decides what is covered: the bytes from 0x8000 up to
  // 0x8000 + kTduUnsetLength - 1, and not the one after them.
  EXPECT_TRUE(rig->codeCoverage.IsCovered(0x8000 + kTduUnsetLength - 1));
  EXPECT_FALSE(rig->codeCoverage.IsCovered(0x8000 + kTduUnsetLength));
}

// A BREAK stops the run before it executes; the bytes after it were not executed either.
TEST_F(TduExecutorTest, AFailedInstructionIsNotCovered) {
  // The preset length stays in place here as well, so only the failure can keep these bytes
  // uncovered.
  cpu.setsLength = false;
  cpu.executeResult = 5;
  rig->codeCoverage.Enable();
  EXPECT_EQ(5, Step());
  EXPECT_FALSE(rig->codeCoverage.IsCovered(0x8000));
  EXPECT_FALSE(rig->codeCoverage.IsCovered(0x8001));
}

// The units' events see every cycle of the step: the instruction's, and those the per-step
// hooks and interrupt entries add after the events were served.
TEST_F(TduExecutorTest, CyclesAddedAfterTheEventsCountTowardsTheNextEvent) {
  cpu.afterStepCycles = 1;
  cpu.afterInterruptCycles = 1;
  unit.ScheduleEventAt(0, 5);
  EXPECT_EQ(0, Step());
  // The events were served at cycle 2; the hook and the interrupt stage then added 1 each, giving
  // 4, still short of the event at 5.
  EXPECT_EQ(4u, Cycles());
  EXPECT_TRUE(unit.events.empty());
  EXPECT_EQ(0, Step());
  // The second instruction takes the clock from 4 to 6. The event due at 5 is served then and sees
  // 6, the time of service rather than the time it was scheduled for.
  EXPECT_EQ((std::vector<uint64_t>{6}), unit.events);
}

TEST_F(TduExecutorTest, WithoutPeripheralSimulationUnitsGetNoEvents) {
  rig->executor.UsePeripheralSimulation(false);
  // Due at cycle 1, so the 2-cycle instruction passes it and only the switched-off simulation can
  // hold it back.
  unit.ScheduleEventAt(0, 1);
  EXPECT_EQ(0, Step());
  EXPECT_TRUE(unit.events.empty());
}

TEST_F(TduExecutorTest, HoldModeIdlesCycleByCycleUntilAUnitEndsItThenExecutesInTheSameStep) {
  unit.ScheduleEventAt(0, 5);
  // Idle cycles 1 to 5 pass one at a time, so the event is served at exactly 5. It clears the
  // hold, and the same step goes on to the 2-cycle instruction, ending at 7.
  unit.onEvent = [&](uint64_t, uint32_t) { rig->UnitHost().SetHoldMode(false); };
  rig->UnitHost().SetHoldMode(true);
  EXPECT_TRUE(rig->IsCpuInHoldMode());
  EXPECT_EQ(0, Step());
  EXPECT_EQ((std::vector<uint64_t>{5}), unit.events);
  EXPECT_EQ(1, cpu.executions);
  EXPECT_EQ(5u + 2u, Cycles());
  EXPECT_EQ(6, rig->collector.batches) << "one delivery per idle cycle, one for the instruction";
}

TEST_F(TduExecutorTest, SingleStepInHoldModeAdvancesOneCyclePerStep) {
  rig->executor.SetSimConfigOption(SimOptionSingleStep, 1);
  // Preset to something other than 1 to show that the option is written to the reference as well
  // as returned.
  uint32_t value = 7;
  EXPECT_EQ(1u, rig->executor.GetSimConfigOption(SimOptionSingleStep, value));
  EXPECT_EQ(1u, value);
  rig->UnitHost().SetHoldMode(true);
  EXPECT_EQ(0, Step());
  EXPECT_EQ(0, Step());
  EXPECT_EQ(2u, Cycles());
  EXPECT_EQ(0, cpu.executions);
  rig->executor.SetSimConfigOption(SimOptionSingleStep, 0);
  EXPECT_EQ(0u, rig->executor.GetSimConfigOption(SimOptionSingleStep, value));
}

TEST_F(TduExecutorTest, HoldModeWithoutPeripheralSimulationExecutesAsUsual) {
  // The executor now serves no unit events, so an event could not end a hold; the hold is ignored
  // instead of idling.
  rig->executor.UsePeripheralSimulation(false);
  rig->UnitHost().SetHoldMode(true);
  EXPECT_EQ(0, Step());
  EXPECT_EQ(1, cpu.executions);
  EXPECT_EQ(2u, Cycles());
}

TEST_F(TduExecutorTest, AStopVerdictWhileIdlingEndsTheStep) {
  // The verdict comes with the delivery after the first idle cycle, hence a clock of 1 and no
  // instruction.
  rig->collector.stopAlways = true;
  rig->UnitHost().SetHoldMode(true);
  EXPECT_EQ(kTduStepStop, Step());
  EXPECT_EQ(1u, Cycles());
  EXPECT_EQ(0, cpu.executions);
}

// A unit that never lets go of the CPU must not take the debugger with it.
TEST_F(TduExecutorTest, AStopRequestEndsAnIdleThatWouldNeverEnd) {
  unit.ScheduleEventAt(0, 50);
  // The handler leaves hold mode on, so the idle loop itself has to notice the request; a check
  // made only between steps would not be reached.
  unit.onEvent = [&](uint64_t, uint32_t) { unit.StopExecution("held too long"); };
  rig->UnitHost().SetHoldMode(true);
  EXPECT_EQ(0, Run());
  EXPECT_EQ(50u, Cycles());
  EXPECT_EQ(0, cpu.executions);
  EXPECT_TRUE(rig->IsCpuInHoldMode());
}

TEST_F(TduExecutorTest, AForcedResetRequestedByAUnitRunsAtTheEndOfTheInstruction) {
  unit.ScheduleEventAt(0, 1);
  unit.onEvent = [&](uint64_t, uint32_t) { rig->UnitHost().RequestReset(); };
  EXPECT_EQ(0, Step());
  // The event was due at 1 but is served once the instruction's 2 cycles have been added, so the
  // reset happens at 2.
  EXPECT_EQ((std::vector<uint64_t>{2}), unit.resets);
  EXPECT_EQ(1, cpu.resets);
  EXPECT_EQ((std::vector<std::string>{"forced reset at 2", "ended 1", "starting"}), rig->TakeJournal());
  EXPECT_EQ(0, Step());
  EXPECT_EQ(1, cpu.resets) << "the request is served once";
}

TEST_F(TduExecutorTest, ABreakpointAtTheResetAddressStopsTheFirstStepBeforeAnyInstruction) {
  BreakAt(0x8000);
  // The reset is what arms the check before the first fetch; the next test has the same breakpoint
  // without it and executes straight away.
  EXPECT_EQ(0, rig->ResetTarget());
  EXPECT_EQ(1, cpu.resets);
  EXPECT_EQ(kTduStepStop, Step());
  EXPECT_EQ(0, cpu.fetches);
  EXPECT_EQ(0u, Cycles());
  EXPECT_EQ((std::vector<uint64_t>{0x8000}), rig->collector.hits);
  // The check is made once: the next step executes from the breakpoint.
  EXPECT_EQ(0, Step());
  EXPECT_EQ(1, cpu.executions);
}

TEST_F(TduExecutorTest, WithoutAResetABreakpointAtThePcDoesNotHoldTheTargetThere) {
  // The breakpoint is compared with the program counter after the instruction, which has left
  // 0x8000 by then. This lets a target standing on a breakpoint move off it.
  BreakAt(0x8000);
  EXPECT_EQ(0, Step());
  EXPECT_EQ(1, cpu.executions);
  EXPECT_TRUE(rig->collector.hits.empty());
}

TEST_F(TduExecutorTest, APendingSystemBreakAtTheResetAddressEndsTheStep) {
  rig->collector.stopOnHit = false;
  rig->collector.pendingOnHit = true;
  BreakAt(0x8000);
  rig->ResetTarget();
  // The result alone doesn't show this stop: it is 0 as after an ordinary step, and only the
  // pending count tells the caller to end.
  EXPECT_EQ(0, Step());
  EXPECT_EQ(1, pending);
  EXPECT_EQ(0, cpu.fetches);
}

TEST_F(TduExecutorTest, RunsEndAtAStopVerdictAPendingBreakAnErrorOrARequest) {
  struct Case {
    const char* what;
    bool stopOnHit, pendingOnHit;
    int16_t fetchResult;
    int16_t code;
    int32_t pending;
    uint32_t pc;
  } cases[] = {
      {"stop verdict", true, false, 0, kTduStepStop, 0, 0x8003},
      {"pending system break", false, true, 0, 0, 1, 0x8003},
      {"fetch error", true, false, 7, 7, 0, 0x8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig = std::make_unique<SimRig>(true);
    rig->collector.stopOnHit = c.stopOnHit;
    rig->collector.pendingOnHit = c.pendingOnHit;
    rig->scriptedCpu.fetchResult = c.fetchResult;
    BreakAt(0x8003);
    // A stop asked for before the run is dropped when it starts.
    rig->executor.RequestStop();
    EXPECT_EQ(c.code, Run());
    EXPECT_EQ(c.pending, pending);
    EXPECT_EQ(c.pc, rig->scriptedCpu.pc);
  }
}

TEST_F(TduExecutorTest, AUnitsStopRequestEndsTheRunAfterItsStep) {
  unit.ScheduleEventAt(0, 10);
  unit.onEvent = [&](uint64_t, uint32_t) { unit.StopExecution("enough"); };
  // Five instructions of 2 cycles reach the event at 10. A requested stop ends the run with 0, not
  // with kTduStepStop.
  EXPECT_EQ(0, Run());
  EXPECT_EQ(10u, Cycles());
  EXPECT_EQ(5, cpu.executions);
}

TEST_F(TduExecutorTest, UnitsThatNeverSettleStopTheRunWithAReport) {
  unit.RegisterInput(0, "in");
  // Each value delivered leaves another one waiting, so the queue would not drain within the step.
  // Delivery is cut off at kDeliveryLimit, and the run ends after its first instruction.
  unit.echoInputs = true;
  rig->UnitHost().InjectInput(&unit, 0, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(0, Run());
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, cpu.executions);
  EXPECT_EQ(StimuliLog::kDeliveryLimit, unit.inputs.size());
  EXPECT_NE(std::string::npos, report.find("more than 100000 signal values in one step")) << report;
  EXPECT_EQ(1u, rig->executor.Stimuli().PendingCount()) << "the rest waits for the next step";
}

TEST_F(TduExecutorTest, ResetStartsTimeAgainWithNothingPending) {
  rig->executor.SetCycleCounter(100);
  unit.ScheduleEventAt(0, 200);
  rig->UnitHost().SetHoldMode(true);
  rig->UnitHost().RequestReset();
  // Recording has to be on before the value is injected, or there would be no record for the reset
  // to clear.
  rig->executor.SetSimConfigOption(SimOptionRecord, 1);
  unit.RegisterInput(0, "in");
  rig->UnitHost().InjectInput(&unit, 0, 1);
  ASSERT_EQ(1u, rig->executor.Stimuli().RecordCount());

  EXPECT_EQ(0, rig->executor.Reset());
  EXPECT_EQ(0u, Cycles());
  EXPECT_EQ(0u, rig->executor.Events().Size());
  EXPECT_FALSE(rig->IsCpuInHoldMode());
  EXPECT_EQ(0u, rig->executor.Stimuli().RecordCount());
  EXPECT_TRUE(rig->executor.Stimuli().IsRecording()) << "options outlive a reset";
  EXPECT_EQ(0, Step());
  EXPECT_TRUE(unit.resets.empty()) << "the forced reset request went with the reset";

  // The CPU's own error code is not passed on: 3 comes back as -1.
  cpu.resetResult = 3;
  EXPECT_EQ(-1, rig->executor.Reset());
}

TEST_F(TduExecutorTest, OptionsBesideSingleStepAreTheStimulis) {
  rig->executor.SetSimConfigOption(SimOptionReplay, 1);
  EXPECT_TRUE(rig->executor.Stimuli().IsReplaying());
  uint32_t value = 0;
  EXPECT_EQ(1u, rig->executor.GetSimConfigOption(SimOptionReplay, value));
  value = 42;
  // For such an option the caller's value is returned as it came in, here 42.
  EXPECT_EQ(42u, rig->executor.GetSimConfigOption(SimOptionSaveRecord, value)) << "a button has no value";
}

// In the GUI the session feeds the instruction trace: the driver's own provider, or one the
// run loop makes and takes away again with itself. The driver hands the records over at
// the end of each step.
TEST_F(TduExecutorTest, TheGuiSessionTracesEveryExecutedInstruction) {
  using platform::orvikcore::UsingMode;
  // The mode is set through a free function, not on the rig, so it outlasts this rig; the switch
  // to Batch further down also keeps Gui from leaking into later tests.
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  rig->executor.StartSession();
  DbuSimpleTraceDataProvider* trace = CurrentSimpleTraceProvider();
  ASSERT_NE(nullptr, trace);
  SetTraceEnabled(trace, true);
  // The test drives the executor directly, so it does the hand-over of trace records itself; rows
  // are read only after it.
  auto step = [&] {
    EXPECT_EQ(0, Step());
    FlushAfterRun(0);
  };
  step();
  step();
  using Rows = std::vector<std::pair<uint64_t, uint64_t>>;
  // Each row pairs an instruction's address with the clock after it: 0x8000 ends at 2, 0x8001 at
  // 4.
  EXPECT_EQ(trace_test::TracedRows(*trace), (Rows{{0x8000, 2}, {0x8001, 4}}));
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
  step();
  EXPECT_EQ(trace_test::TracedRows(*trace).size(), 2u) << "batch runs trace only for a function profile";
  rig->executor.SetTraceInBatchMode(true);
  step();
  EXPECT_EQ(trace_test::TracedRows(*trace).size(), 3u);
  // Destroys the executor along with the rig, which withdraws the trace provider. From here on cpu
  // refers to nothing.
  rig.reset();
  EXPECT_EQ(nullptr, CurrentSimpleTraceProvider());
}

TEST_F(TduExecutorTest, InitRefusesAMissingPart) {
  // Complete except for the instruction buffer, so the refusal can only come from that null; the
  // two execution stubs are there to satisfy the interface.
  struct NoBuffer : TduExecutorParts {
    explicit NoBuffer(SimRig& r) : rig(r) {}
    TduState* GetCpuState() override { return &rig.scriptedCpu; }
    TduSimReadWrite* GetSimReadWrite() override { return &rig.readWrite; }
    TdOpCode* GetInstructionBuffer() override { return nullptr; }
    TduBreakpoint* GetBreakpoints() override { return &rig.breakpoints; }
    int16_t DecodeAndExecute(TdOpCode&, TdCycleRecord&) override { return 0; }
    int16_t ExecuteBlock(TdCycleRecord&, uint64_t, const std::atomic<bool>&, uint64_t&, const TdPcWatch*,
                         TdBlockObserver*) override {
      return 0;
    }
    SimRig& rig;
  } parts(*rig);
  // Construction accepts the incomplete parts; it is Init that checks them and reports -1.
  TduExecutor executor(*rig, parts, [](std::string&) { return true; });
  EXPECT_EQ(-1, executor.Init());
}

}  // namespace
