// Interrupts end to end: STM8 programs built by SDCC with interrupt service routines, the
// interrupt lines of the STM8S105C6 device description, the factory, the handler and the
// core stepping through it all, checking interrupts after every instruction as the run
// loop does. Timed interrupts count in RAM, return with IRET and nest by software
// priority; and an interrupt sstm8 raises is taken into the same states as there.
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"
#include "tools/sim/IntelHex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// The registers the device's interrupt lines name, as the debugger kernel finds them in
// the device's register file.
struct NamedRegister {
  const char* name;
  uint32_t address;
  uint8_t mask;
};
constexpr NamedRegister kRegisters[] = {
    {"TIM2_IER.UIE", 0x5301, 0x01},       {"TIM2_SR1.UIF", 0x5302, 0x01},
    {"ITC_SPR4.VECT13SPR", 0x7F73, 0x0C}, {"TIM4_IER.UIE", 0x5341, 0x01},
    {"TIM4_SR.UIF", 0x5342, 0x01},        {"ITC_SPR6.VECT23SPR", 0x7F75, 0xC0},
};

// The program's variables, from its linker map.
constexpr uint32_t kTim4Count = 0x0001, kTim2Count = 0x0002, kNested = 0x0004;

class TduInterruptProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(0, DdfLoad(std::string(SIM_DEVICES) + "/STM8S105C6.ddf", true));
    ASSERT_TRUE(DdfIsLoaded());
    std::string line;
    for (uint16_t i = 0; DdfGetInterrupt(i, line); ++i)
      core.Services().AddInterruptDefinition(line);
    DdfResetEntry reset;
    for (uint16_t i = 0; DdfGetSfrReset(i, reset); ++i)
      core.Services().AddResetEntry({reset.name, reset.address, reset.value, reset.size});
    for (const NamedRegister& r : kRegisters)
      core.Services().AddRegister(r.name, {{kTdMemoryZone, r.address}, 8, r.mask});
    for (const auto& [address, bytes] : ReadIntelHex(std::string(SIM_DRIVER_INPUTS) + "/isr-nesting.ihx"))
      core.Load(address, bytes);
    // The start-up code leaves SP as the reset found it.
    core.State().SetRegister(TdRegSP, 0x07FF, 16);
    ASSERT_EQ(0, core.State().Reset());
    ASSERT_EQ(0, handler.Init(&driver, &factory, &core.ReadWrite()));
    handler.SetRandomSeed(1);
  }

  // Steps to the program's BREAK, checking interrupts after every instruction as the run
  // loop does; the number of instructions run.
  uint64_t RunToBreak(uint64_t limit) {
    uint64_t previous = 0;
    for (uint64_t steps = 0; steps < limit; ++steps) {
      if (core.Step() != 0)
        return steps;
      uint64_t now = core.Record().cycles;
      driver.cycles = now;
      if (handler.IsEnabled() && handler.CheckInterrupts(previous, now))
        core.Record().cycles = now;
      previous = now;
    }
    return limit;
  }
  uint8_t Ram(uint32_t address) {
    uint8_t value = 0;
    core.State().Memory().Read(address, 1, &value, false);
    return value;
  }

  FakeDriver driver;
  TduInterruptHandler handler;
  TdStandaloneCore core{&handler};
  TdBasicInterruptFactory factory{core.Services()};
};

TEST_F(TduInterruptProgramTest, TimedInterruptsCountNestAndReturn) {
  TduInterruptTiming tim4;
  tim4.firstActivation = 1000;
  tim4.repeatInterval = 2000;
  tim4.holdTime = 200;
  TduInterruptTiming tim2 = tim4;
  tim2.firstActivation = 1150;  // inside TIM4's routine
  std::shared_ptr<TduInterrupt> tim4Source = factory.Create("TIM4_UPDATE");
  std::shared_ptr<TduInterrupt> tim2Source = factory.Create("TIM2_UPDATE");
  EXPECT_TRUE(core.Services().Warnings().empty());
  EXPECT_EQ(0x8064u, tim4Source->GetVector());
  EXPECT_EQ(0x803Cu, tim2Source->GetVector());
  handler.AddInterrupt(tim4Source, tim4, true);
  handler.AddInterrupt(tim2Source, tim2, true);

  const uint64_t steps = RunToBreak(100000);
  ASSERT_LT(steps, 100000u) << "the program never reached its BREAK";
  EXPECT_EQ(5, Ram(kTim4Count));
  // Every TIM2 activation falls inside TIM4's routine, and nests there.
  EXPECT_EQ(5, Ram(kTim2Count));
  EXPECT_EQ(5, Ram(kNested));
  // Every routine returned: nothing executes, and the main program's level 0 is back
  // until its closing SIM.
  std::vector<TduInterruptStatusRow> rows;
  handler.GetStatus(rows);
  for (const TduInterruptStatusRow& row : rows)
    EXPECT_EQ(TduInterruptEntryStatus::Idle, row.status) << row.name;
  EXPECT_EQ(0u, handler.GetExecutingPriority());
}

TEST_F(TduInterruptProgramTest, WithoutInterruptsTheProgramWaitsForEver) {
  handler.Disable();
  EXPECT_EQ(20000u, RunToBreak(20000));
  EXPECT_EQ(0, Ram(kTim4Count));
}

// The trace sstm8 recorded of isr-timer.c: "PC A X Y SP CC" before every instruction, then
// the written RAM.
std::vector<std::string> ReadTrace(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string StateLine(TdState& state) {
  char line[64];
  std::snprintf(line, sizeof line, "%06X %02X %04X %04X %04X %02X", state.GetPcValue(), state.A(), state.X(),
                state.Y(), state.SP(), state.CC());
  return line;
}

std::vector<std::string> RamLines(TdState& state) {
  std::vector<std::string> lines;
  for (uint32_t address = 0; address < 0x1800; address += 16) {
    uint8_t bytes[16];
    state.Memory().Read(address, sizeof bytes, bytes, true);
    if (std::all_of(std::begin(bytes), std::end(bytes), [](uint8_t b) { return b == 0x9D; }))
      continue;
    char line[80];
    int n = std::snprintf(line, sizeof line, "ram %04X:", address);
    for (uint8_t b : bytes)
      n += std::snprintf(line + n, sizeof line - n, " %02X", b);
    lines.push_back(line);
  }
  return lines;
}

// sstm8 raises TIM4's update from its timer model, which this simulator leaves to
// peripheral units; so the interrupt is forced where sstm8 took it (its trace stands at the
// vector), and from there entry, routine and IRET must agree line by line. The program
// counter the driver reports is the core's at the moment it is asked, as the simulator's
// is.
class TduIsrTimerReplayTest : public TduInterruptProgramTest {
protected:
  void SetUp() override {
    TduInterruptProgramTest::SetUp();
    for (const auto& [address, bytes] : ReadIntelHex(std::string(SIM_DRIVER_INPUTS) + "/isr-timer.ihx"))
      core.Load(address, bytes);
    core.State().SetRegister(TdRegSP, 0x17FF, 16);  // as sstm8's reset leaves it
    ASSERT_EQ(0, core.State().Reset());
    driver.livePc = [this] { return core.State().GetPcValue(); };
    expected = ReadTrace(std::string(SIM_DRIVER_INPUTS) + "/isr-timer.trace");
  }

  // Replays the trace to the program's BREAK; the index of its first RAM line.
  size_t Replay() {
    const uint32_t vector = factory.Create("TIM4_UPDATE")->GetVector();
    uint64_t previous = 0;
    size_t i = 0;
    EXPECT_EQ(expected.at(0), StateLine(core.State()));
    for (i = 1; i < expected.size() && expected[i].rfind("ram", 0) != 0; ++i) {
      EXPECT_EQ(0, core.Step()) << "line " << i + 1;
      driver.cycles = core.Record().cycles;
      if (std::stoul(expected[i].substr(0, 6), nullptr, 16) == vector) {
        // sstm8 took the interrupt after this instruction and stops once at the vector's
        // INT; the entry here jumps through it at once.
        handler.ForceInterrupt(factory.Create("TIM4_UPDATE"));
        uint64_t now = core.Record().cycles;
        EXPECT_TRUE(handler.CheckInterrupts(previous, now)) << "line " << i + 1;
        core.Record().cycles = now;
        ++entered;
        ++i;
      }
      previous = core.Record().cycles;
      if (expected.at(i) != StateLine(core.State())) {
        ADD_FAILURE() << "line " << i + 1 << ": " << StateLine(core.State()) << ", sstm8 " << expected[i];
        break;
      }
    }
    EXPECT_NE(0, core.Step());  // the BREAK
    return i;
  }

  std::vector<std::string> expected;
  int entered = 0;
};

TEST_F(TduIsrTimerReplayTest, TakesTheInterruptIntoTheStateSstm8Reaches) {
  const size_t ram = Replay();
  EXPECT_EQ(5, entered);
  EXPECT_EQ(std::vector<std::string>(expected.begin() + static_cast<std::ptrdiff_t>(ram), expected.end()),
            RamLines(core.State()));
  std::vector<TduInterruptStatusRow> rows;
  handler.GetStatus(rows);
  EXPECT_TRUE(rows.empty()) << "every forced interrupt returned";
}

// The interrupt log of the run: an enter and a leave per handler run, as many as the
// routine counted and as sstm8's trace enters the vector. Each record holds the program
// counter when it was logged: the forcing and the leave the instruction the trace
// interrupts (where it resumes, SP back up, after the IRET), the enter the routine's
// first instruction, where the vector led.
TEST_F(TduIsrTimerReplayTest, TheInterruptLogHoldsEveryHandlerRun) {
  DbuInterruptLogFeatureManager interruptLogs;
  CreateInterruptLogKeeper();
  DbuInterruptLogKeeper& keeper = *GetInterruptLogKeeper();
  keeper.SetLogEnabled(true);
  keeper.SetShowTimeLog(false);
  const size_t states = Replay();
  keeper.WaitUntilMerged();
  const uint32_t vector = factory.Create("TIM4_UPDATE")->GetVector();
  std::vector<uint32_t> interrupted;
  for (size_t v = 1; v < states; ++v) {
    if (std::stoul(expected[v].substr(0, 6), nullptr, 16) != vector)
      continue;
    const std::string sp = expected[v - 1].substr(20, 4);
    for (size_t after = v + 1; after < states; ++after) {
      if (expected[after].substr(20, 4) == sp) {
        interrupted.push_back(static_cast<uint32_t>(std::stoul(expected[after].substr(0, 6), nullptr, 16)));
        break;
      }
    }
  }
  std::vector<uint32_t> enters;
  std::vector<uint32_t> leaves;
  std::vector<uint32_t> forced;
  const DbuInterruptLog* record = nullptr;
  for (uint64_t row = 0; keeper.GetRecordAt(row, record); ++row) {
    const uint8_t status = record->flag & kInterruptStatusMask;
    (status == kInterruptEnter ? enters : status == kInterruptLeave ? leaves : forced).push_back(record->address);
  }
  EXPECT_EQ(Ram(kTim4Count), enters.size());
  EXPECT_EQ(5u, interrupted.size());
  EXPECT_EQ(interrupted, leaves);
  EXPECT_EQ(interrupted, forced);
  EXPECT_EQ(std::vector<uint32_t>(5, 0x8088), enters) << "the routine, as the vector's INT names it";
  // The saved log, a line per record, is the committed one byte for byte.
  const std::string path = ::testing::TempDir() + "/isr-timer-interrupts.log";
  keeper.SaveLogTo(path);
  std::ifstream saved(path, std::ios::binary);
  std::ifstream golden(std::string(SIM_DRIVER_INPUTS) + "/isr-timer-interrupts.log", std::ios::binary);
  std::string savedBytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  std::string goldenBytes((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  EXPECT_EQ(goldenBytes, savedBytes);
  DestroyInterruptLogKeeper();
}

}  // namespace
