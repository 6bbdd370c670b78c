// The front end's calls on the transport's thread while a producer floods the interrupt
// log (whose worker publishes the new records) and the interrupts are named again and
// again, replacing and removing their channels: every call is answered, nothing fed is
// lost and the keeper stops within a second. Then the same calls while the keeper is
// destroyed and made again under them. The tests run under ThreadSanitizer too.
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"
#include "tests/driver/ui/timeline/channels/TimelineFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr uint32_t kInterrupts = 8;

using TimelineThreads = TimelineTest;

TEST_F(TimelineThreads, CallsAnswerWhileChannelsComeAndGoAndRecordsFlood) {
  for (uint32_t n = 0; n < kInterrupts; ++n)
    Name(static_cast<int32_t>(n), 0, "I");
  Keeper().SetGraphEnabled(true);
  std::atomic<bool> feeding{true};
  std::atomic<uint64_t> answered{0};
  std::atomic<uint64_t> asked{0};

  std::thread transport([&] {
    int64_t handle = 0;
    for (uint64_t i = 0; feeding.load() || i < 100; ++i) {
      const std::string name = "interruptLog." + std::to_string(i % kInterrupts);
      const int32_t method = static_cast<int32_t>(2 + i % 8);
      std::vector<qvueRPC::Value> args;
      switch (method) {
        case 2:
          args = {qvueRPC::Value()};
          break;
        case 3:
        case 5:
          args = {Number(handle), Text(""), Number(0), Number(int64_t{1} << 40)};
          break;
        case 4:
          args = {Number(handle), Flag(true)};
          break;
        case 9:
          args = {Text(name)};
          break;
        default:
          args = {Number(handle)};
      }
      frontend.Deliver(Request(method, args));
      ++asked;
      for (const qdp::DebugCommand& command : frontend.TakeOutgoing()) {
        if (command.message_type() != qdp::DebugCommand::REPLY)
          continue;
        ++answered;
        if (!command.failed() && CallOf(command).method_id().int_value() == 9)
          handle = CallOf(command).return_value().int64_value();
      }
    }
  });

  uint64_t fed = 0;
  std::thread producer([&] {
    uint64_t time = 0;
    for (uint32_t f = 0; fed < 200000; ++f) {
      const uint32_t count = f % 10 == 0 ? 1 : 100;
      auto* records = new DbuInterruptLog[count];
      for (uint32_t i = 0; i < count; ++i, ++time)
        records[i] = InterruptRecord(time, static_cast<uint16_t>(time % kInterrupts), kInterruptEnter);
      QueueInterruptFragment(records, count);
      fed += count;
    }
    feeding = false;
  });

  for (uint32_t round = 0; feeding.load(); ++round) {
    const int32_t n = static_cast<int32_t>(round % kInterrupts);
    if (round % 3 == 0)
      RemoveInterruptLogChannel(n);
    else
      Name(n, static_cast<int32_t>(round), "I");
  }
  producer.join();
  transport.join();
  Keeper().WaitUntilMerged();

  // The last call came after the feeding ended: every call has had its answer.
  EXPECT_EQ(answered.load(), asked.load());
  uint64_t entered = 0;
  for (uint32_t n = 0; n < kInterrupts; ++n)
    entered += Keeper().GetSummary(n).enterCount;
  EXPECT_EQ(entered, fed);
  const auto start = std::chrono::steady_clock::now();
  DestroyInterruptLogKeeper();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The channels outlive the keeper they read: a call that reaches one while the simulator
// destroys the keeper must find the keeper whole or find none.
TEST_F(TimelineThreads, CallsAnswerWhileTheKeeperIsDestroyedAndMadeAgain) {
  Name(0, 0, "I");
  frontend.TakeOutgoing();
  frontend.Deliver(Request(9, {Text("interruptLog.0")}));
  const std::vector<qdp::DebugCommand> found = frontend.TakeOutgoing();
  ASSERT_EQ(found.size(), 1u);
  const int64_t handle = CallOf(found[0]).return_value().int64_value();
  ASSERT_NE(handle, 0);
  Merge({InterruptRecord(100, 0, kInterruptEnter), InterruptRecord(150, 0, kInterruptLeave)});
  std::atomic<bool> replacing{true};
  uint64_t asked = 0;
  uint64_t answered = 0;

  std::thread transport([&] {
    for (uint64_t i = 0; replacing.load() || i < 100; ++i) {
      const int32_t method = static_cast<int32_t>(3 + i % 6);
      std::vector<qvueRPC::Value> args{Number(handle)};
      if (method == 3 || method == 5)
        args = {Number(handle), Text(""), Number(0), Number(1000)};
      else if (method == 4)
        args = {Number(handle), Flag(i % 4 < 2)};
      frontend.Deliver(Request(method, args));
      ++asked;
      for (const qdp::DebugCommand& command : frontend.TakeOutgoing())
        answered += command.message_type() == qdp::DebugCommand::REPLY ? 1 : 0;
    }
  });
  for (int round = 0; round < 200; ++round) {
    DestroyInterruptLogKeeper();
    CreateInterruptLogKeeper();
  }
  replacing = false;
  transport.join();

  EXPECT_EQ(answered, asked);
  ASSERT_NE(GetInterruptLogKeeper(), nullptr);
}

}  // namespace
