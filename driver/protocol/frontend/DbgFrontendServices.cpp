// Service lookup through the kernel's service list.
#include "driver/protocol/frontend/DbgFrontendServices.h"

#include "driver/framework/DkTasks.h"
#include "driver/framework/util/GeLocks.h"

#include <array>
#include <cstring>

namespace {

template <class Service>
bool FindService(Service*& out, const char* id) {
  std::vector<DkService*> services;
  GetKernelServices(services);
  for (DkService* service : services) {
    const char* typeId = service ? service->GetServiceTypeId() : nullptr;
    if (!typeId || std::strcmp(typeId, id) != 0) continue;
    out = dynamic_cast<Service*>(service);
    return true;
  }
  return false;
}

struct GroupState {
  GeRecursiveMutex mutex;
  bool looked = false;
  FrontendServicePair pair;
};

constexpr std::size_t kGroupCount = static_cast<std::size_t>(FrontendGroup::ListViews) + 1;

// Built at load, one lock per group.
std::array<GroupState, kGroupCount> groups;

}  // namespace

bool FindFrontendService(QssFrontendService*& out, const char* id) { return FindService(out, id); }
bool FindDialogService(QssDialogService*& out, const char* id) { return FindService(out, id); }

const FrontendServicePair& EnsureFrontendServices(FrontendGroup group) {
  GroupState& state = groups[static_cast<std::size_t>(group)];
  GeRecursiveMutexLock lock(state.mutex);
  if (!state.looked) {
    state.looked = true;
    FindFrontendService(state.pair.frontend, kFrontendServiceId);
    FindDialogService(state.pair.dialogs, kDialogServiceId);
  }
  return state.pair;
}

void ForgetFrontendServices() {
  for (GroupState& state : groups) {
    GeRecursiveMutexLock lock(state.mutex);
    state.looked = false;
    state.pair = {};
  }
}
