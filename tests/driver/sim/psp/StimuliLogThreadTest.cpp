// A unit window injects values and changes connections on its own thread while the run loop
// delivers: every injected value arrives exactly once and in order. Built with
// ThreadSanitizer, which also reports any access the hub's lock does not cover.
#include "driver/sim/psp/unit/DpSimplePspUnit.h"
#include "tests/driver/sim/psp/RecordingSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class CountingUnit : public DpPspUnit {
public:
  std::string GetName() const override { return "counter"; }
  std::string GetDisplayName() const override { return "counter"; }
  void ResetAtCycle(uint64_t) override {}
  void RegisterPorts() override {
    RegisterOutput(0, "out");
    RegisterInput(0, "in");
  }
  void HandleInput(int32_t, uint32_t value) override {
    inOrder = inOrder && value == received + 1;
    received = value;
    SetOutput(0, value);
  }
  uint32_t received = 0;
  bool inOrder = true;
};

TEST(StimuliLogThreads, InjectionAndConnectionsFromAnotherThreadDuringDelivery) {
  RecordingSimulator simulator;
  CountingUnit unit;
  DpSimplePspUnit watcher("watcher", 1);
  simulator.RegisterUnit(&unit);
  simulator.RegisterUnit(&watcher);
  simulator.stimuli.SetRecording(true);
  constexpr uint32_t kValues = 20000;
  std::atomic<bool> done{false};
  std::thread window([&] {
    for (uint32_t value = 1; value <= kValues; ++value) {
      simulator.stimuli.InjectInput(&unit, 0, value, value);
      if (value % 64 == 0)
        simulator.stimuli.Connect(&unit, 0, &watcher, 0, 0xFF, false);
      if (value % 64 == 32)
        simulator.stimuli.Disconnect(&unit, 0, &watcher, 0);
    }
    done = true;
  });
  uint64_t cycle = 0;
  while (!done || simulator.stimuli.PendingCount() > 0)
    ASSERT_TRUE(simulator.stimuli.DeliverInputs(++cycle));
  window.join();
  EXPECT_EQ(unit.received, kValues);
  EXPECT_TRUE(unit.inOrder);
  EXPECT_EQ(simulator.stimuli.RecordCount(), kValues);
}

} // namespace
