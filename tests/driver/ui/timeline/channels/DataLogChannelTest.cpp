// The data log's channels over its keeper, beside the interrupt log's: announced with the
// entry's descriptor, read through the service and gone with the entry.
#include "driver/sim/driver/TduDataLogFeed.h"
#include "driver/ui/logs/DbuDataLogChannel.h"
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"
#include "platform/orvikcore/IfText.h"
#include "tests/driver/ui/timeline/channels/TimelineFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using testing::ElementsAre;

namespace {

const std::string kDataLayout = "(uint64_t timeStamp;uint32_t pc;uint32_t value;uint16_t addrOffset;uint8_t id;uint8_t flag;)";

class DataLogChannels : public TimelineTest {
protected:
  void SetUp() override {
    TimelineTest::SetUp();
    IfPersistentStorage::Open("Debug")->DeleteSection("DataLog");
    CreateDataLogKeeper();
    Sent();
  }
  void TearDown() override {
    DestroyDataLogKeeper();
    IfPersistentStorage::Open("Debug")->DeleteSection("DataLog");
    TimelineTest::TearDown();
  }

  DbuDataLogKeeper& Data() { return *GetDataLogKeeper(); }
  void MergeData(const std::vector<DbuDataLog>& records) {
    auto* array = new DbuDataLog[records.size()];
    std::copy(records.begin(), records.end(), array);
    QueueDataLogFragment(array, static_cast<uint32_t>(records.size()));
    Data().WaitUntilMerged();
  }
  static DataLogInfo Info(const std::string& desc, uint32_t address) {
    DataLogInfo info;
    info.mode = -1;
    info.pcSizeInBytes = 3;
    info.baseAddress = address;
    info.zone = 2;
    info.desc = desc;
    return info;
  }
  qvueRPC::RPCInvokeMethod Call(const qdp::DebugCommand& request) {
    frontend.Deliver(request);
    std::vector<qdp::DebugCommand> out = frontend.TakeOutgoing();
    EXPECT_EQ(out.size(), 1u);
    if (out.empty())
      return {};
    EXPECT_FALSE(out.front().failed()) << out.front().failure_reason();
    return CallOf(out.front());
  }

  DbuDataLogFeatureManager dataManager;
};

TEST_F(DataLogChannels, AnEntryIsAnnouncedWithItsDescriptorAndRemovedWithIt) {
  ASSERT_EQ(Data().AddEntry(Info("counter", 0x0001)), 0);
  // Texts pass unchanged, the driver's signed words go out unsigned.
  ASSERT_EQ(Data().AddEntry(Info("odd,name}", 0x0100)), 1);
  const std::wstring expected = L"{descriptorVersion,1}{info.desc,odd,name}}{info.baseAddress,256}"
                                L"{info.baseAddressMask,4294967295}{info.pcSizeInBytes,3}{info.mode,4294967295}"
                                L"{info.zone,2}{info.id,1}{symbol.data,0}{symbol.desc,odd,name}}"
                                L"{symbol.factoryMax,4294967295}{symbol.factoryMin,0}{symbol.noOfBytes,4}"
                                L"{symbol.ok,1}{symbol.signedVal,0}{logEntryFormat," +
                                IfM2U(kDataLayout) + L"}";
  auto channel = FindTimelineChannel("dataLog.1");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->GetInfo().descriptor, expected);
  EXPECT_EQ(channel->GetId(), 1);
  std::vector<SentNotification> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, "DbuTimelineChannelAvailableNotification");
  EXPECT_EQ(sent[1], (SentNotification{"DbuTimelineChannelAvailableNotification", "Data source available",
                                       "values { string_value: \"" + IfU2M(expected) +
                                           "\" } values { string_value: \"dataLog.1\" }"}));

  EXPECT_TRUE(Data().RemoveEntry(0));
  EXPECT_EQ(FindTimelineChannel("dataLog.0"), nullptr);
  EXPECT_NE(FindTimelineChannel("dataLog.1"), nullptr);
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineChannelRemovedNotification", "Data source removed",
                                                   "values { string_value: \"dataLog.0\" }"}));
  // A free entry has no channel to remove and tells nothing.
  EXPECT_FALSE(Data().RemoveEntry(0));
  EXPECT_THAT(Sent(), ElementsAre());
}

TEST_F(DataLogChannels, RecordsAreReadThroughTheServiceAndArrivalsPublishedUnderTheWildcard) {
  ASSERT_EQ(Data().AddEntry(Info("counter", 0x0001)), 0);
  ASSERT_EQ(Data().AddEntry(Info("other", 0x0003)), 1);
  Data().SetGraphEnabled(true);
  Sent();
  constexpr uint8_t kWrite = kDataExactTime | kDataPcValid | kDataOffsetValid | kDataAccessValid | kDataWrite |
                             (2 << kDataSizeShift);
  DbuDataLog overflow{};
  overflow.timeStamp = 350;
  overflow.flag = kDataOverflow;
  MergeData({DbuDataLog{100, 0x8038, 1, 0, 0, kWrite}, DbuDataLog{200, 0x8040, 7, 1, 1, kWrite}, overflow,
             DbuDataLog{400, 0x8038, 0x3A, 1, 0, kWrite}});
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineDataAvailableNotification", "",
                                                   "values { string_value: \"dataLog.*\" } values { int64_value: 400 } "
                                                   "values { int64_value: 100 } values { bool_value: false }"}));

  const int64_t handle = Call(Request(9, {Text("dataLog.0")})).return_value().int64_value();
  ASSERT_NE(handle, 0);
  // The other entry's record and the overflow stay out of this channel; the overflow is a mark.
  EXPECT_EQ(Call(Request(3, {Number(handle), Text("so far:"), Number(0), Number(1000)})).args(1).string_value(),
            "so far:{100,32824,1,0,0,95}{400,32824,58,1,0,95}");
  EXPECT_EQ(Call(Request(5, {Number(handle), Text(""), Number(0), Number(1000)})).args(1).string_value(), "350,");

  // Switching a data channel switches the data log only.
  Keeper().SetGraphEnabled(true);
  frontend.Deliver(Request(4, {Number(handle), Flag(false)}));
  std::vector<qdp::DebugCommand> switched = frontend.TakeOutgoing();
  ASSERT_EQ(switched.size(), 2u);
  EXPECT_EQ(CallOf(switched[0]).args(5).ShortDebugString(),
            "values { bool_value: false } values { string_value: \"dataLog.*\" }");
  EXPECT_FALSE(Data().IsGraphEnabled());
  EXPECT_TRUE(Keeper().IsGraphEnabled());
  MergeData({DbuDataLog{500, 0x8038, 2, 0, 0, kWrite}});
  EXPECT_THAT(Sent(), ElementsAre());
}

// The keeper's windows are offered to the front end; the next keeper's announcement of
// the service provider must still find the timeline service.
TEST_F(DataLogChannels, AClockChangeIsSentByBothKeepersAndAnotherKeeperFindsTheService) {
  driver.clock = 2000000;
  ResetCpuClock();
  const SentNotification clock{"DbuTimelineCpuClockChangedNotification", "CPU Clock", "values { int64_value: 2000000 }"};
  EXPECT_THAT(Sent(), ElementsAre(clock, clock));
  DestroyInterruptLogKeeper();
  CreateInterruptLogKeeper();
  EXPECT_NE(Keeper().GetTimelineService(), nullptr);
}

// A million logged accesses, one record a fragment, while the front end's calls arrive on the
// transport's thread, a third variable's channel comes and goes and the GUI reads and clears:
// every call is answered, the summary counts every access and the keeper stops within a second.
TEST_F(DataLogChannels, CallsAnswerWhileAChannelComesAndGoesAndAMillionAccessesFlood) {
  // The accesses come as the simulator core gives them, through its feed.
  TduDataLogFeed feed;
  TdDataLogRequest request;
  request.address = 0x1;
  request.locationText = "counter";
  ASSERT_EQ(feed.AddSlot(request), 0);
  request.address = 0x3;
  request.locationText = "level";
  ASSERT_EQ(feed.AddSlot(request), 1);
  Data().SetSumEnabled(true);
  Data().SetLogEnabled(true);
  Data().SetGraphEnabled(true);
  std::atomic<bool> feeding{true};
  std::atomic<uint64_t> answered{0};
  std::atomic<uint64_t> asked{0};

  std::thread transport([&] {
    int64_t handle = 0;
    for (uint64_t i = 0; feeding.load() || i < 100; ++i) {
      const int32_t method = static_cast<int32_t>(2 + i % 8);
      std::vector<qvueRPC::Value> args{Number(handle)};
      if (method == 2)
        args = {qvueRPC::Value()};
      else if (method == 3 || method == 5)
        args = {Number(handle), Text(""), Number(0), Number(int64_t{1} << 40)};
      else if (method == 4)
        args = {Number(handle), Flag(true)};
      else if (method == 9)
        args = {Text("dataLog." + std::to_string(i % 3))};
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

  constexpr uint64_t kAccesses = 1000000;
  std::thread producer([&] {
    for (uint64_t time = 1; time <= kAccesses; ++time)
      feed.AddRecord(TdDataLogRecord{time, 0x8038, static_cast<uint32_t>(time), 0, static_cast<uint8_t>(time % 2),
                                     static_cast<uint8_t>(kDataExactTime | kDataPcValid | kDataOffsetValid |
                                                          kDataAccessValid | kDataWrite | 2 << kDataSizeShift)});
    feeding = false;
  });

  for (uint32_t round = 0; feeding.load(); ++round) {
    if (round % 2 == 0)
      Data().AddEntry(Info("other", 0x0005));
    else
      Data().RemoveEntry(2);
    EXPECT_LE(Data().GetRecordCount(), Data().GetRecordLimit());
    EXPECT_LE(Data().GetLastTime(), kAccesses);
    EXPECT_FALSE(Data().SummaryText().empty());
    if (round % 8 == 0)
      Data().Clear();
    std::this_thread::yield();
  }
  producer.join();
  transport.join();
  Data().WaitUntilMerged();

  EXPECT_EQ(answered.load(), asked.load());
  uint64_t counted = 0;
  for (uint32_t entry : {0u, 1u}) {
    DataLogCounters counters;
    ASSERT_TRUE(Data().GetEntryCounters(entry, counters));
    counted += counters.total;
  }
  EXPECT_EQ(counted, kAccesses);
  const auto start = std::chrono::steady_clock::now();
  DestroyDataLogKeeper();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  CreateDataLogKeeper();
}

}  // namespace
