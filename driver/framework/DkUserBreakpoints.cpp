// User breakpoints and categories at the kernel boundary: attachment and
// registration, the kernel's lists of both, request 9 and the debug-log posters.
#include "driver/framework/DkUserBreakpoints.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkKernelWrappers.h"

namespace {

constexpr int32_t kRequestBreakpointsChanged = 9;

// The kernel's array of object pointers, copied, then handed back through Free.
template <typename T, typename Get, typename Free>
std::vector<T*> CopyKernelList(Get get, Free free) {
  void** array = nullptr;
  int32_t count = get(&array);
  std::vector<T*> objects;
  if (count <= 0 || !array) return objects;
  objects.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) objects.push_back(static_cast<T*>(array[i]));
  free(array);
  return objects;
}

}  // namespace

DkUserBreakpointBase::~DkUserBreakpointBase() {
  if (handle_ != 0) KernelCall<DK_KERNEL_RemoveUserBreakpoint>(handle_);
}

bool DkUserBreakpointBase::Save(IfPerOStream&) { return false; }
bool DkUserBreakpointBase::SetActive(bool) { return true; }

int32_t DkUserBreakpointBase::Attach(DkUserBreakCategoryProvider& category) {
  handle_ = KernelCall<DK_KERNEL_AttachUserBreakpoint>(category.GetHandle(), static_cast<void*>(this));
  return handle_;
}

int16_t DkUserBreakpointBase::Remove() {
  int16_t result = KernelCall<DK_KERNEL_RemoveUserBreakpoint>(handle_);
  handle_ = 0;
  return result;
}

DkUserBreakCategoryProvider* DkUserBreakpointBase::GetCategory() {
  return static_cast<DkUserBreakCategoryProvider*>(KernelCall<DK_KERNEL_GetUserBreakpointCategory>(handle_));
}

int DkUserBreakpointBase::GetId() const { return KernelCall<DK_KERNEL_GetBreakpointId>(handle_); }

int32_t DkUleUserBreakpointBase::Attach(DkUserBreakCategoryProvider& category) {
  // The kernel holds the plain face: every entry casts back to it.
  handle_ = KernelCall<DK_KERNEL_AttachUleUserBreakpoint>(category.GetHandle(),
                                                          static_cast<void*>(static_cast<DkUserBreakpointBase*>(this)));
  return handle_;
}

DkUserBreakCategoryProvider::DkUserBreakCategoryProvider()
    : handle_(KernelCall<DK_KERNEL_RegisterBreakCategory>(GetPluginId(), static_cast<void*>(this))) {}

DkUserBreakCategoryProvider::~DkUserBreakCategoryProvider() { KernelCall<DK_KERNEL_UnregisterBreakCategory>(handle_); }

DkUleUserBreakpointBase* DkUserBreakCategoryProvider::CreateBreakpoint(const DkUle&, int32_t) { return nullptr; }
bool DkUserBreakCategoryProvider::EditBreakpoint(DkUserBreakpointBase*) { return false; }
DkUserBreakpointBase* DkUserBreakCategoryProvider::ReadBreakpoint(IfPerIStream&) { return nullptr; }

void KernelOption9() { KernelRequest(kRequestBreakpointsChanged); }

std::vector<DkUserBreakCategoryProvider*> ListBreakCategories() {
  return CopyKernelList<DkUserBreakCategoryProvider>(
      [](void*** array) { return KernelCall<DK_KERNEL_GetBreakCategories>(array); },
      [](void** array) { KernelCall<DK_KERNEL_FreeBreakCategories>(array); });
}

std::vector<DkUserBreakpointBase*> ListCategoryBreakpoints(DkUserBreakCategoryProvider* category) {
  return CopyKernelList<DkUserBreakpointBase>(
      [category](void*** array) { return KernelCall<DK_KERNEL_GetUserBreakpoints>(array, static_cast<void*>(category)); },
      [](void** array) { KernelCall<DK_KERNEL_FreeUserBreakpoints>(array); });
}

std::vector<DkUserBreakpointBase*> ListAllBreakpoints() { return ListCategoryBreakpoints(nullptr); }

std::vector<DkUleUserBreakpointBase*> ListUleBreakpoints() {
  std::vector<DkUleUserBreakpointBase*> located;
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    if (DkUleUserBreakpointBase* face = breakpoint->GetUleFace()) located.push_back(face);
  return located;
}

void KernelLog(const std::string& text) { PostToDebugLog(0, text); }
void KernelMessage(const std::string& text) { PostToDebugLog(1, text); }
void KernelWarning(const std::string& text) { PostToDebugLog(2, text); }
void KernelError(const std::string& text) { PostToDebugLog(3, text); }
void KernelPost(int32_t type, const std::string& text) { PostToDebugLog(type, text); }
