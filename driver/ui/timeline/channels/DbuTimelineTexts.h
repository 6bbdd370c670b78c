// The texts of the timeline channels: each log's record layout and wildcard name, the
// record and mark texts, and the descriptor a channel is announced with. The front end
// parses records by the layout, so a record text lists its fields in layout order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The logs whose entries are channels.
enum class DbuTimelineLog { Interrupt, Power, Event, Data };

// The channel name prefix, e.g. "interruptLog".
const char* GetTimelineLogPrefix(DbuTimelineLog log);
// The record declaration, e.g. "(uint64_t timeStamp;uint32_t address;...)".
const char* GetTimelineLogFormat(DbuTimelineLog log);
// "<prefix>.*": every channel of the log.
std::string GetTimelineLogWildcard(DbuTimelineLog log);

// One record: "{f1,f2,...}" in unsigned decimal.
void AppendTimelineRecord(std::string& text, std::initializer_list<uint64_t> fields);
// One "time," per mark.
void AppendTimelineMarks(std::string& text, const std::vector<uint64_t>& times);

// "{key,value}" pairs run together, from "{descriptorVersion,1}" to the log's layout
// under "logEntryFormat"; texts go in as they stand, with no quoting.
class DbuChannelDescriptor {
public:
  DbuChannelDescriptor();
  DbuChannelDescriptor& Text(const char* key, const std::wstring& value);
  DbuChannelDescriptor& Unsigned(const char* key, uint64_t value);
  DbuChannelDescriptor& Signed(const char* key, int64_t value);
  DbuChannelDescriptor& Flag(const char* key, bool value);
  // The finished descriptor of a channel of the log.
  std::wstring Finish(DbuTimelineLog log);

private:
  std::wstring text_;
};
