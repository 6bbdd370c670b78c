// Kernel events told on a worker while the subscriber's owner drops it on another thread.
#include "driver/framework/DkNotify.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

class Thrower : public DkNotifySubscriber {
public:
  void Notify(uint8_t code) override { throw std::logic_error("Notify " + std::to_string(code) + ": not built yet"); }
};

// A handler that throws must not leave its subscriber marked as being told: dropping it on
// another thread would then wait for ever. The worker stays alive until the drop is over, so
// that the dropping thread cannot be given the worker's id again. The wait is bounded so that
// a fault fails the test instead of hanging the run; the dropping thread is then left stuck.
TEST(NotifyThreadsTest, SubscriberWhoseNotifyThrewOnAWorkerLeavesFromAnotherThread) {
  auto* subscriber = new Thrower;
  std::promise<void> told, finish;
  std::thread worker([&] {
    EXPECT_THROW(DispatchKernelNotification(5), std::logic_error);
    told.set_value();
    finish.get_future().wait();
  });
  told.get_future().wait();

  auto dropped = std::make_shared<std::promise<void>>();
  std::future<void> done = dropped->get_future();
  std::thread([subscriber, dropped] {
    delete subscriber;
    dropped->set_value();
  }).detach();
  const std::future_status status = done.wait_for(std::chrono::seconds(10));
  finish.set_value();
  worker.join();
  EXPECT_EQ(status, std::future_status::ready);
}

}  // namespace
