// A million logged accesses from a producer thread, one record a fragment through the
// simulator's feed, while the GUI thread reads the window's rows and the summary, clears
// the log and switches the log client: the summary counts every access (nothing is lost
// on the way), the holder keeps at most its limit, and the keeper stops within a second.
// The same test runs under ThreadSanitizer.
#include "driver/sim/driver/TduDataLogFeed.h"
#include "driver/ui/logs/DbuDataLogWindow.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "tests/driver/ui/logs/DataLogFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class DataLogFloodTest : public DataLogFixture {
protected:
  DataLogFloodTest() : DataLogFixture(platform::orvikcore::UsingMode::Ide) {}
  void TearDown() override {
    IfDesktop::Instance().CloseAll();
    DataLogFixture::TearDown();
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  }
  // Writes of counter (slot 0) and reads of level (slot 1) in turn.
  void Feed(uint64_t accesses, uint64_t& time) {
    for (uint64_t i = 0; i < accesses; ++i) {
      ++time;
      const bool write = time % 2 == 0;
      feed.AddRecord(TdDataLogRecord{time, 0x8038, static_cast<uint32_t>(time), 0, static_cast<uint8_t>(write ? 0 : 1),
                                     static_cast<uint8_t>(kDataAllValid | kDataTwoBytes | (write ? kDataWrite : 0))});
    }
  }
  uint64_t Accesses() {
    uint64_t total = 0;
    for (uint32_t entry : {0u, 1u}) {
      DataLogCounters counters;
      EXPECT_TRUE(Keeper().GetEntryCounters(entry, counters));
      EXPECT_EQ(counters.total, counters.reads + counters.writes);
      total += counters.total;
    }
    return total;
  }

  TduDataLogFeed feed;
};

TEST_F(DataLogFloodTest, EveryAccessIsCountedAndTheKeeperStopsAtOnce) {
  TdDataLogRequest request;
  request.address = 0x1;
  request.locationText = "counter";
  ASSERT_EQ(0, feed.AddSlot(request));
  request.address = 0x3;
  request.locationText = "level";
  ASSERT_EQ(1, feed.AddSlot(request));
  // The summary's client keeps the feature on while the log's is switched.
  Keeper().SetSumEnabled(true);
  Keeper().SetLogEnabled(true);
  ASSERT_NE(nullptr, IfDesktop::Instance().CreateWnd("DRIVER_DATA_LOG", true));
  DbuDataLogWindowProvider* window = GetDataLogWindow();
  ASSERT_NE(nullptr, window);
  uint64_t time = 0;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    Feed(1000000, time);
    done = true;
  });
  std::vector<std::wstring> texts;
  std::vector<ListCellStyle> styles;
  for (uint32_t round = 0; !done.load(); ++round) {
    const uint32_t count = Keeper().GetRecordCount();
    EXPECT_LE(count, Keeper().GetRecordLimit());
    window->GetRowTexts(window->GetRowCount() - 1, texts, styles);
    window->GetRowTexts(0, texts, styles);
    EXPECT_FALSE(Keeper().SummaryText().empty());
    IfRunIdleChores();
    if (round % 8 == 0)
      Keeper().Clear();
    if (round % 8 == 3)
      window->HandleContextMenu(0);
    std::this_thread::yield();
  }
  producer.join();
  Keeper().WaitUntilMerged();
  EXPECT_EQ(1000000u, Accesses());
  EXPECT_LE(Keeper().GetRecordCount(), Keeper().GetRecordLimit());
  // A queue full of work is let go at once: 2000 fragments of a hundred writes.
  Keeper().SetLogEnabled(true);
  for (uint32_t f = 0; f < 2000; ++f)
    Merge(std::vector<DbuDataLog>(100, DataWrite(++time, 0, 1)), false);
  IfDesktop::Instance().CloseAll();
  const auto start = std::chrono::steady_clock::now();
  DestroyDataLogKeeper();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(nullptr, GetDataLogKeeper());
  CreateDataLogKeeper();
}

}  // namespace
