// Task provider, library support, service providers and context queries over the
// kernel's entries and the plug-in callbacks.
#include "driver/framework/DkTasks.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkKernelText.h"
#include "driver/framework/DkKernelWrappers.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/DkPluginTable.h"

#include <algorithm>

namespace {

constexpr int32_t kRequestServiceAnnounced = 29;
constexpr int32_t kServiceCapacity = 512;

DkTaskProvider* taskProvider = nullptr;
DkLibSupport* libSupport = nullptr;

// Never destroyed: providers held by registries that are themselves static leave
// this list from their destructors at unload, whatever the order of destruction.
std::vector<DkServiceProvider*>& Providers() {
  static auto* providers = new std::vector<DkServiceProvider*>;
  return *providers;
}

int32_t LibKind(int32_t kind, int32_t highest) { return kind >= 1 && kind <= highest ? kind : 0; }

}  // namespace

DkTaskProvider::DkTaskProvider() {
  KernelCall<DK_KERNEL_RegisterTaskProvider>(GetPluginId(), static_cast<void*>(this));
  taskProvider = this;
}

DkTaskProvider::~DkTaskProvider() {
  KernelCall<DK_KERNEL_UnregisterTaskProvider>();
  taskProvider = nullptr;
}

DkLibSupport::DkLibSupport() {
  libSupport = this;
  KernelCall<DK_KERNEL_RegisterLibSupport>(GetPluginId());
}

DkLibSupport::~DkLibSupport() {
  libSupport = nullptr;
  KernelCall<DK_KERNEL_UnregisterLibSupport>();
}

DkServiceProvider::DkServiceProvider() { Providers().push_back(this); }
DkServiceProvider::~DkServiceProvider() { DkObjectList::Remove(Providers(), this); }

void DkAnnounceServiceProvider() { KernelRequest(kRequestServiceAnnounced); }

void GetKernelServices(std::vector<DkService*>& out) {
  std::vector<intptr_t> services(kServiceCapacity, 0);
  int32_t n = std::clamp(KernelCall<DK_KERNEL_GetServices>(services.data(), kServiceCapacity), 0, kServiceCapacity);
  for (int32_t i = 0; i < n; ++i) out.push_back(reinterpret_cast<DkService*>(services[static_cast<std::size_t>(i)]));
}

int16_t DkGetTaskList(std::vector<int32_t>& ids) {
  int32_t count = 0;
  const int32_t* array = nullptr;
  if (int16_t result = KernelCall<DK_KERNEL_GetTaskList>(&count, &array)) return result;
  ids.clear();
  if (array) {
    ids.assign(array, array + std::max(count, 0));
    KernelCall<DK_KERNEL_FreeTaskList>(array);
  }
  return 0;
}

std::string DkGetTaskName(int32_t task) { return TakeKernelText(KernelCall<DK_KERNEL_GetTaskName>(task)); }
int32_t DkGetCurrentTask() { return KernelCall<DK_KERNEL_GetCurrentTask>(); }
bool DkIsTaskActive(int32_t task) { return KernelCall<DK_KERNEL_IsTaskActive>(task) != 0; }

int32_t DkGetLibSupportStatus(int32_t kind) {
  int32_t answer = KernelCall<DK_KERNEL_LibSupportStatus>(static_cast<uint8_t>(LibKind(kind, 3)));
  if (answer == 0) return 0;
  return answer >= 3 && answer <= 8 ? answer - 1 : 1;
}

int32_t DkSetLibSupportOption0(bool flag) { return KernelCall<DK_KERNEL_SetLibSupportOption>(0, static_cast<uint8_t>(flag)); }
int32_t DkSetLibSupportOption1(bool flag) { return KernelCall<DK_KERNEL_SetLibSupportOption>(1, static_cast<uint8_t>(flag)); }
int32_t DkSetLibSupportOption2(bool flag) { return KernelCall<DK_KERNEL_SetLibSupportOption>(2, static_cast<uint8_t>(flag)); }
bool DkIsLibSupportOption0() { return KernelCall<DK_KERNEL_GetLibSupportOption>(0) != 0; }
bool DkIsLibSupportOption1() { return KernelCall<DK_KERNEL_GetLibSupportOption>(1) != 0; }
bool DkIsLibSupportOption2() { return KernelCall<DK_KERNEL_GetLibSupportOption>(2) != 0; }
bool DkIsLibSupportOption3() { return KernelCall<DK_KERNEL_GetLibSupportOption>(3) != 0; }

void DkReleaseContextQuery(int32_t handle) { KernelCall<DK_KERNEL_ReleaseContextQuery>(handle); }

DkContextQuery::DkContextQuery(int32_t kind, const KernelContext& context)
    : DkCountedHandle(KernelCall<DK_KERNEL_CreateContextQuery>(kind, context.GetHandle(), uint8_t{1})) {}

int32_t DkContextQuery::GetState() const {
  int32_t state = KernelCall<DK_KERNEL_ContextQueryState>(GetHandle());
  return state == 1 || state == 2 ? state : 0;
}

int32_t DkContextQuery::GetNumberAt(int32_t index) const { return KernelCall<DK_KERNEL_ContextQueryNumberAt>(GetHandle(), index); }
int32_t DkContextQuery::GetNumber() const { return KernelCall<DK_KERNEL_ContextQueryNumber>(GetHandle()); }

void DkContextQuery::GetLocations(std::vector<DkLocation>& out) const {
  const DkKernelLocation* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_ContextQueryLocations>(GetHandle(), &array);
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) out.emplace_back(array[i]);
  KernelCall<DK_KERNEL_FreeLocationArray>(array);
}

int16_t DispatchGetTasks(int32_t* count, int32_t** ids) {
  if (!taskProvider) return -1;
  std::vector<int32_t> tasks;
  int16_t result = taskProvider->GetTasks(tasks);
  if (result != 0) return result;
  *count = static_cast<int32_t>(tasks.size());
  *ids = new int32_t[tasks.size()];
  std::copy(tasks.begin(), tasks.end(), *ids);
  return 0;
}

void DispatchFreeTasks(int32_t* ids) { delete[] ids; }

int32_t DispatchGetTaskName(int32_t task, char* buffer) {
  if (!taskProvider) return 0;
  std::string name;
  taskProvider->GetTaskName(name, task);
  CopyToKernelBuffer(buffer, DK_TEXT_BUFFER_SIZE, name);
  return 1;
}

int32_t DispatchTaskQuery3() { return taskProvider ? taskProvider->TaskQuery3() : 0; }
int32_t DispatchTaskFlag(int32_t task) { return taskProvider && taskProvider->TaskFlag(task) ? 1 : 0; }
int64_t DispatchTaskQuery5(int32_t value) { return taskProvider ? taskProvider->TaskQuery5(value) : 0; }

void DispatchTaskRelease(void* object) {
  auto* released = static_cast<DkTaskProvider*>(object);
  if (taskProvider) {
    taskProvider->TaskRelease(released);
  } else {
    delete released;
  }
}

int32_t DispatchGetServiceProviders(intptr_t* services, int32_t count) {
  int32_t written = 0;
  for (DkServiceProvider* provider : Providers()) {
    if (written >= count) break;
    // A provider without a service offers nothing: the kernel's list holds no nulls.
    if (DkService* service = provider->GetService()) services[written++] = reinterpret_cast<intptr_t>(service);
  }
  return written;
}

int32_t DispatchLibSupportQuery(int32_t kind, int32_t flag) {
  return libSupport ? libSupport->Query(LibKind(kind, 2), flag != 0) : -1;
}

int32_t DispatchLibSupportQuery2(int32_t kind) { return libSupport && libSupport->Query2(LibKind(kind, 3)) ? 1 : 0; }
