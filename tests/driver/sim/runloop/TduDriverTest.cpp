// The driver base: its run-control shells and execution marks, the program counter as a
// location, the fallback memory map, session preparation and the dispatch of kernel events.
#include "tests/driver/sim/runloop/SimRig.h"
#include "tests/driver/sim/runloop/TestUnits.h"

#include "driver/framework/DbuErrorException.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernel.h"
#include "driver/framework/DkSymbols.h"
#include "platform/kernel/Kernel.h"

#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A driver whose event hooks say that they ran.
class EventDriver final : public SimRig {
public:
  EventDriver() : SimRig(true) {}
  void OnEvent10() override { Note("OnEvent10"); }
  void OnEvent6() override { Note("OnEvent6"); }
  void OnEvent7() override { Note("OnEvent7"); }
  void OnEvent11() override { Note("OnEvent11"); }
  void OnEvent1() override { Note("OnEvent1"); }
  void OnEvent0() override { Note("OnEvent0"); }
  void OnEvent3() override { Note("OnEvent3"); }
  void OnOtherEvent(uint8_t code) override { Note("OnOtherEvent " + std::to_string(code)); }
};

// A target that refuses some bytes, as hardware does: 0x8005 is protected (status 2), from
// 0x9000 on there is no memory (status 1).
class GuardedTarget final : public SimRig {
public:
  GuardedTarget() : SimRig(true) {}
  int16_t WriteMemory(const TdLocation& location, uint32_t count, const uint8_t* source, uint8_t* status) override {
    const int16_t result = SimRig::WriteMemory(location, count, source, status);
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t address = location.address + i;
      status[i] = address == 0x8005 ? 2 : address >= 0x9000 ? 1 : 0;
    }
    return result;
  }
};

TEST(TduDriverTest, ADownloadIntoRefusedMemoryAbortsTheSessionNamingTheFirstRefusedByte) {
  struct Case {
    uint64_t address;
    const char* text;
  };
  const Case cases[] = {
      {0x8000, "Fatal error: Unable to load program code into the memory location at address 32773\n"
               "because the memory at that location is protected. \n\nSession aborted!\n"},
      {0x8FFC, "Fatal error: Unable to load program code into the memory location at address 36864\n"
               "because there is no memory at that location. \n\nSession aborted!\n"},
  };
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const Case& c : cases) {
    auto target = std::make_unique<GuardedTarget>();
    ASSERT_EQ(0, target->BeginLoad("program.elf"));
    testing::internal::CaptureStderr();
    try {
      target->WriteTargetMemory({kTdMemoryZone, c.address}, sizeof bytes, bytes, nullptr);
      ADD_FAILURE() << "the write was taken";
    } catch (const DbuErrorException& e) {
      EXPECT_EQ(1, e.Code());
    }
    EXPECT_EQ(c.text, testing::internal::GetCapturedStderr());
    // The session is aborted: every later access answers the pending result untouched.
    int16_t pending = 0;
    EXPECT_TRUE(GetPendingDriverResult(pending, false));
    EXPECT_EQ(pending, target->WriteTargetMemory({kTdMemoryZone, 0x8000}, 1, bytes, nullptr));
    ClearPendingDriverResult();
  }
}

TEST(TduDriverTest, RefusedBytesOutsideADownloadFailTheWriteQuietlyOrGoToTheCallersStatus) {
  auto target = std::make_unique<GuardedTarget>();
  const uint8_t bytes[2] = {1, 2};
  testing::internal::CaptureStderr();
  EXPECT_EQ(-1, target->WriteTargetMemory({kTdMemoryZone, 0x8004}, 2, bytes, nullptr));
  uint8_t status[2] = {};
  EXPECT_EQ(0, target->WriteTargetMemory({kTdMemoryZone, 0x8FFF}, 2, bytes, status));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_EQ((std::vector<uint8_t>{0, 1}), std::vector<uint8_t>(status, status + 2));
  // A download leaves the caller's own status bytes to the caller as well.
  ASSERT_EQ(0, target->BeginLoad("program.elf"));
  EXPECT_EQ(0, target->WriteTargetMemory({kTdMemoryZone, 0x8005}, 1, bytes, status));
  EXPECT_EQ(2, status[0]);
  int16_t pending = 0;
  EXPECT_FALSE(GetPendingDriverResult(pending, false));
}

TEST(TduDriverTest, StepAndGoRunBetweenTheirExecutionMarks) {
  auto rig = std::make_unique<SimRig>(true);
  int32_t pending = -1;
  EXPECT_EQ(0, rig->StepTarget(pending));
  EXPECT_FALSE(rig->IsTargetRunning());
  EXPECT_EQ((std::vector<std::string>{"starting", "ended 1", "starting", "ended 0"}), rig->TakeJournal());
}

TEST(TduDriverTest, StopWhileIdleMarksTheTargetStoppedAndAnswersTheStopsResult) {
  auto rig = std::make_unique<SimRig>(true);
  EXPECT_EQ(0, rig->StopTarget());
  EXPECT_EQ((std::vector<std::string>{"ended 0"}), rig->TakeJournal());
}

TEST(TduDriverTest, ThePcIsBusyWhileRunningButNotForTheRunsOwnHandlersWhileMarkedStopped) {
  auto rig = std::make_unique<SimRig>(true);
  rig->BeginExecution();
  TdLocation pc;
  EXPECT_EQ(kTduBusy, rig->ReadPc(pc));
  EXPECT_EQ(kTduBusy, rig->WritePc({kTdMemoryZone, 0x9000}));
  rig->EndExecution(0);

  // On the run's own thread: a unit's event comes while the target runs, the work after the
  // instruction while it is marked stopped.
  EventUnit unit;
  rig->executor.UsePeripheralSimulation(true);
  rig->UnitHost().RegisterUnit(&unit);
  unit.ScheduleEventAt(0, 1);
  std::vector<int16_t> answers;
  unit.onEvent = [&](uint64_t, uint32_t) { answers.push_back(rig->ReadPc(pc)); };
  rig->onEnded = [&](int flag) {
    if (flag == 1)
      answers.push_back(rig->ReadPc(pc));
  };
  int32_t pending = 0;
  EXPECT_EQ(0, rig->StepTarget(pending));
  EXPECT_EQ((std::vector<int16_t>{kTduBusy, 0}), answers);
  EXPECT_EQ(0, rig->WritePc({kTdMemoryZone, 0x9000}));
  EXPECT_EQ(0x9000u, rig->scriptedCpu.pc);
}

TEST(TduDriverTest, AnErrorLeavingARunStillMarksTheTargetStopped) {
  auto rig = std::make_unique<SimRig>(true);
  rig->scriptedCpu.throwOnExecute = true;
  int32_t pending = 0;
  EXPECT_THROW(rig->GoTarget(pending), DbuErrorException);
  EXPECT_FALSE(rig->IsTargetRunning());
  TdLocation pc;
  EXPECT_EQ(0, rig->ReadPc(pc));
}

TEST(TduDriverTest, ThePcAsALocationIsInTheProgramCounterZone) {
  auto rig = std::make_unique<SimRig>(true);
  TduCpuDescription cpu = rig->CpuDescription();
  cpu.pcZone = 3;
  rig->SetCpuDescription(cpu);
  TdLocation location;
  rig->MakePcLocation(0x8123, location);
  EXPECT_EQ(3u, location.zone);
  EXPECT_EQ(0x8123u, location.address);
  uint32_t value = 7;
  EXPECT_FALSE(rig->GetPcFromLocation({kTdMemoryZone, 0x8123}, value));
  EXPECT_EQ(7u, value);
  EXPECT_TRUE(rig->GetPcFromLocation({3, 0x1008123}, value));
  EXPECT_EQ(0x1008123u, value);
}

// A driver of the base alone, whose components are none.
class BareDriver final : public TduDriver {
public:
  BareDriver() : TduDriver(services, nullptr) {}
  int32_t GetChannel(const std::string&) override { return 0; }
  int16_t EnableChannel(int32_t, bool) override { return -1; }
  uint8_t IsChannelEnabled(int32_t) override { return 0; }
  int16_t ClearChannel(int32_t) override { return -1; }
  int16_t ReadChannel(int32_t, const TdLocation&, uint32_t, uint8_t*) override { return -1; }
  int32_t GetChannelKind(int32_t) override { return 0; }
  int16_t SaveChannelSession(int32_t) override { return -1; }
  int16_t RestoreChannelSession(int32_t) override { return -1; }
  bool IsInterruptEntry(uint32_t) override { return false; }
  int16_t StartSimulation() override { return 0; }
  int16_t AddBreakpoint(const TduBreakRecord&, uint64_t) override { return 0; }
  int16_t RemoveBreakpoint(const TduBreakRecord&, uint64_t) override { return 0; }
  int16_t DescribeBreakpoints(std::vector<TduBreakDescription>&) override { return 0; }
  bool SameBreakpoint(const TduBreakRecord&, const TduBreakRecord&) override { return false; }
  int16_t Reset() override { return 0; }
  int16_t Step(int32_t&) override { return 0; }
  int16_t Go(int32_t&) override { return 0; }
  int16_t RequestStop() override { return 0; }
  int16_t GetPc(TdLocation&) override { return 0; }
  int16_t SetPc(const TdLocation&) override { return 0; }
  int16_t WriteMemory(const TdLocation&, uint32_t, const uint8_t*, uint8_t*) override { return 0; }
  int16_t ReadMemory(const TdLocation&, uint32_t, uint8_t*, uint8_t*) override { return 0; }

  FakeDriver services;
};

TEST(TduDriverTest, InitialisationMakesAPlainMemoryMapWhenTheComponentsMadeNone) {
  auto driver = std::make_unique<BareDriver>();
  EXPECT_EQ(nullptr, driver->GetMemoryMap());
  driver->DriverInitialise();
  EXPECT_NE(nullptr, driver->GetMemoryMap());
  EXPECT_EQ(1, driver->GetReadyFlag());
}

TEST(TduDriverTest, PreparingASessionNeedsADeviceDescriptionAndShowsTheWaitCursorInTheIde) {
  auto rig = std::make_unique<SimRig>(true);
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
  platform::JournalTake();
  EXPECT_EQ(-1, rig->PrepareSession());
  EXPECT_EQ((std::vector<std::string>{"CWaitCursor on", "CWaitCursor off"}), platform::JournalTake());
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  EXPECT_EQ(-1, rig->PrepareSession());
  EXPECT_TRUE(platform::JournalTake().empty());
}

// Symbols of the tools' own making are no user symbols: section markers (flagged, or a
// label of class 1) and names whose qualified form holds "$$".
TEST(TduDriverTest, UserSymbolsAreThoseTheToolsDidNotMake) {
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  kernel.Reset();
  ASSERT_EQ(0, BindKernelTable(kernel.Table()));
  auto symbol = [&](const char* name, const char* qualified, int32_t kind, bool marker) {
    platform::kernel::SymbolRecord record{name, qualified, name, kind, {0, 0, 0x8000}, 1, 0, false, marker};
    return DkSymbol(kernel.Program().AddSymbol(record));
  };
  auto rig = std::make_unique<SimRig>(true);
  EXPECT_TRUE(rig->IsUserSymbol(symbol("main", "main", platform::kernel::kSymbolFunction, false)));
  EXPECT_TRUE(rig->IsUserSymbol(symbol("loop", "loop", platform::kernel::kSymbolAsmLabel, false)));
  EXPECT_FALSE(rig->IsUserSymbol(symbol("CODE", "CODE", platform::kernel::kSymbolAsmLabel, true)));
  EXPECT_FALSE(rig->IsUserSymbol(symbol("Base", "VREGS$$Base", platform::kernel::kSymbolAsmLabel, false)));
  EXPECT_FALSE(rig->IsUserSymbol(symbol("end", "end$$", platform::kernel::kSymbolCVariable, false)));
  GetKernelBinding().SetTable(nullptr);
  kernel.Reset();
}

TEST(TduDriverTest, KernelEventsReachTheirHooks) {
  auto driver = std::make_unique<EventDriver>();
  for (uint8_t code : {0, 1, 3, 6, 2, 30})
    driver->Notify(code);
  EXPECT_EQ((std::vector<std::string>{"OnEvent0", "OnEvent1", "OnEvent3", "OnEvent6", "OnOtherEvent 2",
                                      "OnOtherEvent 30"}),
            driver->TakeJournal());
}

// No user breakpoint can be made without the breakpoint subsystem, so its store is empty:
// the session's events reach the driver's own work as if there were no user breakpoints,
// and leave breakpoints an earlier session saved alone. Loading a saved one needs the
// subsystem and stops, before the driver's own loading, as loading comes first.
TEST(TduDriverTest, UserBreakpointsAreBoundAfterTheDownloadWorkAndLoadedOrSavedBeforeTheHooks) {
  // Binding the breakpoints asks the kernel for them.
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  kernel.Reset();
  ASSERT_EQ(0, BindKernelTable(kernel.Table()));
  IfPersistentStorage::SetAvailable(false);
  IfPersistentStorage::SetAvailable(true);
  auto driver = std::make_unique<EventDriver>();
  for (uint8_t code : {7, 10, 11})
    driver->Notify(code);
  EXPECT_EQ((std::vector<std::string>{"OnEvent7", "OnEvent10", "OnEvent11"}), driver->TakeJournal());

  // A count without its keys loads nothing; the save replaces the whole section.
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  storage->WriteNumber("Breakpoints2", "Count", 1);
  storage->WriteNumber("Breakpoints2", "Old", 1);
  driver->Notify(10);
  driver->Notify(11);
  int64_t count = -1;
  EXPECT_TRUE(storage->ReadNumber("Breakpoints2", "Count", count));
  EXPECT_EQ(0, count);
  EXPECT_FALSE(storage->HasKey("Breakpoints2", "Old"));
  EXPECT_EQ((std::vector<std::string>{"OnEvent10", "OnEvent11"}), driver->TakeJournal());
  IfPersistentStorage::SetAvailable(false);
  GetKernelBinding().SetTable(nullptr);
  kernel.Reset();
}

}  // namespace
