// A timeline channel over one entry of a log keeper: the log's timeline is switched as a
// whole, the records are the entry's in a window and the marks are the log's flagged
// records. Keeper is the keeper's class, Slot gives its process-wide place (empty while
// there is none: then the channel is off and yields nothing); the channel leases the
// keeper for each call, as the calls come from the front end's thread. The records are
// written by an AppendTimelineRecord(text, record) of their own.
#pragma once

#include "driver/ui/logs/DbuKeeperSlot.h"
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"
#include "driver/ui/timeline/channels/DbuTimelineTexts.h"

#include <utility>
#include <vector>

template <class Keeper, DbuKeeperSlot<Keeper>& (*Slot)(), DbuTimelineLog Log>
class DbuLogChannel final : public DbuTimelineChannelWithId {
public:
  DbuLogChannel(std::wstring descriptor, int32_t id)
      : DbuTimelineChannelWithId(GetTimelineLogPrefix(Log), std::move(descriptor), id) {}

  void SetEnabled(bool on) override {
    const auto keeper = Slot().Take();
    if (!keeper)
      return;
    keeper->SetGraphEnabled(on);
    SendTimelineEnablementChanged(GetTimelineLogWildcard(Log), keeper->IsGraphEnabled());
  }

  bool IsEnabled() override {
    const auto keeper = Slot().Take();
    return keeper && keeper->IsGraphEnabled();
  }

  void GetRecords(std::string& text, uint64_t from, uint64_t to) override {
    const auto keeper = Slot().Take();
    if (!keeper || GetId() < 0)
      return;
    std::vector<typename Keeper::Record> records;
    keeper->CollectEntryRecords(static_cast<uint32_t>(GetId()), from, to, records);
    for (const auto& record : records)
      AppendTimelineRecord(text, record);
  }

  void GetMarks(std::string& text, uint64_t from, uint64_t to) override {
    const auto keeper = Slot().Take();
    if (!keeper || from > to)
      return;
    std::vector<uint64_t> times;
    keeper->CollectFlaggedTimes(from, to, times);
    AppendTimelineMarks(text, times);
  }
};
