// The channel registry, its handle table and the notifications of channel changes.
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"

#include "driver/ui/timeline/channels/DbuTimelineServiceLink.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

using Channel = std::shared_ptr<DbuTimelineChannelWithId>;

struct Registry {
  std::mutex mutex;
  std::map<std::string, Channel> byName;
  std::map<uint32_t, Channel> byHandle;
  std::map<const DbuTimelineChannelWithId*, uint32_t> handleOf;
  uint32_t lastHandle = 0;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // channels may be asked for until the process ends
  return *registry;
}

bool IsRegistered(Registry& registry, const Channel& channel) {
  auto found = registry.byName.find(channel->GetInfo().name);
  return found != registry.byName.end() && found->second == channel;
}

}  // namespace

void AnnounceTimelineChannel(Channel channel) {
  if (!channel)
    return;
  DbuTimelineChannelAvailableNotification notification;
  // The old channel goes when no handle keeps it, after the lock is released.
  Channel replaced;
  {
    DbuTimelineChannelInfo info = channel->GetInfo();
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    replaced = std::exchange(registry.byName[info.name], std::move(channel));
    notification = {std::move(info.name), std::move(info.descriptor)};
  }
  if (DfTimelineService* service = TimelineService()) {
    std::string text = "Data source available";
    service->SendChannelAvailable(notification, text, false);
  }
}

void CreateTimelineChannel(Channel channel) {
  if (!channel)
    return;
  RemoveTimelineChannel(channel->GetInfo().name);
  AnnounceTimelineChannel(std::move(channel));
}

void RemoveTimelineChannel(const std::string& name) {
  Channel removed;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byName.find(name);
    if (found == registry.byName.end())
      return;
    removed = std::move(found->second);
    registry.byName.erase(found);
  }
  if (DfTimelineService* service = TimelineService()) {
    std::string sent = name;
    std::string text = "Data source removed";
    service->SendChannelRemoved(sent, text, false);
  }
}

void RemoveTimelineChannelById(const std::string& prefix, int32_t id) {
  RemoveTimelineChannel(MakeTimelineChannelName(prefix, id));
}

Channel FindTimelineChannel(const std::string& name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byName.find(name);
  return found == registry.byName.end() ? nullptr : found->second;
}

void ListTimelineChannels(std::vector<DbuTimelineChannelInfo>& list) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const auto& [name, channel] : registry.byName)
    list.push_back({name, channel->GetInfo().descriptor});
}

void SendTimelineEnablementChanged(const std::string& name, bool enabled) {
  if (DfTimelineService* service = TimelineService()) {
    DbuTimelineEnablementChangedNotification notification{name, enabled};
    std::string text = "Enablement changed";
    service->SendEnablementChanged(notification, text, false);
  }
}

uint32_t HandOutTimelineChannel(const std::string& name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byName.find(name);
  if (found == registry.byName.end())
    return 0;
  const Channel& channel = found->second;
  auto known = registry.handleOf.find(channel.get());
  if (known != registry.handleOf.end())
    return known->second;
  // Handles are not reused while in the table; 0 is never one.
  do {
    ++registry.lastHandle;
  } while (registry.lastHandle == 0 || registry.byHandle.count(registry.lastHandle));
  registry.byHandle[registry.lastHandle] = channel;
  registry.handleOf[channel.get()] = registry.lastHandle;
  return registry.lastHandle;
}

Channel RegisteredTimelineChannel(uint32_t handle) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byHandle.find(handle);
  if (found == registry.byHandle.end() || !IsRegistered(registry, found->second))
    return nullptr;
  return found->second;
}

bool DisposeTimelineHandle(uint32_t handle) {
  if (handle == 0)
    return true;
  Channel disposed;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byHandle.find(handle);
  // A registered channel stays: the registry would name a freed object.
  if (found == registry.byHandle.end() || IsRegistered(registry, found->second))
    return false;
  disposed = std::move(found->second);
  registry.handleOf.erase(disposed.get());
  registry.byHandle.erase(found);
  return true;
}

void ClearTimelineChannels() {
  Registry& registry = TheRegistry();
  std::map<std::string, Channel> byName;
  std::map<uint32_t, Channel> byHandle;
  {
    std::lock_guard lock(registry.mutex);
    byName.swap(registry.byName);
    byHandle.swap(registry.byHandle);
    registry.handleOf.clear();
    registry.lastHandle = 0;
  }
}
