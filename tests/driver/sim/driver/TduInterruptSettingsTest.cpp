// The interrupt handler's surroundings: the device description's interrupt definitions as it
// reads and checks them, the defined interrupts in the debugger's storage, and the records
// and names it feeds the interrupt log.
#include "driver/sim/driver/TduInterruptHandler.h"
#include "driver/sim/driver/TduInterruptLogFeed.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"
#include "tests/driver/sim/driver/TimerInterrupts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs one interrupt handler over a fake driver, a standalone core and a real factory, and checks
// what passes between it and its surroundings: definitions read from the driver, records merged by
// the log keeper, and keys in the debug storage. Storage and keeper are process-wide, so the
// fixture switches them on before a test and takes them away afterwards. Log tests raise events
// first and then read them through Records(). Tests that restore settings build a second handler
// over the same driver and factory, so the interrupts it lists can only have come through the
// storage.
class TduInterruptSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The factory works on the same core.Services(), so the registers added here are the ones it
    // finds when a definition names them.
    AddTimerInterruptRegisters(core.Services());
    ASSERT_EQ(0, handler.Init(&driver, &factory, &core.ReadWrite()));
    IfPersistentStorage::SetAvailable(true);
    CreateInterruptLogKeeper();
    GetInterruptLogKeeper()->SetLogEnabled(true);
  }
  void TearDown() override {
    DestroyInterruptLogKeeper();
    IfPersistentStorage::SetAvailable(false);
  }
  std::vector<IdText> AllInterrupts() {
    std::vector<IdText> list;
    handler.GetAllInterrupts(list);
    return list;
  }
  // The records the keeper merged so far.
  std::vector<DbuInterruptLog> Records() {
    // Logged events reach the readable records only by a merge, so the wait comes first; without
    // it a record just logged could be absent. The loop ends at the first row the keeper does not
    // have, and the records are copied so that the result does not depend on the keeper's
    // pointers.
    DbuInterruptLogKeeper& keeper = *GetInterruptLogKeeper();
    keeper.WaitUntilMerged();
    std::vector<DbuInterruptLog> records;
    const DbuInterruptLog* record = nullptr;
    for (uint64_t row = 0; keeper.GetRecordAt(row, record); ++row)
      records.push_back(*record);
    return records;
  }
  // The pointer is dereferenced unchecked, so the tests call this only while storage is switched
  // on.
  IfPersistentStorage& Storage() { return *IfPersistentStorage::Open("Debug"); }

  FakeDriver driver;
  TdStandaloneCore core;
  // Members are built in declaration order, so the core has to stand above the factory that takes
  // its services.
  TdBasicInterruptFactory factory{core.Services()};
  TduInterruptHandler handler;
  // As a member it exists before SetUp() creates the keeper and is destroyed only after TearDown()
  // has removed it.
  DbuInterruptLogFeatureManager interruptLogs;
};

TEST_F(TduInterruptSettingsTest, DefinitionsAreNormalisedCheckedAndReadOnce) {
  // The first line has uneven blanks and must come back as kTim4; the second names registers that
  // were not added and must be dropped with a message. Two lines in, one definition out.
  driver.interruptDefinitions = {"   TIM4_UPDATE  8064   23 TIM4_IER.UIE     TIM4_SR.UIF      ITC_SPR6.VECT23SPR",
                                 "NO_SUCH_LINE  8000  99  NOWHERE.X  NOWHERE.Y  NOWHERE.Z"};
  TduInterruptList list;
  EXPECT_EQ(0, handler.GetInterruptTypes(list));
  ASSERT_EQ(1u, list.Count());
  EXPECT_EQ(kTim4, list.GetText(0));
  EXPECT_EQ("TIM4_UPDATE", list.GetName(0));
  ASSERT_EQ(1u, driver.messages.size());
  // The message for the log must hold no blank line, unlike the warning for a refused stored
  // interrupt further down, which contains one.
  EXPECT_EQ(std::string::npos, driver.messages[0].find("\n\n")) << driver.messages[0];
  EXPECT_EQ((std::vector<std::string>{
                "Finished loading interrupt definitions. There were 1 error(s), see the log window."}),
            driver.warnings);

  // The driver now offers another line, so asking it again would give kTim2.
  driver.interruptDefinitions = {kTim2};
  TduInterruptList again;
  handler.GetInterruptTypes(again);
  EXPECT_EQ(1u, again.Count());
  EXPECT_EQ(kTim4, again.GetText(0)) << "the definitions are kept once read";
}

// An empty answer is not kept. The first call finds nothing, the driver then gains a line, and the
// second call reads it.
TEST_F(TduInterruptSettingsTest, ADeviceWithoutDefinitionsIsAskedAgain) {
  TduInterruptList list;
  handler.GetInterruptTypes(list);
  EXPECT_EQ(0u, list.Count());
  driver.interruptDefinitions = {kTim2};
  handler.GetInterruptTypes(list);
  EXPECT_EQ(1u, list.Count());
}

// Definitions are numbered by position, so TIM4_UPDATE is 0 and TIM2_UPDATE is 1. Other names take
// numbers in order of first use and keep them: the four events below get 1, 923, 924 and 923
// again.
TEST_F(TduInterruptSettingsTest, LogIdsAreDefinitionPositionsThenNumbersFrom923ForOtherNames) {
  driver.interruptDefinitions = {kTim4, kTim2};
  std::vector<IdText> list = AllInterrupts();
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ(0, list[0].id);
  EXPECT_EQ("TIM4_UPDATE", list[0].text);
  EXPECT_EQ(1, list[1].id);
  EXPECT_EQ("TIM2_UPDATE", list[1].text);

  // Events go through the feed the handler made for itself.
  driver.pc = 0x8123;
  // Program counter and cycle count are set before the event because its record takes both from
  // the driver at that moment.
  driver.cycles = 4000;
  handler.ForceInterrupt(factory.Create(kTim2));
  handler.EnterNamedInterrupt("MacroMade");
  handler.EnterNamedInterrupt("Another");
  handler.EnterNamedInterrupt("MacroMade");
  ASSERT_EQ(4u, Records().size());
  EXPECT_EQ(1, Records()[0].id);
  EXPECT_EQ(TduInterruptLogFeed::kFlagBase + TduInterruptLogFeeder::Forced, Records()[0].flag);
  EXPECT_EQ(0x8123u, Records()[0].address);
  EXPECT_EQ(4000u, Records()[0].timeStamp);
  std::vector<uint16_t> ids;
  for (const DbuInterruptLog& r : Records())
    ids.push_back(r.id);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 923), 2);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 924), 1);
  EXPECT_EQ("MacroMade", GetInterruptLogKeeper()->GetInterruptName(923));
  EXPECT_EQ("Another", GetInterruptLogKeeper()->GetInterruptName(924));
}

// Drives a feed directly, without the handler. With -1 given as the id, the feed finds the number
// from the name: 1023 for the unknown one, 0 for the first definition. A time such as 9 is stored
// as given, while kNow is replaced by the driver's cycle count.
TEST_F(TduInterruptSettingsTest, NamingTheDefinitionsGivesUnknownItsOwnId) {
  TduInterruptLogFeed feed(driver);
  TduInterruptList definitions;
  definitions.Add(TduInterruptType(kTim4));
  std::vector<IdText> list;
  feed.NameDefinitions(definitions, list);
  feed.LogEvent(-1, "<unknown>", TduInterruptLogFeeder::Returned, 9);
  feed.LogEvent(-1, "TIM4_UPDATE", TduInterruptLogFeeder::Raised, TduInterruptLogFeeder::kNow);
  ASSERT_EQ(2u, Records().size());
  EXPECT_EQ(1023, Records()[0].id);
  EXPECT_EQ(9u, Records()[0].timeStamp);
  EXPECT_EQ(0, Records()[1].id);
  EXPECT_EQ(driver.cycles, Records()[1].timeStamp);
  EXPECT_EQ(1u, feed.DefinitionCount());
  // Without definitions the names stay as they were.
  feed.NameDefinitions(TduInterruptList(), list);
  // The count drops to 0, yet TIM4_UPDATE must still resolve to 0 below and not be given a new
  // number as an unfamiliar name.
  EXPECT_EQ(0u, feed.DefinitionCount());
  feed.LogEvent(-1, "TIM4_UPDATE", TduInterruptLogFeeder::Raised, 1);
  EXPECT_EQ(0, Records()[2].id);
}

TEST_F(TduInterruptSettingsTest, TheProgramCounterOfARunningTargetIsReadWithTheTargetMarkedStopped) {
  driver.running = true;
  handler.EnterNamedInterrupt("Named");
  // Only the first two calls are compared, so whatever the handler tells the driver afterwards
  // does not matter here.
  EXPECT_EQ((std::vector<std::string>{"EndExecution(1)", "BeginExecution()"}),
            std::vector<std::string>(driver.calls.begin(), driver.calls.begin() + 2));
}

// Had the silent event used up a number, "Loud" would be logged as 924 and not 923.
TEST_F(TduInterruptSettingsTest, AnOffFeedMakesNoRecordsAndGivesNoIds) {
  handler.SendInterruptLogs(false);
  handler.EnterNamedInterrupt("Quiet");
  EXPECT_TRUE(Records().empty());
  handler.SendInterruptLogs(true);
  handler.EnterNamedInterrupt("Loud");
  ASSERT_FALSE(Records().empty());
  EXPECT_EQ(923, Records()[0].id);
}

TEST_F(TduInterruptSettingsTest, DefinedInterruptsSurviveInTheDebugStorage) {
  TduInterruptTiming t;
  // Both times need more than 32 bits, and both halves are non-zero: 3 * 2^32 + 5 is 12884901893.
  // Losing or swapping a half on the way through storage would show.
  t.firstActivation = (uint64_t(3) << 32) + 5;
  t.repeatInterval = 1000;
  t.infiniteHold = true;
  t.holdTime = (uint64_t(1) << 40) + 7;
  t.probability = 50;
  t.variance = 10;
  t.enabled = false;
  handler.AddInterrupt(factory.Create(kTim4), t, false);
  // A handler starts enabled, so only a stored "off" can make the restored one report disabled.
  handler.Disable();
  EXPECT_TRUE(handler.SaveSettings());
  EXPECT_TRUE(Storage().HasKey("Interrupts", "Irq0"));

  TduInterruptHandler restored;
  ASSERT_EQ(0, restored.Init(&driver, &factory, &core.ReadWrite()));
  EXPECT_TRUE(restored.LoadSettings());
  EXPECT_FALSE(restored.IsEnabled());
  std::vector<TduInterruptEntry> setup;
  restored.GetSetup(setup);
  ASSERT_EQ(1u, setup.size());
  const TduInterruptTiming& r = setup[0].timing;
  EXPECT_EQ(t.firstActivation, r.firstActivation);
  EXPECT_EQ(t.repeatInterval, r.repeatInterval);
  EXPECT_TRUE(r.infiniteHold);
  EXPECT_EQ(t.holdTime, r.holdTime);
  EXPECT_EQ(50u, r.probability);
  EXPECT_EQ(10u, r.variance);
  EXPECT_FALSE(r.enabled);
  // The restored source is a new object made by the factory, so the definition texts are compared,
  // not the pointers.
  EXPECT_EQ(factory.Create(kTim4)->GetDefinition(), setup[0].source->GetDefinition());
  // Loading adds to what is there.
  EXPECT_TRUE(restored.LoadSettings());
  // Loading does not look for duplicates: the same stored interrupt is now listed twice.
  setup.clear();
  restored.GetSetup(setup);
  EXPECT_EQ(2u, setup.size());
}

// The result of SaveSettings() tells whether interrupts were stored, not whether anything was
// written: it is false here although the switch has gone to the storage.
TEST_F(TduInterruptSettingsTest, NothingDefinedStoresOnlyTheSwitchAndLoadsNoCount) {
  handler.Disable();
  EXPECT_FALSE(handler.SaveSettings());
  EXPECT_FALSE(Storage().HasKey("Interrupts", "Count"));
  // Starts at 1 so that the 0 checked below must have been read from the storage.
  int64_t enabled = 1;
  EXPECT_TRUE(Storage().ReadNumber("Interrupts", "Enabled", enabled));
  EXPECT_EQ(0, enabled);
  TduInterruptHandler restored;
  restored.Init(&driver, &factory, &core.ReadWrite());
  EXPECT_FALSE(restored.LoadSettings());
  EXPECT_FALSE(restored.IsEnabled()) << "the switch is restored before the count is missed";
}

TEST_F(TduInterruptSettingsTest, AStoredInterruptTheFactoryRefusesIsLeftOutWithAWarning) {
  IfPerOStream stream;
  // A record written by hand: the values must stand in the order in which the handler reads them
  // back, with the definition text last. The factory cannot make an interrupt from this text.
  stream << 0u << 100u << 0u << 0u << false << 0u << 0u << 100u << 0u << true << std::string("BROKEN  1  2");
  Storage().WriteStream("Interrupts", "Irq0", stream);
  Storage().WriteNumber("Interrupts", "Count", 1);
  // A refused record does not fail the load; it costs one warning and adds no entry.
  EXPECT_TRUE(handler.LoadSettings());
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  EXPECT_TRUE(setup.empty());
  ASSERT_EQ(1u, driver.warnings.size());
  EXPECT_NE(std::string::npos, driver.warnings[0].find("\n\nThe interrupt can not be added to the system."));
}

// The stored count is only an upper limit. Irq0 exists and Irq1 does not, so the load stops after
// one interrupt and still succeeds.
TEST_F(TduInterruptSettingsTest, ADamagedCountEndsTheLoadAtTheFirstMissingRecord) {
  handler.AddInterrupt(factory.Create(kTim4), TduInterruptTiming{}, false);
  ASSERT_TRUE(handler.SaveSettings());
  // A count of 2^62 used to be walked to its end, one failed look-up per number.
  Storage().WriteNumber("Interrupts", "Count", int64_t(1) << 62);
  TduInterruptHandler restored;
  ASSERT_EQ(0, restored.Init(&driver, &factory, &core.ReadWrite()));
  EXPECT_TRUE(restored.LoadSettings());
  std::vector<TduInterruptEntry> setup;
  restored.GetSetup(setup);
  EXPECT_EQ(1u, setup.size());
}

TEST_F(TduInterruptSettingsTest, WithoutStorageOrPersistenceNothingIsSavedOrLoaded) {
  // An interrupt is defined first because saving an empty setup returns false anyway and would
  // prove nothing.
  handler.AddInterrupt(factory.Create(kTim4), TduInterruptTiming{}, false);
  handler.SetSettingsPersistence(false);
  EXPECT_FALSE(handler.SaveSettings());
  EXPECT_FALSE(handler.LoadSettings());
  // With persistence off the storage must not be touched at all, not even for the switch.
  EXPECT_TRUE(Storage().Journal().empty());
  handler.SetSettingsPersistence(true);
  // Persistence is on again by now, so the missing storage alone must make both calls fail.
  IfPersistentStorage::SetAvailable(false);
  EXPECT_FALSE(handler.SaveSettings());
  EXPECT_FALSE(handler.LoadSettings());
}

}  // namespace
