// The process's timeline channels: a registry by name (byte-wise order) and the table of
// handles handed to the front end. Both share ownership of a channel, so a channel
// replaced under its name lives on while the front end holds a handle to it, and is
// freed when neither keeps it. The registry has a lock of its own, never held while a
// channel's keeper is called or a notification is sent.
#pragma once

#include "driver/ui/timeline/channels/DbuTimelineChannel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Registers the channel under its name, replacing whatever was there, and tells the
// front end "Data source available".
void AnnounceTimelineChannel(std::shared_ptr<DbuTimelineChannelWithId> channel);
// First removes a channel of the same name, so the front end sees it go before its
// successor comes.
void CreateTimelineChannel(std::shared_ptr<DbuTimelineChannelWithId> channel);
// Unregisters the name's channel and tells the front end "Data source removed"; an
// unknown name changes nothing.
void RemoveTimelineChannel(const std::string& name);
void RemoveTimelineChannelById(const std::string& prefix, int32_t id);
// Null when no channel has the name.
std::shared_ptr<DbuTimelineChannelWithId> FindTimelineChannel(const std::string& name);
// Appends one info per registered channel, in name order, after what the list holds.
void ListTimelineChannels(std::vector<DbuTimelineChannelInfo>& list);
// Tells the front end that the timeline of every channel under the wildcard changed.
void SendTimelineEnablementChanged(const std::string& name, bool enabled);

// The handle of a registered channel, the same one for as long as the front end keeps
// it; 0 when no channel has the name.
uint32_t HandOutTimelineChannel(const std::string& name);
// The channel of a handle while it is registered; null for a foreign or stale handle.
std::shared_ptr<DbuTimelineChannelWithId> RegisteredTimelineChannel(uint32_t handle);
// Frees a handed-out channel that is no longer registered. A registered channel, or a
// handle never handed out or already disposed of, is refused (false); 0 succeeds.
bool DisposeTimelineHandle(uint32_t handle);
// Forgets every channel and handle, as at unload; handles count from 1 again.
void ClearTimelineChannels();
