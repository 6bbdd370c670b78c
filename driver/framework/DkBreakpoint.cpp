// Kernel breakpoints of the driver and their registry.
#include "driver/framework/DkBreakpoint.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkPluginTable.h"

#include <algorithm>

namespace {

constexpr int32_t kCodeFetch = 0;
constexpr int32_t kDataRead = 1;
constexpr int32_t kDataWrite = 2;

std::vector<DkBreakpoint*>& Registry() {
  static std::vector<DkBreakpoint*> registry;
  return registry;
}

bool CodeSupported(int32_t code) { return KernelCall<DK_KERNEL_IsBreakpointCodeSupported>(code) != 0; }

}  // namespace

DkBreakpoint::DkBreakpoint() { Registry().push_back(this); }

DkBreakpoint::DkBreakpoint(const DkLocation& location, int32_t kind) : location_(location), kind_(kind) {
  Registry().push_back(this);
}

DkBreakpoint::~DkBreakpoint() {
  if (set_) Clear();
  auto& registry = Registry();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

int DkBreakpoint::SetLocation(const DkLocation& location) {
  if (set_ || !location.IsValid()) return -1;
  location_ = location;
  return 0;
}

int DkBreakpoint::SetKind(int32_t kind) {
  if (set_) return -1;
  kind_ = kind;
  return 0;
}

std::string DkBreakpoint::GetName() const {
  if (named_) return name_;
  return FillPluginTable()->GetPluginInfo().description;
}

void DkBreakpoint::SetName(const std::string& name) {
  name_ = name;
  named_ = true;
}

int16_t DkBreakpoint::Set() {
  if (set_) return 0;
  if (kind_ < 1 || kind_ > 4) return -1;
  const std::string name = GetName();
  DkBreakpointRequest request{location_.GetZone().GetId(), 0, location_.GetAddress(), 0, name.c_str(), option_};
  auto place = [&](int32_t code, int32_t& handle) {
    request.code = code;
    return KernelCall<DK_KERNEL_SetBreakpoint>(&request, GetPluginId(), static_cast<void*>(this), &handle);
  };
  if (kind_ != 4) {
    static const int32_t kCodes[] = {kCodeFetch, kDataRead, kDataWrite};
    int16_t result = place(kCodes[kind_ - 1], handles_[0]);
    if (result == 0) set_ = true;
    return result;
  }
  int16_t result = place(kDataRead, handles_[0]);
  if (result != 0) return result;
  result = place(kDataWrite, handles_[1]);
  if (result != 0) {
    KernelCall<DK_KERNEL_ClearBreakpoint>(handles_[0]);
    return result;
  }
  set_ = true;
  return 0;
}

int16_t DkBreakpoint::Clear() {
  if (!set_) return 0;
  int16_t result = KernelCall<DK_KERNEL_ClearBreakpoint>(handles_[0]);
  if (result != 0) return result;
  if (kind_ == 4) {
    result = KernelCall<DK_KERNEL_ClearBreakpoint>(handles_[1]);
    if (result != 0) return result;
  }
  set_ = false;
  return 0;
}

bool DkBreakpoint::IsKindSupported(int32_t kind) {
  switch (kind) {
  case 1: return CodeSupported(kCodeFetch);
  case 2: return CodeSupported(kDataRead);
  case 3: return CodeSupported(kDataWrite);
  case 4: return CodeSupported(kDataRead) && CodeSupported(kDataWrite);
  default: return false;
  }
}

void GetAllBreakpoints(std::vector<DkBreakpoint*>& breakpoints) {
  breakpoints.clear();
  breakpoints.reserve(Registry().size());
  breakpoints.insert(breakpoints.end(), Registry().begin(), Registry().end());
}
