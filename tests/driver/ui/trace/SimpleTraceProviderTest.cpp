// The simulator's provider as the run loop drives it through the entry points: buffers
// of a fixed size, records kept over a refused run, stretches started by suspending and
// by a target reset, and the settings and feature of the trace list.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkNotify.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/ui/trace/TraceRows.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

struct SimpleTraceProviderTest : testing::Test {
  SimpleTraceProviderTest() {
    BindKernelTable(platform::kernel::TheKernel().Table());
    IfPersistentStorage::SetAvailable(true);
    CreateSimpleTraceProvider(0, kBufferLimit);
    provider = CurrentSimpleTraceProvider();
    SetTraceEnabled(provider, true);
  }
  ~SimpleTraceProviderTest() override { DetachSimpleTraceProvider(); }

  // Each fragment's rows, continuation and base cycle count.
  std::vector<std::string> Fragments() {
    provider->WaitUntilFiled();
    std::vector<DbuTraceDataProviderFragment*> fragments;
    provider->GetFragments(fragments);
    std::vector<std::string> texts;
    for (const auto* f : fragments)
      texts.push_back(std::to_string(f->GetRowCount()) + (f->continuation ? " on from " : " new from ") +
                      std::to_string(f->startCycles));
    return texts;
  }
  void Run(uint32_t from, uint32_t count, int16_t result = 0) {
    for (uint32_t i = 0; i < count; ++i)
      AddTraceRecord(from + i, ++cycles);
    FlushAfterRun(result);
  }

  static constexpr uint32_t kBufferLimit = 1000;
  DbuSimpleTraceDataProvider* provider = nullptr;
  uint64_t cycles = 0;
};

TEST_F(SimpleTraceProviderTest, AFullBufferGoesBeforeTheNextRecord) {
  for (uint32_t i = 0; i < kBufferLimit; ++i)
    AddTraceRecord(i, ++cycles);
  EXPECT_EQ(provider->PendingRecords(), kBufferLimit);
  EXPECT_THAT(Fragments(), ElementsAre());
  AddTraceRecord(0, ++cycles);
  EXPECT_EQ(provider->PendingRecords(), 1u);
  EXPECT_THAT(Fragments(), ElementsAre("1000 new from 0"));
  FlushAfterRun(2);
  EXPECT_THAT(Fragments(), ElementsAre("1000 new from 0", "1 on from 1000"));
}

TEST_F(SimpleTraceProviderTest, ARefusedRunKeepsItsRecordsForTheNextBuffer) {
  Run(0x8000, 3, -1);
  EXPECT_EQ(provider->PendingRecords(), 3u);
  Run(0x8003, 2);
  EXPECT_THAT(Fragments(), ElementsAre("5 new from 0"));
}

// The first row after a suspension or a reset follows a gap; after a reset its cycles
// count from 0.
TEST_F(SimpleTraceProviderTest, SuspendingAndResettingStartNewStretches) {
  Run(0x8000, 2);
  AddTraceRecord(0x8002, ++cycles);
  SetTraceRecording(false);
  AddTraceRecord(0x8003, ++cycles);
  EXPECT_EQ(provider->PendingRecords(), 0u) << "suspending hands the records over at once";
  SetTraceRecording(true);
  Run(0x8004, 1);
  ResetTraceRun();
  cycles = 0;
  Run(0x8000, 2);
  EXPECT_THAT(Fragments(), ElementsAre("2 new from 0", "1 on from 2", "1 new from 3", "2 new from 0"));
  bool contiguous = true;
  provider->GetRowDetails(3, nullptr, nullptr, nullptr, &contiguous);
  EXPECT_FALSE(contiguous);
  using Rows = std::vector<std::pair<uint64_t, uint64_t>>;
  EXPECT_EQ(trace_test::TracedRows(*provider),
            (Rows{{0x8000, 1}, {0x8001, 2}, {0x8002, 3}, {0x8004, 5}, {0x8000, 1}, {0x8001, 2}}));
  uint64_t row = 0;
  DkLocation location;
  EXPECT_TRUE(ShowMainTraceAtCycle(2, location));
  EXPECT_EQ(location.GetAddress(), 0x8001u);
  EXPECT_FALSE(ShowMainTraceAtCycle(5, location)) << "a count past the last row";
  EXPECT_FALSE(provider->FindRowAtCycle(3, row, nullptr)) << "the newest stretch starts below it and ends before it";
}

// The timeline's jump to a cycle count. The stretch recorded after a suspension starts at
// the last recorded count, so its first row spans the untraced instructions, and a count
// before that start falls before the gap: no row answers it.
TEST_F(SimpleTraceProviderTest, ACycleCountBeforeAGapShowsNoRow) {
  Run(0x8000, 3);
  SetTraceRecording(false);
  for (uint32_t pc = 0x8003; pc < 0x8007; ++pc)  // the run loop reports what it does not trace too
    AddTraceRecord(pc, ++cycles);
  SetTraceRecording(true);
  Run(0x8010, 2);
  provider->WaitUntilFiled();
  struct Case {
    uint64_t cycles;
    bool found;
    uint64_t address;
  };
  for (const Case& c : {Case{1, false, 0}, Case{3, false, 0}, Case{4, true, 0x8010}, Case{8, true, 0x8010},
                        Case{9, true, 0x8011}, Case{10, false, 0}}) {
    DkLocation location;
    EXPECT_EQ(ShowMainTraceAtCycle(c.cycles, location), c.found) << c.cycles;
    if (c.found) {
      EXPECT_EQ(location.GetAddress(), c.address) << c.cycles;
    }
  }
}

TEST_F(SimpleTraceProviderTest, NothingIsRecordedOrFiledWhileTheTraceIsOff) {
  SetTraceEnabled(provider, false);
  EXPECT_FALSE(provider->IsEnabled());
  Run(0x8000, 3);
  EXPECT_EQ(provider->PendingRecords(), 0u);
  // Another user of the full trace alone makes it record without filing.
  DbuFeatureClient other("FULL_TRACE1", "TRACE_FOR_PROF", "Trace-based profiling");
  EXPECT_TRUE(other.Enable(true));
  EXPECT_TRUE(provider->IsEnabled());
  Run(0x8000, 3);
  EXPECT_THAT(Fragments(), ElementsAre());
  EXPECT_FALSE(IsTraceEnabled(provider));
}

TEST_F(SimpleTraceProviderTest, TheColumnsAreTheRowNumberAndTheCycles) {
  Run(0x8000, 1);
  std::vector<TraceColumn> columns;
  EXPECT_EQ(provider->GetColumns(columns), 2);
  EXPECT_EQ(columns[0].title, "#");
  EXPECT_EQ(columns[1].title, "Cycles");
  provider->WaitUntilFiled();
  std::vector<std::string> cells;
  TraceLineInfo info;
  provider->GetListLine(0, cells, info);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], "0");
  EXPECT_EQ(cells[1], "1");
}

// Loading the program again (event 2) starts the trace over; other events leave it.
TEST_F(SimpleTraceProviderTest, AReloadClearsTheTrace) {
  Run(0x8000, 4);
  provider->WaitUntilFiled();
  DispatchKernelNotification(7);
  EXPECT_EQ(provider->GetRowCount(), 4u);
  DispatchKernelNotification(2);
  EXPECT_EQ(provider->GetRowCount(), 0u);
  EXPECT_EQ(provider->GetListLineCount(), 0u);
}

// The trace list's switch and its mixed mode are saved at shutdown, in a section that holds
// nothing else, and restored at the next registration.
TEST(SimpleTraceSettingsTest, TheTraceListsSettingsSurviveTheProvider) {
  BindKernelTable(platform::kernel::TheKernel().Table());
  IfPersistentStorage::SetAvailable(true);
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  ASSERT_NE(storage, nullptr);
  storage->DeleteSection("Trace1");
  storage->WriteNumber("Trace1", "Stale", 1);
  storage->WriteNumber("Trace1", "Enabled", 0);
  storage->WriteNumber("Trace1", "ShowSource", 0);
  CreateSimpleTraceProvider(0, 10);
  DbuSimpleTraceDataProvider* provider = CurrentSimpleTraceProvider();
  EXPECT_FALSE(provider->IsMixedMode());
  EXPECT_FALSE(IsTraceEnabled(provider));
  SetTraceEnabled(provider, true);
  EXPECT_TRUE(FindFeatureManager("FULL_TRACE1")->IsActive());
  const size_t before = storage->Journal().size();
  DetachSimpleTraceProvider();
  EXPECT_FALSE(FindFeatureManager("FULL_TRACE1")->IsActive()) << "the trace list's use ends with it";
  // The trace expressions keep a section of their own, saved at the same shutdown.
  std::vector<std::string> traceList;
  std::copy_if(storage->Journal().begin() + static_cast<long>(before), storage->Journal().end(),
               std::back_inserter(traceList), [](const std::string& entry) { return entry.find(" Trace1") != std::string::npos; });
  EXPECT_THAT(traceList, ElementsAre("delete Trace1", "number Trace1/Enabled=1", "number Trace1/ShowSource=0"))
      << "the section is written whole at shutdown and holds nothing else";
  EXPECT_FALSE(storage->HasKey("Trace1", "Stale"));
  int64_t value = -1;
  EXPECT_TRUE(storage->ReadNumber("Trace1", "Enabled", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(storage->ReadNumber("Trace1", "ShowSource", value));
  EXPECT_EQ(value, 0);
  CreateSimpleTraceProvider(0, 10);
  EXPECT_TRUE(IsTraceEnabled(CurrentSimpleTraceProvider()));
  EXPECT_TRUE(CurrentSimpleTraceProvider()->IsActive());
  DetachSimpleTraceProvider();
  storage->DeleteSection("Trace1");
  EXPECT_EQ(CurrentSimpleTraceProvider(), nullptr);
}

}  // namespace
