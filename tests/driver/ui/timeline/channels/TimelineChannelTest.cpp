// The timeline channels: their texts, the registry and its handles, and the interrupt
// log's channels over the keeper.
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"
#include "driver/ui/timeline/channels/DbuTimelineTexts.h"
#include "platform/orvikcore/IfText.h"
#include "tests/driver/ui/timeline/channels/TimelineFixture.h"

#include <gmock/gmock.h>

#include <cstdio>

using testing::ElementsAre;

namespace {

const std::string kInterruptLayout = "(uint64_t timeStamp;uint32_t address;uint16_t id;uint8_t flag;uint8_t level;)";

TEST(TimelineTexts, LayoutsNamesRecordsAndMarks) {
  const struct {
    DbuTimelineLog log;
    const char* wildcard;
    const char* layout;
  } logs[] = {
      {DbuTimelineLog::Interrupt, "interruptLog.*", kInterruptLayout.c_str()},
      {DbuTimelineLog::Power, "powerLog.*", "(uint64_t timeStamp;uint32_t pc;uint32_t value;uint8_t flag;uint8_t id;)"},
      {DbuTimelineLog::Event, "eventLog.*", "(uint64_t timeStamp;uint32_t value;uint32_t pc;uint8_t flag;uint8_t id;)"},
      {DbuTimelineLog::Data, "dataLog.*",
       "(uint64_t timeStamp;uint32_t pc;uint32_t value;uint16_t addrOffset;uint8_t id;uint8_t flag;)"},
  };
  for (const auto& log : logs) {
    EXPECT_EQ(GetTimelineLogWildcard(log.log), log.wildcard);
    EXPECT_STREQ(GetTimelineLogFormat(log.log), log.layout);
  }
  EXPECT_EQ(MakeTimelineChannelName("interruptLog", 3), "interruptLog.3");
  EXPECT_EQ(MakeTimelineChannelName("dataLog", -1), "dataLog.-1");

  std::string text;
  AppendTimelineRecord(text, DbuInterruptLog{120034, 32776, 5, 3, 1});
  AppendTimelineRecord(text, DbuInterruptLog{120900, 32776, 5, 4, 1});
  EXPECT_EQ(text, "{120034,32776,5,3,1}{120900,32776,5,4,1}");
  text.clear();
  AppendTimelineRecord(text, {5000, 33024, 17, 2, 4, 1});
  EXPECT_EQ(text, "{5000,33024,17,2,4,1}");
  // Unsigned all the way: no sign, no wrap to a negative text.
  text.clear();
  AppendTimelineRecord(text, {~uint64_t{0}, 0});
  EXPECT_EQ(text, "{18446744073709551615,0}");
  text = "marks:";
  AppendTimelineMarks(text, {1200, 4500});
  EXPECT_EQ(text, "marks:1200,4500,");
}

using TimelineChannels = TimelineTest;

TEST_F(TimelineChannels, AnInterruptIsAnnouncedWithItsDescriptorAndTextsPassUnchanged) {
  Name(13, 32832, "TIM2 update");
  const std::wstring expected =
      L"{descriptorVersion,1}{desc,TIM2 update}{address,32832}{id,13}{logEntryFormat," + IfM2U(kInterruptLayout) + L"}";
  auto channel = FindTimelineChannel("interruptLog.13");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->GetInfo().descriptor, expected);
  EXPECT_EQ(channel->GetId(), 13);
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineChannelAvailableNotification", "Data source available",
                                                   "values { string_value: \"" + IfU2M(expected) +
                                                       "\" } values { string_value: \"interruptLog.13\" }"}));

  Name(5, 0, "odd,name}");
  EXPECT_EQ(FindTimelineChannel("interruptLog.5")->GetInfo().descriptor,
            L"{descriptorVersion,1}{desc,odd,name}}{address,0}{id,5}{logEntryFormat," + IfM2U(kInterruptLayout) + L"}");
}

TEST_F(TimelineChannels, TheRegistryChangesOnlyForRealNamesAndReannouncingRemovesFirst) {
  Name(3, 0, "A");
  Name(13, 0, "B");
  Sent();
  std::vector<DbuTimelineChannelInfo> before;
  ListTimelineChannels(before);

  EXPECT_EQ(FindTimelineChannel("interruptLog.4"), nullptr);
  RemoveTimelineChannel("interruptLog.4");
  RemoveInterruptLogChannel(7);
  EXPECT_THAT(Sent(), ElementsAre());
  std::vector<DbuTimelineChannelInfo> listed = {{"front", L"kept"}};
  ListTimelineChannels(listed);
  ASSERT_EQ(listed.size(), 3u);
  // Existing elements stay in front; the rest in byte-wise name order.
  EXPECT_EQ(listed[0].name, "front");
  EXPECT_EQ(listed[1].name, "interruptLog.13");
  EXPECT_EQ(listed[2].name, "interruptLog.3");
  EXPECT_EQ(listed[2].descriptor, before[1].descriptor);

  // Every download names the interrupts again.
  driver.interrupts = {IdText{3, 0, "A"}};
  Keeper().Notify(kDkEventSessionStarted);
  std::vector<SentNotification> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (SentNotification{"DbuTimelineChannelRemovedNotification", "Data source removed",
                                       "values { string_value: \"interruptLog.3\" }"}));
  EXPECT_EQ(sent[1].type, "DbuTimelineChannelAvailableNotification");
  EXPECT_EQ(sent[1].text, "Data source available");

  RemoveInterruptLogChannel(3);
  EXPECT_EQ(FindTimelineChannel("interruptLog.3"), nullptr);
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineChannelRemovedNotification", "Data source removed",
                                                   "values { string_value: \"interruptLog.3\" }"}));
}

TEST_F(TimelineChannels, HandlesNameRegisteredChannelsAndAReplacedOneLivesWhileHandedOut) {
  Name(3, 0, "A");
  EXPECT_EQ(HandOutTimelineChannel("interruptLog.4"), 0u);
  const uint32_t handle = HandOutTimelineChannel("interruptLog.3");
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(HandOutTimelineChannel("interruptLog.3"), handle);
  EXPECT_EQ(RegisteredTimelineChannel(handle), FindTimelineChannel("interruptLog.3"));
  EXPECT_EQ(RegisteredTimelineChannel(handle + 1), nullptr);
  EXPECT_EQ(RegisteredTimelineChannel(0), nullptr);
  // A registered channel is not the front end's to free.
  EXPECT_FALSE(DisposeTimelineHandle(handle));
  EXPECT_NE(RegisteredTimelineChannel(handle), nullptr);

  std::weak_ptr<DbuTimelineChannelWithId> handedOut = FindTimelineChannel("interruptLog.3");
  Name(3, 0, "A again");
  // The stale handle names nothing any more, but its channel lives until disposed of.
  EXPECT_EQ(RegisteredTimelineChannel(handle), nullptr);
  EXPECT_FALSE(handedOut.expired());
  const uint32_t successor = HandOutTimelineChannel("interruptLog.3");
  EXPECT_NE(successor, handle);
  EXPECT_TRUE(DisposeTimelineHandle(handle));
  EXPECT_TRUE(handedOut.expired());
  EXPECT_FALSE(DisposeTimelineHandle(handle));
  EXPECT_TRUE(DisposeTimelineHandle(0));

  // Without a handle, replacing a channel frees it.
  std::weak_ptr<DbuTimelineChannelWithId> unhanded;
  Name(4, 0, "B");
  unhanded = FindTimelineChannel("interruptLog.4");
  Name(4, 0, "B again");
  EXPECT_TRUE(unhanded.expired());
}

// The marks are the log's flagged records, the same for every channel of it.
TEST_F(TimelineChannels, RecordWindowsTakeTheNearestRecordOnEachSideAndMarksAreTheLogs) {
  Name(5, 0, "A");
  Name(6, 0, "B");
  Keeper().SetGraphEnabled(true);
  Merge({InterruptRecord(100, 5, kInterruptEnter), InterruptRecord(120, 6, kInterruptEnter),
         InterruptRecord(130, 6, kInterruptLeave), InterruptRecord(150, 5, kInterruptLeave),
         InterruptRecord(300, 5, kInterruptTriggered), OverflowRecord(320), InterruptRecord(400, 5, kInterruptEnter),
         OverflowRecord(420), InterruptRecord(450, 5, kInterruptLeave)});
  auto channel = FindTimelineChannel("interruptLog.5");
  ASSERT_NE(channel, nullptr);
  auto records = [&](uint64_t from, uint64_t to) {
    std::string text = "|";
    channel->GetRecords(text, from, to);
    return text;
  };
  const char* enter100 = "{100,0,5,27,1}";
  const char* leave150 = "{150,0,5,28,1}";
  const char* enter400 = "{400,0,5,27,1}";
  const char* leave450 = "{450,0,5,28,1}";
  EXPECT_EQ(records(0, 1000), std::string("|") + enter100 + leave150 + enter400 + leave450);
  EXPECT_EQ(records(500, 600), std::string("|") + leave450);
  EXPECT_EQ(records(0, 50), std::string("|") + enter100);
  EXPECT_EQ(records(200, 300), std::string("|") + leave150 + enter400);
  EXPECT_EQ(records(150, 150), std::string("|") + enter100 + leave150 + enter400);
  EXPECT_EQ(records(300, 200), "|");
  Name(7, 0, "never ran");
  std::string none;
  FindTimelineChannel("interruptLog.7")->GetRecords(none, 0, 1000);
  EXPECT_EQ(none, "");

  for (const char* name : {"interruptLog.5", "interruptLog.6", "interruptLog.7"}) {
    std::string marks;
    FindTimelineChannel(name)->GetMarks(marks, 0, 1000);
    EXPECT_EQ(marks, "320,420,") << name;
    FindTimelineChannel(name)->GetMarks(marks, 1000, 0);
    EXPECT_EQ(marks, "320,420,") << name;
  }
}

TEST_F(TimelineChannels, SwitchingOneChannelSwitchesTheLogAndTellsItOnce) {
  Name(3, 0, "A");
  Name(5, 0, "B");
  Sent();
  EXPECT_FALSE(FindTimelineChannel("interruptLog.5")->IsEnabled());
  FindTimelineChannel("interruptLog.3")->SetEnabled(true);
  EXPECT_TRUE(FindTimelineChannel("interruptLog.5")->IsEnabled());
  EXPECT_TRUE(Keeper().IsGraphEnabled());
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineEnablementChangedNotification", "Enablement changed",
                                                   "values { bool_value: true } values { string_value: "
                                                   "\"interruptLog.*\" }"}));
  FindTimelineChannel("interruptLog.5")->SetEnabled(false);
  EXPECT_FALSE(FindTimelineChannel("interruptLog.3")->IsEnabled());
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(TimelineChannels, NewRecordsArePublishedOnceTheQueueRunsEmpty) {
  Name(5, 0, "A");
  Sent();
  // Without the timeline nothing is published.
  Keeper().SetLogEnabled(true);
  Merge({InterruptRecord(100, 5, kInterruptEnter)});
  EXPECT_THAT(Sent(), ElementsAre());
  Keeper().SetGraphEnabled(true);
  Merge({InterruptRecord(200, 5, kInterruptLeave), InterruptRecord(250, 5, kInterruptEnter)});
  Merge({InterruptRecord(300, 5, kInterruptLeave)});
  const char* form = "values { string_value: \"interruptLog.*\" } values { int64_value: %d } values { int64_value: %d } "
                     "values { bool_value: false }";
  auto formOf = [&](int first, int last) {
    char text[256];
    std::snprintf(text, sizeof text, form, last, first);
    return std::string(text);
  };
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineDataAvailableNotification", "", formOf(200, 250)},
                                  SentNotification{"DbuTimelineDataAvailableNotification", "", formOf(300, 300)}));
}

}  // namespace
