// Channel names and the channel base.
#include "driver/ui/timeline/channels/DbuTimelineChannel.h"

#include <utility>

DbuTimelineChannel::DbuTimelineChannel(std::string name, std::wstring descriptor)
    : info_{std::move(name), std::move(descriptor)} {}

std::string MakeTimelineChannelName(const std::string& prefix, int32_t id) { return prefix + "." + std::to_string(id); }

DbuTimelineChannelWithId::DbuTimelineChannelWithId(const std::string& prefix, std::wstring descriptor, int32_t id)
    : DbuTimelineChannel(MakeTimelineChannelName(prefix, id), std::move(descriptor)), id_(id) {}
