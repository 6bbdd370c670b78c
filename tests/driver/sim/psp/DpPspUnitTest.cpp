// The unit classes against a recording simulator: ports of the pass-through unit, default
// callbacks that report a missing override, forwarding helpers, and the provider.
#include "driver/sim/psp/unit/DpPspUnitProvider.h"
#include "driver/sim/psp/unit/DpSimplePspUnit.h"
#include "tests/driver/sim/psp/RecordingSimulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// A unit that claims registers and events but implements none of the callbacks.
class ForgetfulUnit : public DpPspUnit {
public:
  std::string GetName() const override { return "timer"; }
  std::string GetDisplayName() const override { return "Timer 1"; }
  void ResetAtCycle(uint64_t) override {}
};

class PassThroughProvider : public DpPspUnitProvider {
public:
  void CreateUnit(const std::string& name) override { AddUnit(new DpSimplePspUnit(name, 1)); }
};

TEST(DpSimplePspUnit, NamesItsPortsAndPassesInputsToOutputs) {
  RecordingSimulator simulator;
  DpSimplePspUnit unit("junction", 2);
  DpSimplePspUnit probe("probe", 1);
  simulator.RegisterUnit(&unit);
  simulator.RegisterUnit(&probe);
  std::list<std::string> names{"a", "b", "c"};
  EXPECT_EQ(unit.GetInputNames(names), 5u);
  EXPECT_THAT(names, ElementsAre("a", "b", "c", "input0", "input1"));
  EXPECT_EQ(unit.GetOutputName(1), "output1");
  EXPECT_EQ(unit.GetOutputName(2), "");

  simulator.Connect(&unit, 1, &probe, 0, 0xFFFFFFFF);
  unit.HandleInput(1, 7);
  unit.HandleInput(2, 7);
  uint32_t value = 0;
  unit.GetOutputValue(1, value);
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(simulator.stimuli.PendingCount(), 1u);
  ASSERT_TRUE(simulator.stimuli.DeliverInputs(0));
  probe.GetOutputValue(0, value);
  EXPECT_EQ(value, 7u);
}

TEST(DpSimplePspUnit, UnregistersItsPortsWhenDestroyedAfterRegistration) {
  RecordingSimulator simulator;
  { DpSimplePspUnit never("never", 2); }
  {
    DpSimplePspUnit unit("u", 2);
    simulator.RegisterUnit(&unit);
  }
  EXPECT_THAT(simulator.calls,
              ElementsAre("UnregisterInput u 0", "UnregisterOutput u 0", "UnregisterInput u 1", "UnregisterOutput u 1"));
}

TEST(DpPspUnit, DefaultCallbacksReportTheMissingOverrideAsAnError) {
  RecordingSimulator simulator;
  ForgetfulUnit unit;
  simulator.RegisterUnit(&unit);
  uint32_t value = 0;
  unit.DebuggerRead(0, DkKernelLocation{0, 0, 0x5300}, 1, value);
  unit.DebuggerWrite(0, DkKernelLocation{0, 0, 0x5300}, 1, 1);
  unit.HandleCycleEvent(0, 0);
  static_cast<DpPspInputConsumer&>(unit).HandleInput(0, 0);
  EXPECT_THAT(simulator.calls,
              ElementsAre("Report 2 Timer 1: Unit 'timer' has registered a read intercept, but has not overridden "
                          "InterceptedRead().",
                          "Report 2 Timer 1: Unit 'timer' has registered a write intercept, but has not overridden "
                          "InterceptedWrite().",
                          "Report 2 Timer 1: Unit 'timer' has registered a cycle-based event, but has not "
                          "overridden HandleCycleEvent().",
                          "Report 2 Timer 1: Unit 'timer' has registered input, but has not overridden "
                          "HandleInput()."));
}

TEST(DpPspUnit, HelpersForwardToTheSimulatorWithTheirFixedArguments) {
  RecordingSimulator simulator;
  simulator.cycle = 1000;
  ForgetfulUnit unit;
  EXPECT_EQ(unit.GetId(), -1);
  EXPECT_THROW(unit.ScheduleEventAfter(1, 100), std::logic_error);
  simulator.RegisterUnit(&unit);
  const DkKernelLocation where{0, 0, 0x5300};
  unit.SetReadIntercept(where, 8, 0x0F);
  unit.SetWriteIntercept(where, 16);
  unit.SetReadWriteIntercept(where, 32, 0xFF);
  unit.ScheduleEventAfter(4, 100);
  unit.ScheduleEventAt(5, 20);
  unit.SchedulePeriodicEvent(6, 50, 1050);
  unit.CancelEvent(6);
  unit.StopExecution("overflow");
  unit.ReportInfo("i");
  unit.ReportFatal("f");
  EXPECT_THAT(simulator.calls,
              ElementsAre("SetIntercept timer 21248 0 8 15", "SetIntercept timer 21248 1 16 4294967295",
                          "SetIntercept timer 21248 2 32 255", "ScheduleCycleEvent timer 4 0 1100",
                          "ScheduleCycleEvent timer 5 0 20", "ScheduleCycleEvent timer 6 50 1050",
                          "CancelCycleEvent timer 6", "StopRequest timer overflow", "Report 0 Timer 1: i",
                          "Report 3 Timer 1: f"));
}

TEST(DpPspUnit, FindsOwnersOfPortsByName) {
  RecordingSimulator simulator;
  DpSimplePspUnit a("a", 1);
  DpSimplePspUnit b("b", 1);
  simulator.RegisterUnit(&a);
  simulator.RegisterUnit(&b);
  int32_t index = -1;
  EXPECT_EQ(a.FindOutputOwner(nullptr, "missing", index), nullptr);
  // Two units own "output0": without naming one the name is ambiguous.
  EXPECT_EQ(a.FindOutputOwner(nullptr, "output0", index), nullptr);
  EXPECT_EQ(a.FindOutputOwner(&b, "output0", index), &b);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(a.FindInputOwner(&a, "input0", index), &a);
  EXPECT_EQ(a.FindInputOwner(nullptr, "input0", index), nullptr);
}

TEST(DpPspUnitProvider, AttachesTheModuleAndDeletesWhatItCreated) {
  RecordingSimulator simulator;
  EXPECT_THROW(DpPspUnit::FindUnit("x"), std::logic_error);
  {
    PassThroughProvider provider;
    EXPECT_EQ(provider.Attach(&simulator), 0);
    provider.CreateUnit("left");
    provider.CreateUnit("right");
    DpPspUnit* left = DpPspUnit::FindUnit("left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetName(), "left");
    EXPECT_EQ(DpPspUnit::FindUnit("middle"), nullptr);
    provider.DeleteAllUnits();
    EXPECT_TRUE(provider.Units().empty());
    EXPECT_TRUE(simulator.units.empty());
  }
  EXPECT_EQ(DpModuleSimulator(), nullptr);
}

TEST(SpacesToUnderscores, ReplacesEveryBlank) { EXPECT_EQ(SpacesToUnderscores(" a b  c"), "_a_b__c"); }

} // namespace
