// A timeline channel: one entry of one log (an interrupt, a probe, an event channel, a
// logged item) as the front end of the Eclipse mode reads it, by its name "<prefix>.<id>"
// and its descriptor. A channel answers for its whole log when switched: the timeline
// of a log is on or off for all of its entries.
#pragma once

#include "driver/protocol/frontend/DfTimeline.h"

#include <cstdint>
#include <string>

class DbuTimelineChannel {
public:
  DbuTimelineChannel(std::string name, std::wstring descriptor);
  virtual ~DbuTimelineChannel() = default;
  DbuTimelineChannel(const DbuTimelineChannel&) = delete;
  DbuTimelineChannel& operator=(const DbuTimelineChannel&) = delete;

  virtual void SetEnabled(bool on) = 0;
  virtual bool IsEnabled() = 0;
  // Both append to the text, never clear it; a window whose from is later than its to
  // appends nothing.
  virtual void GetRecords(std::string& text, uint64_t from, uint64_t to) = 0;
  virtual void GetMarks(std::string& text, uint64_t from, uint64_t to) = 0;

  DbuTimelineChannelInfo GetInfo() const { return info_; }

private:
  DbuTimelineChannelInfo info_;
};

// "<prefix>.<id>" with the id in decimal.
std::string MakeTimelineChannelName(const std::string& prefix, int32_t id);

class DbuTimelineChannelWithId : public DbuTimelineChannel {
public:
  DbuTimelineChannelWithId(const std::string& prefix, std::wstring descriptor, int32_t id);
  int32_t GetId() const { return id_; }

private:
  int32_t id_;
};
