// The interrupt log's channels and their descriptors.
#include "driver/ui/logs/DbuInterruptLogChannel.h"

#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"

#include <memory>

// Turns interrupt records and names into what the timeline takes: a record becomes a braced list
// of its five fields, and a name becomes a descriptor around which a channel is made. A channel is
// created and removed by the interrupt's number, so the same id must be used for both.
void AppendTimelineRecord(std::string& text, const DbuInterruptLog& record) {
  AppendTimelineRecord(text, {record.timeStamp, record.address, record.id, record.flag, record.level});
}

void CreateInterruptLogChannel(int32_t id, const std::wstring& descriptor) {
  CreateTimelineChannel(std::make_shared<DbuTimelineInterruptLogChannel>(descriptor, id));
}

void RemoveInterruptLogChannel(int32_t id) {
  RemoveTimelineChannelById(GetTimelineLogPrefix(DbuTimelineLog::Interrupt), id);
}

void PublishInterruptDescriptor(uint32_t n, const IdText& name) {
  // Tested before anything is built, so callers can publish in any mode without asking first.
  if (!IfUsingModeIsEclipse())
    return;
  const std::wstring descriptor = DbuChannelDescriptor()
                                      .Text("desc", IfM2U(name.text))
                                      .Unsigned("address", static_cast<uint32_t>(name.value))
                                      .Unsigned("id", n)
                                      .Finish(DbuTimelineLog::Interrupt);
  CreateInterruptLogChannel(static_cast<int32_t>(n), descriptor);
}
