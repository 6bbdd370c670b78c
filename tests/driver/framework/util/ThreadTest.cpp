// Worker threads, locks and conditions: a worker that notifies, relaunching, the
// start lock between two launches, the recursive mutex's count, thread ids and
// sleeping. The same file runs under ThreadSanitizer.
#include "driver/framework/util/GeCondition.h"
#include "driver/framework/util/GeLocks.h"
#include "driver/framework/util/GeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <thread>

namespace {

// A small producer-consumer queue built the way the drivers build theirs.
class Queue {
public:
  // The item is added under the same lock Pop uses to test for emptiness, so a notification can't
  // slip between that test and the wait. One item can satisfy one waiter, hence NotifyOne.
  void Push(int item) {
    GeMutexLock hold(mutex_);
    items_.push_back(item);
    condition_.NotifyOne();
  }
  // The wait sits in a loop because a wake-up doesn't prove that an item is there: it may be
  // spurious, or another consumer may have been faster. Items leave in the order they came.
  int Pop() {
    GeMutexLock hold(mutex_);
    while (items_.empty()) condition_.Wait(hold);
    const int item = items_.front();
    items_.pop_front();
    return item;
  }

private:
  // Guards items_ and is the mutex that condition_ waits with.
  GeMutex mutex_;
  GeCondition condition_;
  std::deque<int> items_;
};

// Opens once; waiters block until then.
class Gate {
public:
  void Open() {
    GeMutexLock hold(mutex_);
    open_ = true;
    // Every waiter may pass an open gate, so all are woken. The flag never goes back, and a later
    // Pass returns without waiting.
    condition_.NotifyAll();
  }
  void Pass() {
    GeMutexLock hold(mutex_);
    while (!open_) condition_.Wait(hold);
  }

private:
  GeMutex mutex_;
  GeCondition condition_;
  bool open_ = false;
};

struct Producer : GeThread::Start {
  explicit Producer(Queue& q) : queue(q) {}
  void Run() override {
    // Sends 1 to 100, then 0 as the end mark on which the consumer stops.
    for (int i = 1; i <= 100; ++i) queue.Push(i);
    queue.Push(0);
  }
  Queue& queue;
};

struct Counter : GeThread::Start {
  void Run() override { ++runs; }
  std::atomic<int> runs{0};
};

struct GatedWorker : GeThread::Start {
  void Run() override {
    gate.Pass();
    done = true;
  }
  Gate gate;
  std::atomic<bool> done{false};
};

TEST(GeThread, WorkerNotifiesThroughQueue) {
  Queue queue;
  Producer producer(queue);
  // This constructor launches the body itself, so producer and queue must already exist and
  // outlive the run.
  GeThread thread(producer);  // no name: runs all the same
  int sum = 0;
  for (int item = queue.Pop(); item != 0; item = queue.Pop()) sum += item;
  thread.Join();
  // 100 * 101 / 2 = 5050, so a lost or repeated item would change the sum.
  EXPECT_EQ(sum, 5050);
}

TEST(GeThread, JoinReturnsAtOnceWhenNothingRuns) {
  GeThread never;
  never.Join();
  Counter counter;
  GeThread thread(counter, "Counter");
  thread.Join();
  // A second Join on a finished thread returns as well, and the body has run just once.
  thread.Join();
  EXPECT_EQ(counter.runs, 1);
}

TEST(GeThread, RelaunchAfterJoinRunsTheBodyAgain) {
  Counter counter;
  GeThread thread;
  thread.SetName("Relaunched");
  thread.Launch(counter);
  thread.Join();
  thread.Launch(counter);
  thread.Join();
  EXPECT_EQ(counter.runs, 2);
}

struct SeesFirstDone : GeThread::Start {
  explicit SeesFirstDone(const GatedWorker& w) : first(w) {}
  void Run() override { firstWasDone = first.done.load(); }
  const GatedWorker& first;
  std::atomic<bool> firstWasDone{false};
};

TEST(GeThread, SecondLaunchWaitsForTheFirstBody) {
  GatedWorker first;
  SeesFirstDone second(first);
  GeThread thread(first);
  // The second launch needs a thread of its own: Launch blocks until the first body ends, and that
  // body waits for the gate opened below. Called directly here, it would never return.
  std::thread launcher([&] { thread.Launch(second); });
  // Gives a second body that started too early time to run and record false.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  first.gate.Open();
  launcher.join();
  thread.Join();
  EXPECT_TRUE(second.firstWasDone);
}

struct Thrower : GeThread::Start {
  void Run() override { throw std::runtime_error("worker failed"); }
};

// An exception leaving a plain std::thread body would end the process. Here the thread just ends,
// and the start lock must be free again or the second Launch would block forever.
TEST(GeThread, BodyEndingByExceptionReleasesTheStartLock) {
  Thrower thrower;
  Counter counter;
  GeThread thread(thrower, "Thrower");
  thread.Join();
  thread.Launch(counter);
  thread.Join();
  EXPECT_EQ(counter.runs, 1);
}

TEST(GeThread, DestroyedWhileRunningLetsTheBodyFinish) {
  // Declared outside the inner block so that it outlives the thread object, whose destructor must
  // return while the body still waits at the gate.
  GatedWorker worker;
  { GeThread thread(worker); }
  worker.gate.Open();
  // Nothing is left to join, so the flag is polled for about a second at most (500 times 2 ms).
  for (int i = 0; i < 500 && !worker.done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(worker.done);
}

struct IdProbe : GeThread::Start {
  void Run() override {
    // Holds the body until the test has read the id from outside while the thread is still
    // running.
    gate.Pass();
    seenId = GeThread::GetCurrentId();
    wasCurrent = thread->IsCurrentThread();
  }
  Gate gate;
  GeThread* thread = nullptr;
  GeThreadId seenId;
  // A plain bool is enough, as the test reads it only after Join.
  bool wasCurrent = false;
};

TEST(GeThreadId, DefaultIdsNameNoThread) {
  EXPECT_EQ(GeThreadId(), GeThreadId());
  EXPECT_NE(GeThreadId(), GeThread::GetCurrentId());
  GeThread never;
  EXPECT_EQ(never.GetId(), GeThreadId());
  EXPECT_FALSE(never.IsCurrentThread());
}

TEST(GeThreadId, ThreadKnowsItsOwnId) {
  IdProbe probe;
  GeThread thread;
  // Set before Launch, because the body uses the pointer.
  probe.thread = &thread;
  thread.Launch(probe);
  const GeThreadId id = thread.GetId();
  EXPECT_FALSE(thread.IsCurrentThread());
  probe.gate.Open();
  thread.Join();
  EXPECT_TRUE(probe.wasCurrent);
  EXPECT_EQ(probe.seenId, id);
  EXPECT_NE(id, GeThread::GetCurrentId());
}

TEST(GeThread, PriorityNeedsARunningThread) {
  GeThread thread;
  // Without a running thread there is nothing to change, so the call reports false; the same holds
  // again after Join.
  EXPECT_FALSE(thread.SetPriority(1));
  GatedWorker worker;
  thread.Launch(worker);
  // Lowering and restoring need no privilege.
  for (int i = 0; i < 500 && !thread.SetPriority(0); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(thread.SetPriority(0));
  EXPECT_TRUE(thread.SetPriority(1));
  worker.gate.Open();
  thread.Join();
  EXPECT_FALSE(thread.SetPriority(1));
}

struct TakesRecursive : GeThread::Start {
  explicit TakesRecursive(GeRecursiveMutex& m) : mutex(m) {}
  void Run() override {
    gate.Pass();
    GeRecursiveMutexLock hold(mutex);
    acquired = true;
  }
  GeRecursiveMutex& mutex;
  Gate gate;
  std::atomic<bool> acquired{false};
};

// The mutex is taken three times, so two unlocks still leave it held and only the third lets the
// other thread in.
TEST(GeRecursiveMutex, OtherThreadWaitsForTheLastUnlock) {
  GeRecursiveMutex mutex;
  TakesRecursive other(mutex);
  // Launched before the mutex is taken: the body holds its start lock throughout.
  GeThread thread(other);
  for (int i = 0; i < 3; ++i) mutex.Lock();
  other.gate.Open();
  for (int i = 0; i < 2; ++i) {
    mutex.Unlock();
    // Gives the other thread time to take the mutex if it were released too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(other.acquired);
  }
  mutex.Unlock();
  thread.Join();
  EXPECT_TRUE(other.acquired);
}

TEST(GeSleep, SleepsForMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  GeSleep(0);
  const auto afterZero = std::chrono::steady_clock::now();
  GeSleep(20);
  const auto afterTwenty = std::chrono::steady_clock::now();
  EXPECT_LT(afterZero - start, std::chrono::milliseconds(500));  // at once, however busy the machine
  EXPECT_GE(afterTwenty - afterZero, std::chrono::milliseconds(20));
}

}  // namespace
