// Runs with peripheral simulation in blocks, measured against stepping every instruction on a
// second simulator: a unit's timed events, the interrupts it raises, its hold of the CPU, the
// reset it asks for and replayed stimuli fall at the same instructions; a value that another
// thread queues ends the block it arrives in.
#include "tests/driver/sim/runloop/IsrUnitProgram.h"
#include "tests/driver/sim/runloop/TestUnits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kTick = 0, kEnough = 1;
constexpr uint64_t kEnoughAt = 20500;

// isr-unit.ihx with a unit whose periodic tick raises TIM4's interrupt and which stops the
// run at kEnoughAt; `seen` notes where everything the unit is given falls.
struct UnitProgram {
  UnitProgram() {
    LoadIsrUnitProgram(*rig);
    rig->executor.UsePeripheralSimulation(true);
    rig->UnitHost().RegisterUnit(&unit);
    EXPECT_TRUE(rig->UnitHost().DefineInterrupt(kIsrUnitTim4Update, line));
    // Far beyond the stop: a run that missed it ends here.
    rig->executor.SetCycleLimit(50000000);
    unit.SchedulePeriodicEvent(kTick, 1000, 1000);
    unit.ScheduleEventAt(kEnough, kEnoughAt);
    unit.onEvent = [this](uint64_t cycle, uint32_t data) {
      Note("event " + std::to_string(data) + " at " + std::to_string(cycle));
      if (data == kTick)
        rig->UnitHost().ForceInterrupt(line);
      else if (data == kEnough)
        unit.StopExecution("enough");
      if (also)
        also(data);
    };
    unit.onInput = [this](uint32_t value) { Note("input " + std::to_string(value)); };
  }
  void Note(const std::string& what) {
    char where[120];
    std::snprintf(where, sizeof where, " pc %06X cycles %llu instructions %llu", rig->state.GetPcValue(),
                  static_cast<unsigned long long>(rig->executor.GetCycleCounter()),
                  static_cast<unsigned long long>(rig->executor.InstructionCount()));
    seen.push_back(what + where);
  }
  bool Stopped() const { return unit.events.size() > 0 && !seen.empty() && seen.back().rfind("event 1 ", 0) == 0; }

  std::unique_ptr<SimRig> rig = std::make_unique<SimRig>();
  EventUnit unit{"Timer"};
  int32_t line = -1;
  std::function<void(uint32_t)> also;
  std::vector<std::string> seen;
};

// Where the target ended, as one line.
std::string Outcome(UnitProgram& p, int16_t result) {
  TdState& s = p.rig->state;
  char text[160];
  std::snprintf(text, sizeof text, "result %d pc %06X a %02X x %04X sp %04X cc %02X cycles %llu entries %u", result,
                s.GetPcValue(), s.A(), s.X(), s.SP(), s.CC(),
                static_cast<unsigned long long>(p.rig->executor.GetCycleCounter()), IsrUnitEntries(*p.rig));
  return text;
}

std::string StepToStop(UnitProgram& p) {
  int32_t pending = 0;
  int16_t result = 0;
  while (!p.Stopped()) {
    result = p.rig->executor.Step(pending);
    if (result != 0 || pending > 0)
      break;
  }
  return Outcome(p, result);
}

std::string RunToStop(UnitProgram& p) {
  int32_t pending = 0;
  const int16_t result = p.rig->executor.Run(pending);
  return Outcome(p, result);
}

TEST(TduRunBlocksUnitsTest, UnitsMeetARunInBlocksWhereSteppingMeetsThem) {
  const std::string replay = "/tmp/qvue-run-blocks-replay-" + std::to_string(getpid()) + ".txt";
  std::ofstream(replay) << "1500 Timer pin 5\n2500 Timer pin 6\n9001 Timer pin 7\n0 <END> 0 0\n";
  struct Case {
    const char* name;
    std::function<void(UnitProgram&)> setUp;
  };
  const Case cases[] = {
      {"a periodic tick", [](UnitProgram&) {}},
      {"a tick of an odd period besides", [](UnitProgram& p) { p.unit.SchedulePeriodicEvent(7, 777, 333); }},
      {"a hold of the CPU between two events",
       [](UnitProgram& p) {
         p.unit.ScheduleEventAt(3, 3001);
         p.unit.ScheduleEventAt(4, 3101);
         p.also = [&p](uint32_t data) {
           if (data == 3 || data == 4)
             p.rig->UnitHost().SetHoldMode(data == 3);
         };
       }},
      {"a reset the unit asks for",
       [](UnitProgram& p) {
         p.unit.ScheduleEventAt(5, 4321);
         p.also = [&p](uint32_t data) {
           if (data == 5)
             p.rig->UnitHost().RequestReset();
         };
       }},
      {"replayed stimuli",
       [&replay](UnitProgram& p) {
         p.rig->UnitHost().RegisterInput(&p.unit, 0, "pin");
         ASSERT_EQ(0, p.rig->executor.Stimuli().LoadReplay(replay));
         p.rig->executor.Stimuli().SetReplaying(true);
       }},
  };
  for (const Case& c : cases) {
    UnitProgram stepped, run;
    c.setUp(stepped);
    c.setUp(run);
    EXPECT_EQ(StepToStop(stepped), RunToStop(run)) << c.name;
    EXPECT_EQ(stepped.seen, run.seen) << c.name;
    EXPECT_GT(run.seen.size(), 20u) << c.name;
    EXPECT_GT(run.rig->blocks, 15) << c.name << ": the run went in blocks";
  }
  std::remove(replay.c_str());
}

// The program waits for ever and the unit has no event: only the value a unit window queues
// from its own thread ends the run, at once, not at the cycle limit that ends the block
// otherwise.
TEST(TduRunBlocksUnitsTest, AValueQueuedByAnotherThreadEndsTheBlockItArrivesIn) {
  auto rig = std::make_unique<SimRig>();
  LoadIsrUnitProgram(*rig);
  EventUnit unit{"Pins"};
  rig->executor.UsePeripheralSimulation(true);
  rig->UnitHost().RegisterUnit(&unit);
  unit.onInput = [&](uint32_t) { unit.StopExecution("input"); };
  constexpr uint64_t kLimit = 200000000;
  rig->executor.SetCycleLimit(kLimit);
  std::thread window([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rig->executor.Stimuli().InjectInput(&unit, 0, 9, 0);
  });
  int32_t pending = -1;
  EXPECT_EQ(0, rig->executor.Run(pending));
  window.join();
  EXPECT_EQ(std::vector<uint32_t>{9}, unit.inputs);
  EXPECT_LT(rig->executor.GetCycleCounter(), kLimit);
  EXPECT_EQ(0u, rig->executor.Stimuli().PendingCount());
}

}  // namespace
