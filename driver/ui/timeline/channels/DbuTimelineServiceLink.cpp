// The timeline service's provider and the driver's answers to its requests.
#include "driver/ui/timeline/channels/DbuTimelineServiceLink.h"

#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/DkTasks.h"
#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"

#include <cstring>
#include <mutex>

namespace {

void Trace(const std::string& line) {
  if (DfEclipseFrontend* frontend = EclipseFrontend())
    frontend->Trace(line);
}

class Handlers final : public DfTimelineHandlers {
public:
  uint64_t CpuClock() override { return GetCpuClock(); }

  void ListChannels(std::vector<DbuTimelineChannelInfo>& list) override { ListTimelineChannels(list); }

  uint32_t FindChannel(const std::string& name) override { return HandOutTimelineChannel(name); }

  bool GetRecords(uint32_t handle, std::string& text, uint64_t from, uint64_t to) override {
    auto channel = RegisteredTimelineChannel(handle);
    if (channel)
      channel->GetRecords(text, from, to);
    return channel != nullptr;
  }

  bool GetMarks(uint32_t handle, std::string& text, uint64_t from, uint64_t to) override {
    auto channel = RegisteredTimelineChannel(handle);
    if (channel)
      channel->GetMarks(text, from, to);
    return channel != nullptr;
  }

  bool SetEnabled(uint32_t handle, bool on) override {
    auto channel = RegisteredTimelineChannel(handle);
    if (channel)
      channel->SetEnabled(on);
    return channel != nullptr;
  }

  bool IsEnabled(uint32_t handle, bool& out) override {
    auto channel = RegisteredTimelineChannel(handle);
    if (channel)
      out = channel->IsEnabled();
    return channel != nullptr;
  }

  bool GetInfo(uint32_t handle, DbuTimelineChannelInfo& out) override {
    auto channel = RegisteredTimelineChannel(handle);
    if (channel)
      out = channel->GetInfo();
    return channel != nullptr;
  }

  bool Dispose(uint32_t handle) override { return DisposeTimelineHandle(handle); }
};

class DbuTimelineServiceProvider final : public DkServiceProvider {
public:
  DbuTimelineServiceProvider() { Trace("Created service provider: DbuTimelineServiceProvider"); }

  DkService* GetService() override {
    std::lock_guard lock(mutex_);
    DfEclipseFrontend* frontend = EclipseFrontend();
    if (!service_ && frontend) {
      service_ = frontend->NewTimelineService(TimelineHandlers());
      frontend->Trace("Created service: DbuTimelineService");
    }
    return service_ ? service_->AsService() : nullptr;
  }

  DfTimelineService* Service() {
    std::lock_guard lock(mutex_);
    return service_;
  }

private:
  std::mutex mutex_;
  // Lives until the process ends: the kernel may hand it out at any time.
  DfTimelineService* service_ = nullptr;
};

DbuTimelineServiceProvider*& TheProvider() {
  static DbuTimelineServiceProvider* provider = nullptr;
  return provider;
}

std::mutex providerMutex;

}  // namespace

void EnsureTimelineServiceProvider() {
  {
    std::lock_guard lock(providerMutex);
    if (!TheProvider())
      TheProvider() = new DbuTimelineServiceProvider;
  }
  DkAnnounceServiceProvider();
}

bool FindTimelineService(DfTimelineService*& out, const char* id) {
  DbuTimelineServiceProvider* provider = nullptr;
  {
    std::lock_guard lock(providerMutex);
    provider = TheProvider();
  }
  std::vector<DkService*> services;
  GetKernelServices(services);
  for (DkService* service : services) {
    if (std::strcmp(service->GetServiceTypeId(), id) != 0)
      continue;
    // The kernel's list holds services of every kind: only the one this provider made
    // is known to be a timeline service.
    DfTimelineService* timeline = provider ? provider->Service() : nullptr;
    if (!timeline || timeline->AsService() != service)
      return false;
    out = timeline;
    return true;
  }
  return false;
}

DfTimelineService* TimelineService() {
  DfTimelineService* service = nullptr;
  return FindTimelineService(service, kTimelineServiceId) ? service : nullptr;
}

DfTimelineHandlers& TimelineHandlers() {
  static Handlers handlers;
  return handlers;
}
