// The data log's channels and their descriptors.
#include "driver/ui/logs/DbuDataLogChannel.h"

#include "platform/orvikcore/IfText.h"

#include <memory>

// Connects the data log to the timeline: a record goes out as six fields in a fixed order, and
// each entry has a channel known by its table index. That same index creates the channel, goes
// into its descriptor and finds it again for removal under the data log's prefix.
void AppendTimelineRecord(std::string& text, const DbuDataLog& record) {
  AppendTimelineRecord(text, {record.timeStamp, record.pc, record.value, record.addrOffset, record.id, record.flag});
}

void CreateDataLogChannel(int32_t id, const std::wstring& descriptor) {
  CreateTimelineChannel(std::make_shared<DbuTimelineDataLogChannel>(descriptor, id));
}

void RemoveDataLogChannel(int32_t id) { RemoveTimelineChannelById(GetTimelineLogPrefix(DbuTimelineLog::Data), id); }

// The id field carries the entry's table index, so the descriptor and the channel agree on the
// number. The range limits are written as signed because a signed variable's minimum is negative.
std::wstring DataLogDescriptor(uint32_t index, const DataLogInfo& info, const DataLogSymbol& symbol) {
  // The driver's signed fields go out as the unsigned words they are on the wire.
  return DbuChannelDescriptor()
      .Text("info.desc", IfM2U(info.desc))
      .Unsigned("info.baseAddress", info.baseAddress)
      .Unsigned("info.baseAddressMask", info.baseAddressMask)
      .Unsigned("info.pcSizeInBytes", static_cast<uint32_t>(info.pcSizeInBytes))
      .Unsigned("info.mode", static_cast<uint32_t>(info.mode))
      .Unsigned("info.zone", static_cast<uint32_t>(info.zone))
      .Unsigned("info.id", index)
      .Unsigned("symbol.data", static_cast<uint32_t>(symbol.data))
      .Text("symbol.desc", IfM2U(symbol.text))
      .Signed("symbol.factoryMax", symbol.factoryMax)
      .Signed("symbol.factoryMin", symbol.factoryMin)
      .Unsigned("symbol.noOfBytes", static_cast<uint32_t>(symbol.noOfBytes))
      .Flag("symbol.ok", symbol.ok)
      .Flag("symbol.signedVal", symbol.signedVal)
      .Finish(DbuTimelineLog::Data);
}
