// The simulator driver object over the real core: making its parts, the simulator's driver
// options, the breakpoints it keeps, what peripheral units see of it, and its power probes.
#include "tests/driver/sim/runloop/TestSimulator.h"
#include "tests/driver/sim/runloop/TestUnits.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test makes its own simulator, mostly through MakeSimulator, which has already called
// CreateComponents, and drives it through one of its faces: driver calls, the unit host, the
// channels or the power interface. Answers come back as return codes, output arguments and
// exceptions, and as the message and warning lists in the simulator's services member. Comparing a
// whole list also checks the order and that nothing else was reported. Tests that execute
// instructions or place breakpoints call StartSimulation first.
TEST(TduSimulatorTest, AnySinglePartMissingAbortsTheCreationSilently) {
  for (const char* missing : {"state", "read/write", "factory", "data coverage"}) {
    TestSimulator simulator(missing);
    try {
      simulator.CreateComponents();
      ADD_FAILURE() << missing;
    } catch (const DbuErrorException& e) {
      // Code 0 is the silent part of the test's name; any other exception type would escape this
      // handler and fail the test.
      EXPECT_EQ(0, e.Code()) << missing;
    }
    EXPECT_FALSE(simulator.ComponentsCreated()) << missing;
  }
  // The control case: the same class with no part withheld succeeds, so the failures above come
  // from the missing part alone.
  EXPECT_TRUE(MakeSimulator()->ComponentsCreated());
}

TEST(TduSimulatorTest, StepsAProgramWrittenThroughTheDriver) {
  auto simulator = MakeSimulator();
  ASSERT_EQ(0, simulator->StartSimulation());
  // LD A,#$42; LD $0010,A
  const uint8_t program[] = {0xA6, 0x42, 0xC7, 0x00, 0x10};
  // Filled with 9 so that a 0 in the last entry can only come from the write itself.
  uint8_t status[5] = {9, 9, 9, 9, 9};
  ASSERT_EQ(0, simulator->WriteMemory({kTdMemoryZone, 0x8000}, 5, program, status));
  EXPECT_EQ(0, status[4]);
  ASSERT_EQ(0, simulator->SetPc({kTdMemoryZone, 0x8000}));
  int32_t pending = 0;
  // The first step only loads A; the store to 0x10 needs the second.
  ASSERT_EQ(0, simulator->Step(pending));
  ASSERT_EQ(0, simulator->Step(pending));
  uint8_t ram = 0;
  ASSERT_EQ(0, simulator->ReadMemory({kTdMemoryZone, 0x10}, 1, &ram, nullptr));
  EXPECT_EQ(0x42, ram);
  TdLocation pc;
  ASSERT_EQ(0, simulator->GetPc(pc));
  // The two instructions take 2 and 3 bytes, so the counter ends at 0x8000 + 5.
  EXPECT_EQ(0x8005u, pc.address);
  EXPECT_GT(simulator->GetCycleCounter(), 0u);
}

TEST(TduSimulatorTest, OptionErrorsNameTheOptionAsTheUserWroteIt) {
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  // The texts are compared exactly, double spaces included; an option that takes a value is named
  // together with its "file" placeholder.
  const Case cases[] = {
      {{"--peripheral_simulation", "--peripheral_simulation"}, "Option: '--peripheral_simulation'  multiply defined"},
      {{"--peripheral_config", "a", "--peripheral_config", "b"}, "Option: '--peripheral_config file'  multiply defined"},
      {{"--peripheral_log"}, "Option: '--peripheral_log file'  missing argument"},
      {{"--peripheral_stimuli"}, "Option: '--peripheral_stimuli file'  missing argument"},
  };
  for (const Case& c : cases) {
    auto simulator = MakeSimulator();
    // ParseOptions takes the index of the last argument, not the count: four arguments give 3.
    const int32_t last = static_cast<int32_t>(c.arguments.size()) - 1;
    try {
      // The loop has no increment because ParseOptions moves index itself. With
      // "--peripheral_config a --peripheral_config b" the first call moves it from 0 to 2 and the
      // second call throws.
      for (int32_t index = 0; index <= last;)
        simulator->ParseOptions(last, c.arguments.data(), index);
      ADD_FAILURE() << c.error;
    } catch (const DriverError& e) {
      EXPECT_EQ(c.error, e.what());
      EXPECT_EQ(1, e.severity);
    }
  }
}

TEST(TduSimulatorTest, OptionsTakeTheirValuesAndSkipWhatIsNotTheirs) {
  auto simulator = MakeSimulator();
  const char* arguments[] = {"-p", "--peripheral_config", "units.psp.config", "--peripheral-simulation",
                             "--peripheral_simulation", "--checkReadBeforeWrite"};
  int32_t index = 0;
  int calls = 0;
  while (index < 6) {
    simulator->ParseOptions(5, arguments, index);
    ++calls;
  }
  // Six arguments take five calls, since "--peripheral_config" consumes its value in the same
  // call. "-p" and the spelling with a hyphen are passed over, one call each.
  EXPECT_EQ(5, calls);
  EXPECT_EQ("units.psp.config", simulator->PeripheralConfig());
  EXPECT_TRUE(simulator->PeripheralSimulation());
  EXPECT_TRUE(simulator->Executor().IsPeripheralSimulationOn());
  // This follows from "--checkReadBeforeWrite", the last argument.
  EXPECT_TRUE(simulator->GetDataCoverageApi()->IsActive());
}

TEST(TduSimulatorTest, BreakpointsAreDescribedInOrderWithTheirKindTexts) {
  auto simulator = MakeSimulator();
  ASSERT_EQ(0, simulator->StartSimulation());
  // No category takes kind 12, yet the driver still lists it.
  EXPECT_EQ(-1, simulator->AddBreakpoint({{kTdMemoryZone, 0x8004}, 12}, 1));
  EXPECT_EQ(0, simulator->AddBreakpoint({{kTdMemoryZone, 0x8002}, TduBreakFetch}, 1));
  EXPECT_EQ(0, simulator->AddBreakpoint({{kTdMemoryZone, 0x10}, TduBreakReadWrite}, 1));
  std::vector<TduBreakDescription> list;
  EXPECT_EQ(0, simulator->DescribeBreakpoints(list));
  // The refused breakpoint counts too, so a return of -1 from AddBreakpoint does not mean that the
  // list is unchanged.
  ASSERT_EQ(3u, list.size());
  // The entries come back by rising address, 0x10, 0x8002, 0x8004, which is the reverse of the
  // order they were added in.
  EXPECT_EQ("Read/Write", list[0].kindText);
  EXPECT_EQ("Fetch", list[1].kindText);
  EXPECT_EQ("<unknown>", list[2].kindText);

  EXPECT_EQ(0, simulator->RemoveBreakpoint({{kTdMemoryZone, 0x8002}, TduBreakFetch}, 1));
  list.clear();
  simulator->DescribeBreakpoints(list);
  EXPECT_EQ(2u, list.size());
  // Address and kind both decide: the same address with kinds 1 and 2 makes two different
  // breakpoints.
  EXPECT_TRUE(simulator->SameBreakpoint({{kTdMemoryZone, 0x10}, 1}, {{kTdMemoryZone, 0x10}, 1}));
  EXPECT_FALSE(simulator->SameBreakpoint({{kTdMemoryZone, 0x10}, 1}, {{kTdMemoryZone, 0x10}, 2}));
}

TEST(TduSimulatorTest, HoldModeIsAnnouncedOnlyWhenItChanges) {
  auto simulator = MakeSimulator();
  // The value needs 33 bits; the messages below show only its low 32 bits, which are 5.
  simulator->SetCycleCounter(0x1'0000'0005);
  DpSimulatorApi& host = simulator->UnitHost();
  host.SetHoldMode(true);
  // Repeating the current state must add no message, so the list below holds one entry for
  // entering and one for leaving.
  host.SetHoldMode(true);
  EXPECT_TRUE(simulator->IsCpuInHoldMode());
  host.SetHoldMode(false);
  EXPECT_EQ((std::vector<std::string>{"CPU entering hold mode when cycle counter is 5.",
                                      "CPU resuming normal execution when cycle counter is 5."}),
            simulator->services.messages);
}

TEST(TduSimulatorTest, UnitReportsByTheirSeverity) {
  auto simulator = MakeSimulator();
  EventUnit unit("Timer");
  DpSimulatorApi& host = simulator->UnitHost();
  host.RegisterUnit(&unit);
  EXPECT_EQ(&unit, host.FindUnit("Timer"));
  // Severity 0 goes to the messages; 1, 2 and the unknown 5 go to the warnings, the last two with
  // a line saying that execution will stop. Severity 3 is thrown instead, so it is tried on its
  // own after the lists are compared.
  host.Report(&unit, 0, "ticks");
  host.Report(&unit, 1, "slow");
  host.Report(&unit, 2, "stuck");
  host.Report(&unit, 5, "odd");
  EXPECT_EQ((std::vector<std::string>{"Timer: ticks"}), simulator->services.messages);
  EXPECT_EQ((std::vector<std::string>{"Timer: slow", "Timer: stuck\nExecution will stop.",
                                      "Unknown severity for a peripheral report.\n Timer: odd \nExecution will stop."}),
            simulator->services.warnings);
  EXPECT_THROW(host.Report(&unit, 3, "broken"), DriverError);

  // Drops the "ticks" report so that the comparison sees only the two lines of the stop request.
  simulator->services.messages.clear();
  host.StopRequest(&unit, "");
  EXPECT_EQ((std::vector<std::string>{"Execution stopped by request from Timer.", " Reason: unknown."}),
            simulator->services.messages);
  host.UnregisterUnit(&unit);
  EXPECT_EQ(nullptr, host.FindUnit("Timer"));
}

TEST(TduSimulatorTest, UnitsResetWithTheTargetAndAtAForcedReset) {
  auto simulator = MakeSimulator();
  EventUnit unit;
  simulator->UnitHost().RegisterUnit(&unit);
  simulator->SetCycleCounter(77);
  simulator->ExecuteForceReset();
  EXPECT_EQ(0, simulator->Reset());
  // A forced reset hands the unit the current cycle count, 77, while a reset of the target hands
  // it 0.
  EXPECT_EQ((std::vector<uint64_t>{77, 0}), unit.resets);
}

TEST(TduSimulatorTest, AUnitDefinesInterruptsAndForcesAndClearsThemByIndex) {
  auto simulator = MakeSimulator();
  const char tim4Update[] = "TIM4_UPDATE  8064 23 TIM4_IER.UIE     TIM4_SR.UIF      ITC_SPR6.VECT23SPR";
  // The kernel gets the definition and the three registers it names before the unit defines the
  // interrupt with the same text.
  simulator->kernel.AddInterruptDefinition(tim4Update);
  simulator->kernel.AddRegister("TIM4_IER.UIE", {{kTdMemoryZone, 0x5341}, 8, 0x01});
  simulator->kernel.AddRegister("TIM4_SR.UIF", {{kTdMemoryZone, 0x5342}, 8, 0x01});
  // Each priority register holds four two-bit fields, so vector 23 uses field 23 % 4 = 3, which is
  // bits 6 and 7, mask 0xC0.
  simulator->kernel.AddRegister("ITC_SPR6.VECT23SPR", {{kTdMemoryZone, 0x7F75}, 8, 0xC0});
  DpSimulatorApi& host = simulator->UnitHost();
  int32_t index = -1;
  EXPECT_FALSE(host.DefineInterrupt("nonsense", index));
  ASSERT_EQ(1u, simulator->services.messages.size());
  EXPECT_NE(std::string::npos, simulator->services.messages[0].find("nonsense")) << simulator->services.messages[0];
  // A refused definition leaves the caller's index untouched and uses up no number: the next one
  // still gets 0.
  EXPECT_EQ(-1, index);
  ASSERT_TRUE(host.DefineInterrupt(tim4Update, index)) << simulator->services.messages.back();
  EXPECT_EQ(0, index);
  EXPECT_TRUE(host.ForceInterrupt(index));
  EXPECT_TRUE(host.ClearInterruptRequest(index));
  EXPECT_TRUE(host.ForceInterrupt(index));
  // Only index 0 exists, so 1 and -1 probe just past either end; both are refused by the return
  // value.
  EXPECT_FALSE(host.ForceInterrupt(1));
  EXPECT_FALSE(host.ClearInterruptRequest(-1));
}

}  // namespace

namespace {

TEST(TduSimulatorTest, AfterADownloadTheDebuggersWritesCountForTheReadBeforeWriteCheck) {
  auto simulator = MakeSimulator();
  const char* arguments[] = {"--checkReadBeforeWrite"};
  int32_t index = 0;
  simulator->ParseOptions(0, arguments, index);
  ASSERT_EQ(0, simulator->EnableChannel(simulator->GetChannel("zrn_data_coverage"), true));
  const uint8_t value = 7;
  // Writes one byte as the debugger would, then returns the coverage that channel 101 reports for
  // that address.
  const auto writtenBy = [&](uint64_t address) {
    simulator->WriteMemory({kTdMemoryZone, address}, 1, &value, nullptr);
    uint8_t coverage = 0xFF;
    EXPECT_EQ(0, simulator->ReadChannel(101, {kTdMemoryZone, address}, 1, &coverage));
    return coverage;
  };
  EXPECT_EQ(0, writtenBy(0x10));
  simulator->SetSuppressDownload(true);
  simulator->OnEvent7();
  // A fresh address, so the result cannot be left over from the write before the download event.
  // The same kind of write now gives 2 instead of 0.
  EXPECT_EQ(2, writtenBy(0x11));
  EXPECT_EQ((std::vector<std::string>{"Note! The debug session was started without downloading any code."}),
            simulator->services.messages);
}

TEST(TduSimulatorTest, CodeCoverageReadsOnlyTheCodeZoneAndUnknownChannelsAnswerTheirDefaults) {
  auto simulator = MakeSimulator();
  ASSERT_EQ(0, simulator->StartSimulation());
  ASSERT_EQ(0, simulator->EnableChannel(simulator->GetChannel("zrn_code_coverage"), true));
  const uint8_t nop[] = {0x9D, 0x9D};
  simulator->WriteMemory({kTdMemoryZone, 0x8000}, 2, nop, nullptr);
  simulator->SetPc({kTdMemoryZone, 0x8000});
  int32_t pending = 0;
  ASSERT_EQ(0, simulator->Step(pending));
  uint8_t covered[2] = {9, 9};
  EXPECT_EQ(0, simulator->ReadChannel(100, {kTdMemoryZone, 0x8000}, 2, covered));
  // One step executes only the first of the two NOPs, so the second byte stays uncovered.
  EXPECT_EQ(1, covered[0]);
  EXPECT_EQ(0, covered[1]);
  // The same address in another zone still succeeds but reads 0, overwriting the 1 left in the
  // buffer.
  EXPECT_EQ(0, simulator->ReadChannel(100, {kTdRegisterZone, 0x8000}, 2, covered));
  EXPECT_EQ(0, covered[0]);
  // An unknown name answers 0, whereas an unknown channel number answers -1.
  EXPECT_EQ(0, simulator->GetChannel("zrn_power"));
  EXPECT_EQ(-1, simulator->EnableChannel(7, true));
  EXPECT_EQ(-1, simulator->ReadChannel(7, {kTdMemoryZone, 0}, 1, covered));
  EXPECT_EQ(1, simulator->GetChannelKind(100));
}

TEST(TduSimulatorTest, ThePowerFaceDescribesThreeFixedProbesAndNoHardware) {
  auto simulator = MakeSimulator();
  DbuPowerTargetApi& power = *simulator;
  std::vector<std::wstring> names;
  DbuPowerProbeInfo info;
  // The bound of 10 only keeps the loop finite; the names compared below require that index 3 is
  // refused.
  for (uint32_t index = 0; index < 10 && power.GetProbeInfo(index, info); ++index)
    names.push_back(info.name);
  EXPECT_EQ((std::vector<std::wstring>{L"Eva", L"Eva1", L"Eva2"}), names);
  ASSERT_TRUE(power.GetProbeInfo(2, info));
  EXPECT_EQ(3u, info.first);
  EXPECT_EQ((std::vector<uint32_t>{7, 0, 10000, 0, 5000000, 1000, 4, 1}),
            std::vector<uint32_t>(std::begin(info.fields), std::end(info.fields)));
  EXPECT_FALSE(power.HasPowerHardware());
  EXPECT_TRUE(power.SimulatesPower());
  EXPECT_FALSE(power.IsPowerLogPaused());
  EXPECT_EQ(0u, power.PendingPowerSamples());
  EXPECT_EQ(200u, power.PowerSamplePeriod(0, 0));
  EXPECT_FALSE(power.SetPowerProbeMode(0, 1));
}

}  // namespace
