// The execution services plugged into the core's memory access object: a program's own
// accesses reach the breakpoint table, the memory map's checks and data coverage, and a
// stop from a check ends the run with the driver's error.
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdInterimAccessFeatures.h"
#include "driver/sim/core/TdStandaloneServices.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"
#include "driver/sim/driver/TduBreakpoint.h"
#include "driver/sim/driver/TduDataCoverage.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Runs a four-instruction program on the simulated core with a breakpoint table, a memory map and
// data coverage attached to one access object, then looks at what each of them recorded. The
// constructor wires the services, loads the program and applies a map that leaves out the address
// the program stores to. The tests differ in the map's action: with 0 the access is reported and
// the run goes on, with 1 it ends in an exception.
class TduExecutionServicesTest : public ::testing::Test {
protected:
  TduExecutionServicesTest() {
    // The components are passed as plain addresses of fixture members, which must stay alive while
    // readWrite uses them.
    TdSimComponents components;
    components.state = state.get();
    components.breakpoints = &breakpoints;
    components.memoryMap = &memoryMap;
    components.dataCoverage = &coverage;
    components.dataLog = &dataLog;
    EXPECT_EQ(0, readWrite.Init(components));
    breakpoints.RegisterWriteKind(TduBreakWrite, false);
    // LD A,#$42; LD $0100,A; LD A,$0080; BREAK
    const uint8_t program[] = {0xA6, 0x42, 0xC7, 0x01, 0x00, 0xC6, 0x00, 0x80, 0x8B};
    state->Memory().Write(0x8000, sizeof program, program);
    state->SetPc(0x8000);
    memoryMap.SetUseManualRanges(1);
    TduMemoryRange ram;
    ram.end = 0x00FF;
    TduMemoryRange code;
    code.start = 0x8000;
    code.end = 0x80FF;
    code.accessType = TduReadOnly;
    // Address 0x0100 lies in neither range, so the program's store breaks the map, while its load
    // from 0x0080 is inside the first range.
    memoryMap.SetManualRanges({ram, code});
    EXPECT_EQ(0, memoryMap.Apply());
    memoryMap.SetAction(0);
  }
  int16_t Run() {
    // The stop flag stays false, so no request from outside can end a run.
    static const std::atomic<bool> noStop{false};
    uint64_t executed = 0;
    return executor.Run(readWrite, record, 10, noStop, executed);
  }

  // The order of these members matters: state is built from services, and the breakpoint table
  // from the driver and the collector.
  FakeDriver driver;
  TdStandaloneServices services;
  std::unique_ptr<TdState> state = std::make_unique<TdState>(services);
  RecordingCollector collector;
  TduBreakpoint breakpoints{driver, collector, nullptr};
  TduMemoryMapSim memoryMap{driver};
  TduDataCoverage coverage{driver};
  TdMissingDataLog dataLog;
  TdSimReadWrite readWrite;
  TdInstr executor;
  TdCycleRecord record;
};

TEST_F(TduExecutionServicesTest, ProgramAccessesReachEveryService) {
  breakpoints.Add({{0, 0x0100}, TduBreakWrite}, 1);
  coverage.Enable();
  EXPECT_NE(0, Run());  // the BREAK
  // The instructions before BREAK take 2, 3 and 3 bytes, so the program counter rests on the BREAK
  // itself: 0x8000 + 8.
  EXPECT_EQ(0x8008u, state->GetPcValue());
  TduBreakVerdict verdict;
  int pending = 0;
  breakpoints.FlushHits(verdict, pending);
  EXPECT_EQ((std::vector<std::string>{"begin", "hit 2 @256"}), collector.log);
  std::vector<uint8_t> seen(2);
  ASSERT_EQ(0, coverage.Query({0, 0x0080}, 1, seen.data()));
  ASSERT_EQ(0, coverage.Query({0, 0x0100}, 1, seen.data() + 1));
  // The load marks 0x0080 as read and the store marks 0x0100 as written, although that address is
  // outside the map.
  EXPECT_EQ((std::vector<uint8_t>{1, 2}), seen);
  ASSERT_EQ(1u, driver.messages.size());
  EXPECT_NE(std::string::npos, driver.messages[0].find("Trying to write outside mapped memory at address 0x100 when PC is"));
}

TEST_F(TduExecutionServicesTest, AStoppingCheckEndsTheRun) {
  // This replaces the action 0 set in the constructor and has to come before the run.
  memoryMap.SetAction(1);
  EXPECT_THROW(Run(), DriverError);
  EXPECT_EQ((std::vector<std::string>{"EndExecution(0)", "RaiseDriverError(2)"}), driver.calls);
  // The check comes before the write, which never happened.
  uint8_t byte = 0;
  state->Memory().Read(0x0100, 1, &byte, false);
  // A store that went through would have left 0x42 here, the value the program loads into A.
  EXPECT_EQ(0x9D, byte);
}

}  // namespace
