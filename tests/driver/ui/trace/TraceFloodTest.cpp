// A run thread floods the trace while the UI thread reads lines, switches the source
// lines and clears: no row is lost before the store's own limit, and the shutdown is
// prompt. Run under ThreadSanitizer too.
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr uint64_t kFloodRecords = 1'000'000;

// The absolute number of the first row kept: the rows dropped before it.
uint64_t FirstRowNumber(DbuSimpleTraceDataProvider& provider) {
  std::vector<std::string> cells;
  DkLocation location;
  provider.GetRow(0, location, &cells, nullptr);
  return std::stoull(cells.at(0));
}

TEST(TraceFloodTest, AFloodOfRecordsLosesNoRowAndStopsPromptly) {
  CreateSimpleTraceProvider(0, 100000);
  DbuSimpleTraceDataProvider* provider = CurrentSimpleTraceProvider();
  ASSERT_NE(provider, nullptr);
  SetTraceEnabled(provider, true);
  std::atomic<bool> done = false;
  std::thread run([&] {
    for (uint64_t i = 0; i < kFloodRecords; ++i) {
      AddTraceRecord(0x8000 + static_cast<uint32_t>(i % 64), i + 1);
      if (i % 250'000 == 0)
        FlushAfterRun(0);
    }
    FlushAfterRun(0);
    done = true;
  });
  uint64_t reads = 0;
  for (bool mixed = false; !done; mixed = !mixed) {
    provider->SetMixedMode(mixed);
    std::vector<std::string> cells;
    TraceLineInfo info;
    const uint64_t lines = provider->GetListLineCount();
    if (lines != 0)
      provider->GetListLine(lines - 1, cells, info);
    provider->GetCallLine(0, cells, info);
    ++reads;
  }
  run.join();
  provider->WaitUntilFiled();
  EXPECT_GT(reads, 0u);
  EXPECT_EQ(FirstRowNumber(*provider) + provider->GetRowCount(), kFloodRecords);
  EXPECT_LE(provider->GetRowCount(), 200'000u);

  provider->Clear();
  EXPECT_EQ(provider->GetRowCount(), 0u);
  for (uint32_t i = 0; i < 1000; ++i)
    AddTraceRecord(0x8000, kFloodRecords + i);
  FlushAfterRun(0);
  const auto start = std::chrono::steady_clock::now();
  DetachSimpleTraceProvider();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(CurrentSimpleTraceProvider(), nullptr);
}

IfListWindow2* OpenFloodWindow(const char* name) {
  return dynamic_cast<IfListWindow2*>(IfDesktop::Instance().CreateWnd(name, true));
}

// The same flood with both lists open in the IDE, read through their models on the GUI
// thread, which also runs the worker's notices, switches the source lines from the menu,
// and at the end clears and shuts the windows down.
TEST(TraceFloodTest, TheOpenListsFollowAFloodOnTheGuiThread) {
  using platform::orvikcore::UsingMode;
  platform::orvikcore::SetUsingMode(UsingMode::Ide);
  CreateSimpleTraceProvider(0, 100000);
  DbuSimpleTraceDataProvider* provider = CurrentSimpleTraceProvider();
  SetTraceEnabled(provider, true);
  IfListWindow2* list = OpenFloodWindow("Driver-Trace");
  IfListWindow2* calls = OpenFloodWindow("Function-Trace");
  ASSERT_TRUE(list && calls);
  auto* menu = dynamic_cast<IfListWindowProvider*>(list->GetModel());
  IfFlatListModel& lines = *list->GetModel()->GetFlatListModel();
  IfFlatListModel& callLines = *calls->GetModel()->GetFlatListModel();
  std::atomic<bool> done = false;
  std::thread run([&] {
    for (uint64_t i = 0; i < kFloodRecords; ++i) {
      AddTraceRecord(0x8000 + static_cast<uint32_t>(i % 64), i + 1);
      if (i % 250'000 == 0)
        FlushAfterRun(0);
    }
    FlushAfterRun(0);
    done = true;
  });
  uint64_t reads = 0;
  while (!done) {
    IfRunIdleChores();
    if (const int count = lines.GetRowCount())
      lines.GetCellText(count - 1, 2);
    callLines.GetRowCount();
    if (++reads % 16 == 0)
      menu->HandleContextMenu(202);
  }
  run.join();
  provider->WaitUntilFiled();
  for (bool again = true; again;) {
    IfRunIdleChores(&again);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(FirstRowNumber(*provider) + provider->GetRowCount(), kFloodRecords);
  EXPECT_NE(std::find(list->Updates().begin(), list->Updates().end(), "thaw"), list->Updates().end());
  EXPECT_FALSE(list->IsFrozen());
  // A view reads its count when it draws the last update; the menu goes by what the view
  // has read, so the clear waits for that read and not for the GUI loop to have caught the
  // flood's rows in passing (under load it may have read none).
  EXPECT_EQ(lines.GetRowCount(), static_cast<int>(provider->GetListLineCount()));
  menu->HandleContextMenu(201);
  EXPECT_EQ(lines.GetRowCount(), 0);
  const auto start = std::chrono::steady_clock::now();
  DetachSimpleTraceProvider();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(IfDesktop::Instance().GetWindow("Driver-Trace"), nullptr);
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
}

}  // namespace
