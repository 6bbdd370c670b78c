// What the kernel does for tasks, library support, context queries and services.
// While a driver provides tasks the kernel asks it through the plug-in
// callbacks; otherwise it answers its own task list.
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }

}  // namespace

int16_t KernelBodies::RegisterTaskProvider(int32_t pluginId, void* provider) {
  if (!K().PluginCallbacks(pluginId) || !provider) return -1;
  K().taskProvider_ = {pluginId, provider};
  return 0;
}

int16_t KernelBodies::UnregisterTaskProvider() {
  if (!K().taskProvider_.object) {
    K().Misuse("no task provider is registered");
    return -1;
  }
  K().taskProvider_ = {0, nullptr};
  return 0;
}

int16_t KernelBodies::GetTaskList(int32_t* count, const int32_t** ids) {
  if (!count || !ids) return -1;
  std::vector<int32_t> list;
  if (const DkPluginCallbacks* provider = K().PluginCallbacks(K().taskProvider_.pluginId);
      provider && K().taskProvider_.object) {
    int32_t n = 0;
    int32_t* given = nullptr;
    {
      KernelCallout out;
      if (int16_t result = provider->GetTasks(&n, &given)) return result;
      if (given) {
        list.assign(given, given + std::max(n, 0));
        provider->FreeTasks(given);
      }
    }
  } else {
    for (const KernelTask& task : K().tasks_) list.push_back(task.id);
  }
  *count = static_cast<int32_t>(list.size());
  *ids = list.empty() ? nullptr : K().handles_.LendBlock(HandleKind::TaskList, std::move(list));
  return 0;
}

void KernelBodies::FreeTaskList(const int32_t* ids) {
  if (!K().handles_.ReturnBlock(HandleKind::TaskList, ids)) K().Misuse("FreeTaskList of a list the kernel did not lend");
}

const char* KernelBodies::GetTaskName(int32_t task) {
  if (const DkPluginCallbacks* provider = K().PluginCallbacks(K().taskProvider_.pluginId);
      provider && K().taskProvider_.object) {
    char name[DK_TEXT_BUFFER_SIZE] = {};
    {
      KernelCallout out;
      provider->GetTaskName(task, name);
    }
    name[DK_TEXT_BUFFER_SIZE - 1] = '\0';
    return K().handles_.LendText(name);
  }
  for (const KernelTask& known : K().tasks_)
    if (known.id == task) return K().handles_.LendText(known.name);
  return nullptr;
}

// A provider tells the current task through its third query.
int32_t KernelBodies::GetCurrentTask() {
  if (const DkPluginCallbacks* provider = K().PluginCallbacks(K().taskProvider_.pluginId);
      provider && K().taskProvider_.object) {
    KernelCallout out;
    return provider->TaskQuery3();
  }
  return K().currentTask_;
}

int32_t KernelBodies::IsTaskActive(int32_t task) {
  if (const DkPluginCallbacks* provider = K().PluginCallbacks(K().taskProvider_.pluginId);
      provider && K().taskProvider_.object) {
    KernelCallout out;
    return provider->TaskFlag(task) ? 1 : 0;
  }
  for (const KernelTask& known : K().tasks_)
    if (known.id == task) return known.active ? 1 : 0;
  return 0;
}

void KernelBodies::FreeLocationArray(const DkKernelLocation* array) {
  if (!K().handles_.ReturnBlock(HandleKind::LocationArray, array))
    K().Misuse("FreeLocationArray of an array the kernel did not lend");
}

// A context query asks about a context (kinds 3 to 8): its state is 2 while the
// target runs and 1 otherwise; its places are the context's execution place.
int32_t KernelBodies::CreateContextQuery(int32_t kind, int32_t context, uint8_t) {
  if (kind < 3 || kind > 8 || !K().IsContext(context)) return 0;
  int32_t query = K().handles_.Lend(HandleKind::ContextQuery);
  K().contextQueries_[query] = {kind, context};
  return query;
}

void KernelBodies::ReleaseContextQuery(int32_t query) {
  if (!K().handles_.Return(HandleKind::ContextQuery, query)) return K().Misuse("ReleaseContextQuery of a query the kernel did not lend");
  K().contextQueries_.erase(query);
}

int32_t KernelBodies::ContextQueryState(int32_t query) {
  if (!K().contextQueries_.count(query)) return 0;
  return K().running_ ? 2 : 1;
}

int32_t KernelBodies::ContextQueryLocations(int32_t query, const DkKernelLocation** array) {
  if (!array) return 0;
  *array = nullptr;
  auto it = K().contextQueries_.find(query);
  ContextState* context = it == K().contextQueries_.end() ? nullptr : K().Context(it->second.second);
  if (!context) return 0;
  *array = K().handles_.LendBlock(HandleKind::LocationArray, std::vector<DkKernelLocation>{context->execution});
  return 1;
}

int32_t KernelBodies::ContextQueryNumberAt(int32_t query, int32_t index) {
  auto it = K().contextQueries_.find(query);
  ContextState* context = it == K().contextQueries_.end() ? nullptr : K().Context(it->second.second);
  if (!context || index != 0) return -1;
  return static_cast<int32_t>(context->execution.address);
}

int32_t KernelBodies::ContextQueryNumber(int32_t query) { return K().contextQueries_.count(query) ? 1 : 0; }

int32_t KernelBodies::GetServices(intptr_t* services, int32_t capacity) {
  const auto& known = K().services_;
  int32_t n = std::min(static_cast<int32_t>(known.size()), std::max(capacity, 0));
  if (services) std::copy(known.begin(), known.begin() + n, services);
  return services ? n : 0;
}

int16_t KernelBodies::RegisterLibSupport(int32_t pluginId) {
  if (!K().PluginCallbacks(pluginId)) return -1;
  K().libSupportPlugin_ = pluginId;
  return 0;
}

int16_t KernelBodies::UnregisterLibSupport() {
  if (!K().libSupportPlugin_) {
    K().Misuse("no library support is registered");
    return -1;
  }
  K().libSupportPlugin_ = 0;
  return 0;
}

int32_t KernelBodies::LibSupportStatus(uint8_t kind) { return kind <= 3 ? K().libSupportStatus_ : -1; }

int32_t KernelBodies::SetLibSupportOption(int32_t option, uint8_t flag) {
  if (option < 0 || option > 2) return -1;
  K().libSupportOptions_[static_cast<std::size_t>(option)] = flag != 0;
  return 0;
}

int32_t KernelBodies::GetLibSupportOption(int32_t option) {
  if (option < 0 || option > 3) return 0;
  return K().libSupportOptions_[static_cast<std::size_t>(option)] ? 1 : 0;
}

}  // namespace platform::kernel
