// A million interrupt records (and more before and after) from a producer thread, in
// fragments of one and of a hundred, while the GUI thread reads the window's rows, clears,
// resets, sends kernel events and
// switches the clients: nothing fed is lost on the way to the summary, the holder keeps
// at most its limit, the queue stays bounded, and the keeper stops within a second. The
// same test runs under ThreadSanitizer.
#include "driver/ui/logs/DbuInterruptLogWindow.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "tests/driver/ui/logs/InterruptLogFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr uint32_t kInterrupts = 8;

class InterruptLogFloodTest : public InterruptLogFixture {
protected:
  // Feeds `records` records in fragments, every hundredth of one record, the others of a
  // hundred (the last one cut to what is left); answers the records fed.
  uint64_t Feed(uint64_t records, uint64_t& time) {
    uint64_t fed = 0;
    for (uint32_t f = 0; fed < records; ++f) {
      const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(f % 100 == 0 ? 1 : 100, records - fed));
      auto* records = new DbuInterruptLog[count];
      for (uint32_t i = 0; i < count; ++i) {
        ++time;
        records[i] = InterruptRecord(time, static_cast<uint16_t>(time % kInterrupts), kInterruptEnter);
      }
      QueueInterruptFragment(records, count);
      fed += count;
    }
    return fed;
  }
  uint64_t Entered() {
    uint64_t entered = 0;
    for (uint32_t n = 0; n < kInterrupts; ++n)
      entered += Keeper().GetSummary(n).enterCount;
    return entered;
  }
  // The GUI thread's part while `done` is false; `resets` lets it reset the log too.
  void Disturb(const std::atomic<bool>& done, bool resets) {
    // The log window's rows are read as the worker drops fragments.
    auto* window = new DbuInterruptLogWindowProvider;
    std::vector<std::wstring> texts;
    std::vector<ListCellStyle> styles;
    for (uint32_t round = 0; !done.load(); ++round) {
      const uint32_t count = Keeper().GetRecordCount();
      EXPECT_LE(count, Keeper().GetRecordLimit());
      EXPECT_LE(Keeper().GetQueuedRecordCount(), 2 * uint64_t{Keeper().GetRecordLimit()} + 2 * 100);
      window->GetRowTexts(0, texts, styles);
      if (count > 0)
        window->GetRowTexts(count - 1, texts, styles);
      Keeper().Notify(static_cast<uint8_t>(round % 2));
      IfRunIdleChores();
      switch (round % 8) {
      case 0:
        Keeper().Clear();
        break;
      case 1:
        Keeper().Notify(20);
        break;
      case 2:
        Keeper().SetLogEnabled(!Keeper().IsLogEnabled());
        break;
      case 3:
        Keeper().SetGraphEnabled(!Keeper().IsGraphEnabled());
        break;
      case 4:
        if (resets)
          Keeper().Notify(2);
        break;
      default:
        break;
      }
      std::this_thread::yield();
    }
    window->Detach();
  }
};

TEST_F(InterruptLogFloodTest, NothingFedIsLostAndTheKeeperStopsAtOnce) {
  Keeper().SetSumEnabled(true);
  Keeper().SetLogEnabled(true);
  uint64_t time = 0;
  // First with resets among the disturbances: what a reset empties is not counted.
  {
    std::atomic<bool> done{false};
    std::thread producer([&] {
      Feed(200000, time);
      done = true;
    });
    Disturb(done, true);
    producer.join();
  }
  Keeper().WaitUntilMerged();
  Keeper().Reset();
  ASSERT_EQ(0u, Entered());
  std::atomic<bool> done{false};
  uint64_t fed = 0;
  std::thread producer([&] {
    fed = Feed(1000000, time);
    done = true;
  });
  Disturb(done, false);
  producer.join();
  Keeper().WaitUntilMerged();
  EXPECT_EQ(1000000u, fed);
  EXPECT_EQ(fed, Entered());
  EXPECT_LE(Keeper().GetRecordCount(), Keeper().GetRecordLimit());
  // A queue full of work is let go at once.
  Keeper().SetLogEnabled(true);
  Feed(200000, time);
  const auto start = std::chrono::steady_clock::now();
  DestroyInterruptLogKeeper();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(nullptr, GetInterruptLogKeeper());
  CreateInterruptLogKeeper();
}

}  // namespace
