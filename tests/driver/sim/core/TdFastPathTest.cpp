// What the fast path must not change: the side effects of data breakpoints, the memory
// map, coverage and the data log when they are switched on between runs, the bytes of the
// CPU register block as the program and the debugger see them, and instructions that are
// rewritten after they ran; a run that a stop request ends, and interrupt entry after the
// memory access object of the last run is gone.
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every feature logs its calls into one list; each can be switched on and off.
struct Features : TdBreakpointChecks, TdMemoryMapChecks, TdDataCoverageApi, TdDataLogApi {
  std::vector<std::string> calls;
  bool breakpoints = false;
  bool mapEnabled = false;
  bool coverageActive = false;
  std::vector<TdDataLogRecord> records;

  bool HasDataBreakpoints() const override { return breakpoints; }
  void CheckReadAccess(const TdLocation& l, uint32_t bits) override { Log("break-read", l, bits); }
  void CheckWriteAccess(const TdLocation& l, uint32_t bits) override { Log("break-write", l, bits); }
  bool IsEnabled() const override { return mapEnabled; }
  int16_t CheckRead(TdState&, const TdLocation& l, uint32_t bytes) override {
    Log("check-read", l, bytes);
    return 0;
  }
  int16_t CheckWrite(TdState&, const TdLocation& l, uint32_t bytes) override {
    Log("check-write", l, bytes);
    return 0;
  }
  bool IsActive() const override { return coverageActive; }
  void MarkRead(const TdLocation& l, uint32_t bytes) override { Log("cover-read", l, bytes); }
  void MarkWrite(const TdLocation& l, uint32_t bytes) override { Log("cover-write", l, bytes); }
  void AddRecord(const TdDataLogRecord& r) override {
    calls.push_back("log");
    records.push_back(r);
  }
  int AddSlot(const TdDataLogRequest&) override { return 0; }
  bool RemoveSlot(int) override { return true; }

  void Log(const std::string& what, const TdLocation& l, uint32_t size) {
    calls.push_back(what + " " + std::to_string(l.address) + "/" + std::to_string(size));
  }
};

class TdFastPathTest : public ::testing::Test {
protected:
  TdFastPathTest() {
    TdSimComponents components{&state, &features, &features, &features, &features, nullptr};
    EXPECT_EQ(0, readWrite.Init(components));
    readWrite.Start(32);
  }

  // Runs `count` instructions from `pc`.
  void Run(uint32_t pc, uint64_t count) {
    state.SetPc(pc);
    uint64_t executed = 0;
    EXPECT_EQ(0, executor.Run(readWrite, record, count, noStop, executed));
    EXPECT_EQ(count, executed);
  }
  void Load(uint32_t address, const std::vector<uint8_t>& bytes) {
    state.Memory().Write(address, static_cast<uint32_t>(bytes.size()), bytes.data());
  }
  std::vector<uint8_t> Peek(uint32_t address, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    state.Memory().Read(address, count, bytes.data(), true);
    return bytes;
  }

  TdStandaloneServices services;
  TdState state{services};
  Features features;
  TdSimReadWrite readWrite;
  TdInstr executor;
  TdCycleRecord record;
  const std::atomic<bool> noStop{false};
};

TEST_F(TdFastPathTest, FeaturesSwitchedOnBetweenRunsSeeEveryAccess) {
  Load(0x8000, {0xC6, 0x01, 0x00, 0xAB, 0x01, 0xC7, 0x01, 0x00});  // LD A,0x0100; ADD A,#1; LD 0x0100,A
  Load(0x0100, {0x10});
  Run(0x8000, 3);
  EXPECT_TRUE(features.calls.empty());
  EXPECT_EQ(std::vector<uint8_t>{0x11}, Peek(0x0100, 1));

  features.breakpoints = true;
  features.mapEnabled = true;
  features.coverageActive = true;
  EXPECT_EQ(0, readWrite.AddDataLog({{kTdMemoryZone, 0x0100}, TduSimReadWrite::kDataLogReadWrite, 0xFF, "x @ 0x100"}));
  readWrite.SetDataLogging(true);
  Run(0x8000, 3);
  EXPECT_EQ((std::vector<std::string>{"break-read 256/8", "check-read 256/1", "cover-read 256/1", "log",
                                      "check-write 256/1", "cover-write 256/1", "break-write 256/8", "log"}),
            features.calls);
  ASSERT_EQ(2u, features.records.size());
  EXPECT_EQ(0x11u, features.records[0].value);
  EXPECT_EQ(0x12u, features.records[1].value);

  // Switched off again, nothing is asked.
  features = {};
  readWrite.SetDataLogging(false);
  Run(0x8000, 3);
  EXPECT_TRUE(features.calls.empty());
  EXPECT_EQ(std::vector<uint8_t>{0x13}, Peek(0x0100, 1));
}

TEST_F(TdFastPathTest, EachFeatureAloneTakesTheOrderedPath) {
  Load(0x8000, {0xC6, 0x01, 0x00});  // LD A,0x0100
  features.breakpoints = true;
  Run(0x8000, 1);
  features.breakpoints = false;
  features.mapEnabled = true;
  Run(0x8000, 1);
  features.mapEnabled = false;
  features.coverageActive = true;
  Run(0x8000, 1);
  // The ordered path asks the breakpoint table whatever else brought it in.
  EXPECT_EQ((std::vector<std::string>{"break-read 256/8", "break-read 256/8", "check-read 256/1", "break-read 256/8",
                                      "cover-read 256/1"}),
            features.calls);
}

TEST_F(TdFastPathTest, AProgramWriteIntoTheRegisterBlockLastsUntilItsRegisterIsWritten) {
  state.SetRegister(TdRegX, 0x1234, 16);
  Load(0x8000, {0xA6, 0xAA, 0xC7, 0x7F, 0x04, 0x97});  // LD A,#0xAA; LD 0x7F04,A; LD XL,A
  Run(0x8000, 2);
  EXPECT_EQ((std::vector<uint8_t>{0xAA, 0x34}), Peek(0x7F04, 2));
  Run(0x8005, 1);
  EXPECT_EQ((std::vector<uint8_t>{0xAA, 0xAA}), Peek(0x7F04, 2));  // XH's byte stays the program's
}

TEST_F(TdFastPathTest, AProgramReadsTheRegistersInTheBlock) {
  state.SetRegister(TdRegCC, 0x28, 8);
  state.SetRegister(TdRegSP, 0x17FF, 16);
  Load(0x8000, {0x99, 0xC6, 0x7F, 0x0A, 0xCE, 0x7F, 0x08});  // SCF; LD A,0x7F0A; LDW X,0x7F08
  Run(0x8000, 3);
  EXPECT_EQ(0x29, state.A());
  EXPECT_EQ(0x17FF, state.X());
}

TEST_F(TdFastPathTest, InterruptEntryLeavesTheBlockAsItWas) {
  state.SetRegister(TdRegSP, 0x0FFF, 16);
  state.SetRegister(TdRegPC, 0x8123, 24);
  Load(0x8008, {0x82, 0x00, 0x90, 0x00});
  uint64_t cycles = 0;
  state.EnterInterrupt(readWrite, cycles, 0x8008, 3);
  EXPECT_EQ(0x0FF6, state.SP());
  EXPECT_EQ((std::vector<uint8_t>{0x00, 0x81, 0x23}), Peek(0x7F01, 3));
  EXPECT_EQ((std::vector<uint8_t>{0x0F, 0xFF}), Peek(0x7F08, 2));
}

TEST_F(TdFastPathTest, RewrittenInstructionsRunAsRewritten) {
  state.SetRegister(TdRegA, 0x10, 8);
  Load(0x8000, {0x4C});  // INC A
  Run(0x8000, 1);
  Load(0x8000, {0x4A});  // a download puts DEC A there
  Run(0x8000, 1);
  EXPECT_EQ(0x10, state.A());

  // Code in RAM that rewrites an instruction that already ran.
  Load(0x0100, {0xA6, 0x4A, 0xC7, 0x01, 0x05, 0x4C});  // LD A,#0x4A; LD 0x0105,A; INC A
  Run(0x0105, 1);
  EXPECT_EQ(0x11, state.A());
  Run(0x0100, 3);
  EXPECT_EQ(0x49, state.A());  // the INC became DEC

  // An instruction across a page boundary, rewritten in its second page.
  Load(0x80FF, {0xA6, 0x11});  // LD A,#0x11
  Run(0x80FF, 1);
  Load(0x8100, {0x22});
  Run(0x80FF, 1);
  EXPECT_EQ(0x22, state.A());
}

TEST_F(TdFastPathTest, AStepAtPcSharesTheRunsDecodeCache) {
  state.SetRegister(TdRegA, 0x10, 8);
  Load(0x8000, {0x4C});  // INC A, decoded and kept by the run
  Run(0x8000, 1);
  state.SetPc(0x8000);
  EXPECT_EQ(0, executor.ExecuteAtPc(readWrite, record));
  EXPECT_EQ(0x12, state.A());
  Load(0x8000, {0x4A});  // the kept INC must not outlive the download of DEC A
  state.SetPc(0x8000);
  EXPECT_EQ(0, executor.ExecuteAtPc(readWrite, record));
  EXPECT_EQ(0x11, state.A());
  EXPECT_EQ(0x8001u, state.GetPcValue());

  Load(0x8001, {0x8B});  // not an instruction: refused, nothing changes
  EXPECT_EQ(-1, executor.ExecuteAtPc(readWrite, record));
  EXPECT_EQ(0x8001u, state.GetPcValue());
}

TEST(TdStandaloneCoreRun, InterruptEntryNeverWritesThroughAGoneMemoryAccessObject) {
  {
    TdStandaloneCore gone;
    gone.Load(0x8000, std::vector<uint8_t>{0x9D});
    gone.State().SetPc(0x8000);
    EXPECT_EQ(0, gone.Step());
    EXPECT_EQ(&gone.ReadWrite(), TdInstr::CurrentReadWrite());
  }
  EXPECT_EQ(nullptr, TdInstr::CurrentReadWrite());
  TdStandaloneCore core;
  core.Load(0x8008, std::vector<uint8_t>{0x82, 0x00, 0x90, 0x00});
  core.State().SetRegister(TdRegSP, 0x0FFF, 16);
  uint64_t cycles = 0;
  EXPECT_EQ(0, core.State().EnterInterrupt(core.ReadWrite(), cycles, 0x8008, 3));
  EXPECT_EQ(0x009000u, core.State().GetPcValue());
}

TEST(TdStandaloneCoreRun, AStopEndsARunAndAStopBeforeItIsDropped) {
  TdStandaloneCore core;
  core.Load(0x8000, std::vector<uint8_t>{0x20, 0xFE});  // JRA to itself
  core.State().SetPc(0x8000);
  uint64_t executed = 0;
  core.RequestStop();
  EXPECT_EQ(0, core.Run(10, executed));
  EXPECT_EQ(10u, executed);

  std::thread stopper([&core] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    core.RequestStop();
  });
  const uint64_t forever = uint64_t(1) << 62;
  EXPECT_EQ(0, core.Run(forever, executed));
  stopper.join();
  EXPECT_LT(executed, forever);
  EXPECT_EQ(0x8000u, core.State().GetPcValue());
}

}  // namespace
