// The worker queue: order across growth, the running-total hooks, and the waits of
// the worker (for an item) and of a producer (for room).
#include "driver/framework/util/DbuThreadSafeQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class CountingQueue final : public DbuThreadSafeQueue<int> {
public:
  int total = 0;

protected:
  void OnPushed(const int& item) override { total += item; }
  void OnPopped(const int& item) override { total -= item; }
  void OnCleared() override { total = 0; }
};

std::vector<int> Drain(DbuThreadSafeQueue<int>& queue) {
  std::vector<int> items;
  for (int item = 0; queue.TryPop(item);)
    items.push_back(item);
  return items;
}

TEST(DbuThreadSafeQueue, WrappedContentsKeepTheirOrderWhenTheQueueGrows) {
  CountingQueue queue;
  // Three of the four slots filled, two taken: the next three wrap round the end.
  for (int i = 1; i <= 3; ++i)
    queue.Push(i);
  EXPECT_EQ(Drain(queue).size(), 3u);
  for (int i = 10; i <= 12; ++i)
    queue.Push(i);
  EXPECT_EQ(queue.Capacity(), 4u);
  queue.Push(13);
  EXPECT_EQ(queue.Capacity(), 8u);
  queue.Push(14);
  EXPECT_EQ(queue.total, 10 + 11 + 12 + 13 + 14);
  EXPECT_EQ(Drain(queue), (std::vector<int>{10, 11, 12, 13, 14}));
  EXPECT_EQ(queue.total, 0);
}

TEST(DbuThreadSafeQueue, UnwrappedContentsGrowInPlaceAndClearStartsOver) {
  CountingQueue queue;
  for (int i = 1; i <= 9; ++i)
    queue.Push(i);
  EXPECT_EQ(queue.Capacity(), 16u);
  EXPECT_EQ(queue.Size(), 9u);
  queue.Clear();
  EXPECT_EQ(queue.total, 0);
  EXPECT_EQ(queue.Capacity(), 4u);
  int item = -1;
  EXPECT_FALSE(queue.TryPop(item));
  EXPECT_EQ(item, -1);
  queue.Push(7);
  EXPECT_EQ(Drain(queue), std::vector<int>{7});
}

TEST(DbuThreadSafeQueue, PopWaitsForTheProducer) {
  DbuThreadSafeQueue<int> queue;
  std::vector<int> got;
  std::thread worker([&] {
    for (int item = 0; queue.Pop(item), item != 0;)
      got.push_back(item);
  });
  for (int i = 1; i <= 100; ++i)
    queue.Push(i);
  queue.Push(0);
  worker.join();
  ASSERT_EQ(got.size(), 100u);
  EXPECT_EQ(got.front(), 1);
  EXPECT_EQ(got.back(), 100);
}

// A producer waits for room while the worker takes items, and once it gives up it
// pushes nothing.
TEST(DbuThreadSafeQueue, AProducerWaitsForRoomUntilItGivesUp) {
  DbuThreadSafeQueue<int> queue;
  for (int i = 0; i < 5; ++i)
    queue.Push(i);
  std::thread taker([&] {
    int item = 0;
    for (int i = 0; i < 3; ++i)
      queue.Pop(item);
  });
  EXPECT_TRUE(queue.PushWhenRoom(5, 2, [] { return false; }));
  taker.join();
  EXPECT_EQ(queue.Size(), 3u);

  std::atomic<bool> stop = false;
  bool pushed = true;
  std::thread waiter([&] { pushed = queue.PushWhenRoom(6, 0, [&] { return stop.load(); }); });
  stop = true;
  queue.WakeWaiters();
  waiter.join();
  EXPECT_FALSE(pushed);
  EXPECT_EQ(queue.Size(), 3u);
}

}  // namespace
