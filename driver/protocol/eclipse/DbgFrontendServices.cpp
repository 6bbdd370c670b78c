// Service lookup through the kernel's service list, which the driver hands over.
#include "driver/protocol/eclipse/DbgFrontendServices.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

const DfEclipseHost* openedBy = nullptr;

template <class Service>
bool FindService(Service*& out, const char* id) {
  std::vector<DkService*> services;
  EclipseHost().kernelServices(services);
  for (DkService* service : services) {
    const char* typeId = service ? service->GetServiceTypeId() : nullptr;
    if (!typeId || std::strcmp(typeId, id) != 0) continue;
    out = dynamic_cast<Service*>(service);
    return true;
  }
  return false;
}

struct GroupState {
  // Recursive: the kernel may ask the driver's providers while a group looks.
  std::recursive_mutex mutex;
  bool looked = false;
  FrontendServicePair pair;
};

constexpr std::size_t kGroupCount = static_cast<std::size_t>(FrontendGroup::ListViews) + 1;

// Built at load, one lock per group.
std::array<GroupState, kGroupCount> groups;

}  // namespace

void UseEclipseHost(const DfEclipseHost& host) { openedBy = &host; }

const DfEclipseHost& EclipseHost() {
  if (!openedBy) {
    std::fputs("the Eclipse front-end module was used before a driver opened it\n", stderr);
    std::abort();
  }
  return *openedBy;
}

bool FindFrontendService(QssFrontendService*& out, const char* id) { return FindService(out, id); }
bool FindDialogService(QssDialogService*& out, const char* id) { return FindService(out, id); }

const FrontendServicePair& EnsureFrontendServices(FrontendGroup group) {
  GroupState& state = groups[static_cast<std::size_t>(group)];
  std::lock_guard lock(state.mutex);
  if (!state.looked) {
    state.looked = true;
    FindFrontendService(state.pair.frontend, kFrontendServiceId);
    FindDialogService(state.pair.dialogs, kDialogServiceId);
  }
  return state.pair;
}

void ForgetFrontendServices() {
  for (GroupState& state : groups) {
    std::lock_guard lock(state.mutex);
    state.looked = false;
    state.pair = {};
  }
}
