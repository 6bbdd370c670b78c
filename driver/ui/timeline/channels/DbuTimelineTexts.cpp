// Layouts, record and mark texts and descriptors of the timeline channels.
#include "driver/ui/timeline/channels/DbuTimelineTexts.h"

#include "platform/orvikcore/IfText.h"

namespace {

struct LogTexts {
  const char* prefix;
  const char* format;
};

constexpr LogTexts kLogs[] = {
    {"interruptLog", "(uint64_t timeStamp;uint32_t address;uint16_t id;uint8_t flag;uint8_t level;)"},
    {"powerLog", "(uint64_t timeStamp;uint32_t pc;uint32_t value;uint8_t flag;uint8_t id;)"},
    {"eventLog", "(uint64_t timeStamp;uint32_t value;uint32_t pc;uint8_t flag;uint8_t id;)"},
    {"dataLog", "(uint64_t timeStamp;uint32_t pc;uint32_t value;uint16_t addrOffset;uint8_t id;uint8_t flag;)"},
};

const LogTexts& TextsOf(DbuTimelineLog log) { return kLogs[static_cast<int>(log)]; }

}  // namespace

const char* GetTimelineLogPrefix(DbuTimelineLog log) { return TextsOf(log).prefix; }

const char* GetTimelineLogFormat(DbuTimelineLog log) { return TextsOf(log).format; }

std::string GetTimelineLogWildcard(DbuTimelineLog log) { return std::string(TextsOf(log).prefix) + ".*"; }

void AppendTimelineRecord(std::string& text, std::initializer_list<uint64_t> fields) {
  text += '{';
  const char* separator = "";
  for (uint64_t field : fields) {
    text += separator;
    text += std::to_string(field);
    separator = ",";
  }
  text += '}';
}

void AppendTimelineMarks(std::string& text, const std::vector<uint64_t>& times) {
  for (uint64_t time : times) {
    text += std::to_string(time);
    text += ',';
  }
}

DbuChannelDescriptor::DbuChannelDescriptor() { Unsigned("descriptorVersion", 1); }

DbuChannelDescriptor& DbuChannelDescriptor::Text(const char* key, const std::wstring& value) {
  text_ += L'{';
  text_ += IfM2U(key);
  text_ += L',';
  text_ += value;
  text_ += L'}';
  return *this;
}

DbuChannelDescriptor& DbuChannelDescriptor::Unsigned(const char* key, uint64_t value) {
  return Text(key, IfM2U(std::to_string(value)));
}

DbuChannelDescriptor& DbuChannelDescriptor::Signed(const char* key, int64_t value) {
  return Text(key, IfM2U(std::to_string(value)));
}

DbuChannelDescriptor& DbuChannelDescriptor::Flag(const char* key, bool value) { return Unsigned(key, value ? 1 : 0); }

std::wstring DbuChannelDescriptor::Finish(DbuTimelineLog log) {
  Text("logEntryFormat", IfM2U(GetTimelineLogFormat(log)));
  return text_;
}
