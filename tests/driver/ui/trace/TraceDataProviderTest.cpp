// The provider's worker: buffers filed in order while active and dropped while not,
// rows read back with their gaps, the located-row walks, the progress between bursts,
// and a stop that lets a waiting producer go.
#include "driver/framework/DkHostBinding.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "platform/kernel/Kernel.h"
#include "tests/driver/ui/trace/TraceTestFragment.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using namespace trace_test;

namespace {

// Drives a provider's worker with made-up buffers and checks what it files. Send passes rows to
// Queue, and ProcessBuffer later turns each RowsBuffer into a TestFragment and files it. Filing
// runs apart from the sender, so tests call WaitUntilFiled before they read rows. Setting slow
// adds 20 ms to each buffer, which gives a test time to look at a queue that is still busy.
class RowsBuffer final : public DbuAnonymousTraceBuffer {
public:
  RowsBuffer(std::vector<Row> r, bool continues) : rows(std::move(r)), continuation(continues) {}
  uint64_t GetRowCount() const override { return rows.size(); }
  std::vector<Row> rows;
  bool continuation;
};

// Counts its deletion in the caller's variable, which must outlive the buffer. It reports 3 rows,
// so a row count would show if it were filed by mistake.
class ForeignBuffer final : public DbuAnonymousTraceBuffer {
public:
  explicit ForeignBuffer(int& deleted) : deleted_(deleted) {}
  ~ForeignBuffer() override { ++deleted_; }
  uint64_t GetRowCount() const override { return 3; }

private:
  int& deleted_;
};

class RowsProvider final : public DbuTraceDataProvider2 {
public:
  RowsProvider() : DbuTraceDataProvider2(kZone) {}
  // The worker calls this class's ProcessBuffer and reads slow, so it has to end here; by the time
  // the base destructor runs, both are gone.
  ~RowsProvider() override { Stop(); }
  void Send(std::vector<Row> rows, bool continues = true, size_t limit = 10, std::function<bool()> giveUp = [] {
    return false;
  }) {
    Queue(new RowsBuffer(std::move(rows), continues), limit, giveUp);
  }
  void GetSettingsInfo(TraceSettingsInfo&) override {}
  void SendForeign(int& deleted) { Queue(new ForeignBuffer(deleted), 10, [] { return false; }); }
  void ProcessBuffer(DbuAnonymousTraceBuffer* buffer) override {
    // Owning the buffer before the cast deletes it on both paths, also when its kind is not known
    // here.
    std::unique_ptr<DbuAnonymousTraceBuffer> owned(buffer);
    if (const auto* rows = dynamic_cast<RowsBuffer*>(buffer)) {
      if (slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      FileFragment(new TestFragment(rows->rows, rows->continuation ? 1 : 0, 0));
    }
  }
  std::atomic<bool> slow = false;
};

struct TraceDataProviderTest : testing::Test {
  TraceDataProviderTest() { BindKernelTable(platform::kernel::TheKernel().Table()); }
  RowsProvider provider;

  std::vector<std::string> Cells(uint64_t row, bool* contiguous = nullptr) {
    std::vector<std::string> cells;
    provider.GetRowDetails(row, nullptr, &cells, nullptr, contiguous);
    return cells;
  }
};

TEST_F(TraceDataProviderTest, BuffersAreFiledInOrderOnlyWhileActive) {
  provider.Send({{1}, {2}});
  provider.WaitUntilFiled();
  EXPECT_EQ(provider.GetRowCount(), 0u) << "dropped while not active";
  provider.SetActive(true);
  provider.Send({{3}, {4}});
  // Sent as not continuing, so row 2 is the first row after a gap.
  provider.Send({{5}}, false);
  int deleted = 0;
  provider.SendForeign(deleted);
  provider.WaitUntilFiled();
  EXPECT_EQ(deleted, 1) << "a buffer of another kind is deleted without a fragment";
  ASSERT_EQ(provider.GetRowCount(), 3u);
  bool contiguous = false;
  // Without columns of its own the provider's text goes first.
  EXPECT_THAT(Cells(1, &contiguous), testing::ElementsAre(testing::_, "1", "4"));
  EXPECT_TRUE(contiguous);
  EXPECT_THAT(Cells(2, &contiguous), testing::ElementsAre(testing::_, "2", "5"));
  EXPECT_FALSE(contiguous) << "the first row after a gap";
  std::vector<std::string> untouched{"x"};
  // Rows 0 to 2 exist; asking for row 3 must leave the caller's cells as they were.
  provider.GetRowDetails(3, nullptr, &untouched, nullptr, nullptr);
  EXPECT_THAT(untouched, testing::ElementsAre("x"));
  provider.Clear();
  EXPECT_EQ(provider.GetRowCount(), 0u);
}

TEST_F(TraceDataProviderTest, LocatedRowWalksStopAtTheEnds) {
  provider.SetActive(true);
  provider.Send({{1}, {0, 1, false}, {0, 1, false}, {4}, {0, 1, false}});
  provider.WaitUntilFiled();
  struct Case {
    uint64_t row;
    uint64_t next;
    uint64_t previous;
  };
  // Only rows 0 and 3 have a location. A walk that finds none further on answers the row it was
  // given: next of 4 is 4, previous of 0 is 0.
  const Case cases[] = {{0, 3, 0}, {1, 3, 0}, {3, 3, 0}, {4, 4, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(provider.NextLocatedRow(c.row), c.next) << c.row;
    EXPECT_EQ(provider.PreviousLocatedRow(c.row), c.previous) << c.row;
  }
}

TEST_F(TraceDataProviderTest, ProgressCountsABurstAndIsZeroBetweenBursts) {
  uint64_t done = 7;
  uint64_t total = 7;
  provider.GetProgress(done, total);
  // Starting both at 7 shows that they are written even when nothing was ever queued.
  EXPECT_EQ(done + total, 0u);
  provider.SetActive(true);
  provider.slow = true;
  for (int i = 0; i < 4; ++i)
    provider.Send({{1}, {2}, {3}});
  // Sampled while the worker files: never more done than announced.
  for (int i = 0; i < 20; ++i) {
    // Four buffers take at least 80 ms to file and the samples span about 40 ms, so they fall
    // within the burst.
    provider.GetProgress(done, total);
    EXPECT_LE(done, total);
    EXPECT_LE(total, 12u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  provider.WaitUntilFiled();
  // The pause means the counts need not drop to zero at the very moment the last buffer is filed.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  provider.GetProgress(done, total);
  EXPECT_EQ(done + total, 0u);
  EXPECT_EQ(provider.GetRowCount(), 12u);
}

// A producer held back by a full queue goes on when the provider stops, and what it
// sends then is not filed.
TEST_F(TraceDataProviderTest, StopReleasesAWaitingProducer) {
  provider.SetActive(true);
  provider.slow = true;
  std::thread producer([&] {
    // Fifty buffers at 20 ms each would need a second or more, so with a limit of 2 the producer
    // is still held back when Stop is called.
    for (int i = 0; i < 50; ++i)
      provider.Send({{1}}, true, 2);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const auto start = std::chrono::steady_clock::now();
  provider.Stop();
  // Joined before the counts are read, so no Send can still be running during the checks.
  producer.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // One buffer may have been filed in the first 30 ms, so 0 also expects that no filed rows remain
  // after a stop.
  EXPECT_EQ(provider.GetRowCount(), 0u);
  EXPECT_EQ(provider.PendingRows(), 0u);
}

}  // namespace
