// Runs that hand whole blocks of instructions to the core, measured against stepping every
// instruction on a second simulator: an SDCC-built program with two timed interrupts, one
// nesting in the other, must stop, enter its interrupts, meet breakpoints, trace and cover
// at the same instructions, whatever cycle limit or stop request cuts the run.
#include "tests/driver/sim/runloop/SimRig.h"

#include "driver/sim/core/TdPcWatch.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "tests/driver/ui/trace/TraceRows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "tests/driver/sim/driver/TimerInterrupts.h"
#include "tools/sim/IntelHex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// The program's variables (from its linker map) and TIM4's vector.
constexpr uint32_t kTim4Count = 0x0001, kTim2Count = 0x0002, kNested = 0x0004;
constexpr uint32_t kTim4Vector = 0x8064;

// isr-nesting.ihx on a simulator with TIM4's and TIM2's interrupt lines; with `timed`,
// TIM4 every 2000 cycles from 1000 and TIM2 150 cycles later, inside TIM4's routine.
std::unique_ptr<SimRig> NestingProgram(bool timed) {
  auto rig = std::make_unique<SimRig>();
  rig->kernel.AddInterruptDefinition(kTim4);
  rig->kernel.AddInterruptDefinition(kTim2);
  AddTimerInterruptRegisters(rig->kernel);
  // Every interrupt at the lowest software priority, as after a reset.
  for (uint32_t address = 0x7F70; address <= 0x7F77; ++address)
    rig->kernel.AddResetEntry({"ITC_SPR", address, 0xFF, 1});
  for (const auto& [address, bytes] : ReadIntelHex(std::string(SIM_DRIVER_INPUTS) + "/isr-nesting.ihx"))
    rig->Load(address, bytes);
  rig->state.SetRegister(TdRegSP, 0x07FF, 16);
  EXPECT_EQ(0, rig->ResetTarget());
  rig->handler.SetRandomSeed(1);
  if (timed) {
    TduInterruptTiming tim4;
    tim4.firstActivation = 1000;
    tim4.repeatInterval = 2000;
    tim4.holdTime = 200;
    TduInterruptTiming tim2 = tim4;
    tim2.firstActivation = 1150;
    rig->handler.AddInterrupt(rig->factory.Create("TIM4_UPDATE"), tim4, true);
    rig->handler.AddInterrupt(rig->factory.Create("TIM2_UPDATE"), tim2, true);
  }
  return rig;
}

uint32_t Ram(SimRig& rig, uint32_t address, uint32_t count = 1) {
  uint8_t bytes[4] = {};
  rig.state.Memory().Read(address, count, bytes, false);
  uint32_t value = 0;
  for (uint32_t i = 0; i < count; ++i)
    value = value << 8 | bytes[i];
  return value;
}

// Where the run or steps ended, as one line that shows every difference.
std::string Outcome(SimRig& rig, int16_t result, int32_t pending) {
  TdState& s = rig.state;
  char text[200];
  std::snprintf(text, sizeof text,
                "result %d pending %d pc %06X a %02X x %04X y %04X sp %04X cc %02X cycles %llu instructions %llu "
                "tim4 %u tim2 %u nested %u",
                result, pending, s.GetPcValue(), s.A(), s.X(), s.Y(), s.SP(), s.CC(),
                static_cast<unsigned long long>(rig.executor.GetCycleCounter()),
                static_cast<unsigned long long>(rig.executor.InstructionCount()), Ram(rig, kTim4Count),
                Ram(rig, kTim2Count), Ram(rig, kNested));
  return text;
}

// The reference: one step at a time while the counter is below the limit, as a host that
// steps watches it.
std::string StepToStop(SimRig& rig, uint64_t limit = UINT64_MAX) {
  int32_t pending = 0;
  int16_t result = 0;
  while (rig.executor.GetCycleCounter() < limit) {
    result = rig.executor.Step(pending);
    if (result != 0 || pending > 0)
      break;
  }
  return Outcome(rig, result, pending);
}

std::string RunToStop(SimRig& rig, uint64_t limit = UINT64_MAX) {
  rig.executor.SetCycleLimit(limit);
  int32_t pending = 0;
  const int16_t result = rig.executor.Run(pending);
  return Outcome(rig, result, pending);
}

// The outcome, or the error a check raised (the memory map's, for one).
std::string Reported(const std::function<std::string()>& finish) {
  try {
    return finish();
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST(TduRunBlocksTest, ARunEntersInterruptsAndStopsWhereSteppingDoes) {
  auto stepped = NestingProgram(true);
  auto run = NestingProgram(true);
  const std::string expected = StepToStop(*stepped);
  EXPECT_EQ(expected, RunToStop(*run));
  EXPECT_NE(std::string::npos, expected.find("result -1")) << "the BREAK ends both: " << expected;
  EXPECT_EQ(5u, Ram(*run, kNested));
  EXPECT_GT(run->blocks, 10) << "the run went in blocks between the interrupts";
}

TEST(TduRunBlocksTest, ACycleLimitStopsBeforeTheFirstInstructionAtOrPastIt) {
  // Around TIM4's and TIM2's first activations, and past the program's end.
  for (const uint64_t limit : {0ull, 1ull, 999ull, 1000ull, 1001ull, 1150ull, 1151ull, 2203ull, 7777ull, 1ull << 40}) {
    auto stepped = NestingProgram(true);
    auto run = NestingProgram(true);
    EXPECT_EQ(StepToStop(*stepped, limit), RunToStop(*run, limit)) << "limit " << limit;
  }
  // Steps go on past the limit; a run stays where it is.
  auto rig = NestingProgram(true);
  RunToStop(*rig, 1000);
  const uint64_t executed = rig->executor.InstructionCount();
  int32_t pending = 0;
  EXPECT_EQ(0, rig->executor.Step(pending));
  EXPECT_EQ(executed + 1, rig->executor.InstructionCount());
  EXPECT_EQ(0, rig->executor.Run(pending));
  EXPECT_EQ(executed + 1, rig->executor.InstructionCount());
}

// A host that runs in slices of time sees the run it would see in one go: the interrupt
// timers carry over from one slice to the next.
TEST(TduRunBlocksTest, ARunResumedAfterEachCycleLimitEndsAsOneRunDoes) {
  for (const uint64_t slice : {1ull, 7ull, 613ull, 2000ull}) {
    auto whole = NestingProgram(true);
    auto sliced = NestingProgram(true);
    const std::string expected = RunToStop(*whole);
    std::string outcome;
    for (uint64_t limit = slice;; limit += slice) {
      outcome = RunToStop(*sliced, limit);
      if (outcome.find("result 0 pending 0") != 0)
        break;
    }
    EXPECT_EQ(expected, outcome) << "slices of " << slice;
  }
}

// The memory map of everything the program touches, RAM without `hole` when one is given
// (a violation then stops with an error), code up to `codeEnd`.
void MapTheProgram(SimRig& rig, uint32_t hole = UINT32_MAX, uint32_t codeEnd = 0xFFFF) {
  const auto range = [](uint64_t start, uint64_t end, uint32_t access) {
    TduMemoryRange r;
    r.start = start;
    r.end = end;
    r.accessType = access;
    return r;
  };
  std::vector<TduMemoryRange> ranges;
  if (hole == UINT32_MAX) {
    ranges.push_back(range(0x0000, 0x07FF, TduReadWrite));
  } else {
    ranges.push_back(range(0x0000, hole - 1, TduReadWrite));
    ranges.push_back(range(hole + 1, 0x07FF, TduReadWrite));
  }
  ranges.push_back(range(0x5000, 0x57FF, TduReadWrite));
  ranges.push_back(range(0x7F00, 0x7FFF, TduReadWrite));
  ranges.push_back(range(0x8000, codeEnd, TduReadOnly));
  rig.memoryMap.SetManualRanges(ranges);
  rig.memoryMap.SetUseManualRanges(1);
  ASSERT_EQ(0, rig.memoryMap.Apply());
  rig.memoryMap.SetAction(hole == UINT32_MAX ? 0 : 1);
}

// Whatever needs every instruction gets it, and meets the same instructions as when
// stepping, while the run still goes in blocks: the same stop or error, state, hits and
// coverage.
TEST(TduRunBlocksTest, WhatNeedsEveryInstructionStillHasItsTurn) {
  const auto routine = [](SimRig& rig) { return Ram(rig, kTim4Vector + 1, 3); };
  struct Case {
    const char* name;
    std::function<void(SimRig&)> setUp;
    // A run that stops at its first hit has few blocks before it.
    int minBlocks;
  };
  const Case cases[] = {
      {"a fetch breakpoint on TIM4's routine",
       [&](SimRig& rig) { rig.AddBreakpoint({{kTdMemoryZone, routine(rig)}, TduBreakFetch}, 1); }, 1},
      {"a write breakpoint on TIM2's count that stops",
       [](SimRig& rig) {
         rig.breakpoints.RegisterWriteKind(TduBreakWrite, false);
         rig.AddBreakpoint({{kTdMemoryZone, kTim2Count}, TduBreakWrite}, 1);
       },
       1},
      {"a write breakpoint on TIM2's count that is only noted",
       [](SimRig& rig) {
         rig.collector.stopOnHit = false;
         rig.breakpoints.RegisterWriteKind(TduBreakWrite, false);
         rig.AddBreakpoint({{kTdMemoryZone, kTim2Count}, TduBreakWrite}, 1);
       },
       10},
      {"an immediate read breakpoint on TIM4's count",
       [](SimRig& rig) {
         rig.collector.stopOnHit = false;
         rig.breakpoints.RegisterReadKind(TduBreakReadImmediate, true);
         rig.AddBreakpoint({{kTdMemoryZone, kTim4Count}, TduBreakReadImmediate}, 1);
       },
       10},
      {"code coverage", [](SimRig& rig) { rig.codeCoverage.Enable(); }, 10},
      {"the memory map's access checks, all passed", [](SimRig& rig) { MapTheProgram(rig); }, 10},
      {"the memory map's stop at a write outside it", [](SimRig& rig) { MapTheProgram(rig, kTim2Count); }, 1},
      {"the memory map's checks and code coverage", [](SimRig& rig) {
         MapTheProgram(rig);
         rig.codeCoverage.Enable();
       }, 10},
      {"the batch trace", [](SimRig& rig) { rig.executor.SetTraceInBatchMode(true); }, 10},
  };
  for (const Case& c : cases) {
    auto stepped = NestingProgram(true);
    auto run = NestingProgram(true);
    c.setUp(*stepped);
    c.setUp(*run);
    EXPECT_EQ(Reported([&] { return StepToStop(*stepped); }), Reported([&] { return RunToStop(*run); })) << c.name;
    // After an error too.
    EXPECT_EQ(Outcome(*stepped, 0, 0), Outcome(*run, 0, 0)) << c.name;
    for (uint32_t address = 0x8000; address < 0x8200; ++address)
      ASSERT_EQ(stepped->codeCoverage.IsCovered(address), run->codeCoverage.IsCovered(address)) << c.name;
    EXPECT_EQ(stepped->collector.hits, run->collector.hits) << c.name;
    EXPECT_GE(run->blocks, c.minBlocks) << c.name << ": the run went in blocks";
  }
}

// The program ends in a BREAK, which fails without executing: the memory map checks its
// opcode and nothing after it, so a BREAK in the last byte of the code's range stops the
// steps and the run as it does without the map, and one just past the range is reported.
TEST(TduRunBlocksTest, TheMemoryMapChecksOnlyTheOpcodeOfTheFinalBreak) {
  auto unmapped = NestingProgram(true);
  const std::string expected = StepToStop(*unmapped);
  const uint32_t breakAt = unmapped->state.GetPcValue();
  ASSERT_EQ(0x8B, Ram(*unmapped, breakAt));
  char outside[100];
  std::snprintf(outside, sizeof outside, "read the opcode outside mapped memory at address 0x%X.", breakAt);
  for (const bool stepping : {true, false}) {
    for (const uint32_t codeEnd : {breakAt, breakAt - 1}) {
      auto rig = NestingProgram(true);
      MapTheProgram(*rig, UINT32_MAX, codeEnd);
      rig->memoryMap.SetAction(1);
      const std::string reported = Reported([&] { return stepping ? StepToStop(*rig) : RunToStop(*rig); });
      if (codeEnd == breakAt)
        EXPECT_EQ(expected, reported) << (stepping ? "stepping" : "a run");
      else
        EXPECT_NE(std::string::npos, reported.find(outside)) << (stepping ? "stepping: " : "a run: ") << reported;
    }
  }
}

// Runs with fetch breakpoints go in blocks that end before each address with one: every stop
// and every hit falls where stepping has it, whether the debugger stops at the hits or only
// notes them, and an address that merely shares the watch's bucket with executed code stops
// nothing.
TEST(TduRunBlocksTest, FetchBreakpointsEndBlocksWhereSteppingMeetsThem) {
  // The instruction main executes most often before the first interrupt: its waiting loop,
  // which blocks run through (interrupt entries and held routines step).
  uint32_t loop = 0;
  {
    auto rig = NestingProgram(true);
    std::map<uint32_t, int> counts;
    int32_t pending = 0;
    while (rig->executor.GetCycleCounter() < 900) {
      ++counts[rig->state.GetPcValue()];
      ASSERT_EQ(0, rig->executor.Step(pending));
    }
    loop = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }
  struct Case {
    const char* name;
    bool stopOnHit;
    uint32_t address;
    bool hit;
  };
  const Case cases[] = {
      {"stop in main's loop", true, loop, true},
      {"note main's loop", false, loop, true},
      {"an address in the loop's bucket that never runs", true, loop + TdPcWatch::kBuckets, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> outcomes[2];
    std::vector<uint64_t> hits[2];
    int blocks = 0;
    for (const bool run : {false, true}) {
      auto rig = NestingProgram(true);
      rig->collector.stopOnHit = c.stopOnHit;
      rig->AddBreakpoint({{kTdMemoryZone, c.address}, TduBreakFetch}, 1);
      for (int stop = 0; stop < 20; ++stop) {
        outcomes[run].push_back(run ? RunToStop(*rig) : StepToStop(*rig));
        if (outcomes[run].back().rfind("result 2 ", 0) != 0)
          break;
      }
      hits[run] = rig->collector.hits;
      blocks = rig->blocks;
    }
    EXPECT_EQ(outcomes[0], outcomes[1]) << c.name;
    EXPECT_EQ(hits[0], hits[1]) << c.name;
    EXPECT_EQ(c.hit, !hits[1].empty()) << c.name;
    EXPECT_GT(blocks, c.stopOnHit && c.hit ? 0 : 10) << c.name << ": the run went in blocks";
  }
}

// The trace records every instruction: the same addresses at the same cycle counts.
TEST(TduRunBlocksTest, TheGuiTraceRecordsEveryInstructionOfARun) {
  using platform::orvikcore::UsingMode;
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  std::vector<std::pair<uint64_t, uint64_t>> traces[2];
  for (int i = 0; i < 2; ++i) {
    auto rig = NestingProgram(true);
    rig->executor.StartSession();
    DbuSimpleTraceDataProvider* trace = CurrentSimpleTraceProvider();
    ASSERT_NE(nullptr, trace);
    SetTraceEnabled(trace, true);
    i == 0 ? StepToStop(*rig) : RunToStop(*rig);
    FlushAfterRun(0);
    traces[i] = trace_test::TracedRows(*trace);
    EXPECT_EQ(rig->executor.InstructionCount(), traces[i].size());
    EXPECT_GT(traces[i].size(), 5000u);
  }
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
  EXPECT_EQ(traces[0], traces[1]);
}

// A stop from another thread lands between two instructions with their turns taken: the
// target is where as many steps would have left it. Run under ThreadSanitizer too.
TEST(TduRunBlocksTest, AStopRequestEndsABlockBetweenTwoInstructions) {
  // On a loaded machine the first request can land before the run's first instruction;
  // that stop is right too but shows nothing, so the run is made again.
  for (int attempt = 0; attempt < 50; ++attempt) {
    auto run = NestingProgram(false);  // waits for ever
    int32_t pending = -1;
    int16_t result = -1;
    std::atomic<bool> finished{false};
    std::thread runner([&] {
      result = run->executor.Run(pending);
      finished = true;
    });
    // A run forgets requests made before it starts, so keep asking until it has ended.
    while (!finished) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      run->executor.RequestStop();
    }
    runner.join();
    ASSERT_EQ(0, result);
    ASSERT_EQ(0, pending);
    const uint64_t executed = run->executor.InstructionCount();
    if (executed == 0)
      continue;

    auto stepped = NestingProgram(false);
    for (uint64_t i = 0; i < executed; ++i)
      ASSERT_EQ(0, stepped->executor.Step(pending));
    EXPECT_EQ(Outcome(*stepped, 0, 0), Outcome(*run, 0, 0));
    return;
  }
  FAIL() << "no run executed an instruction before its stop";
}

}  // namespace
