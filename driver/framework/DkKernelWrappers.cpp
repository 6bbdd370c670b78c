// The framework's thin kernel-call wrappers.
#include "driver/framework/DkKernelWrappers.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"

#include <algorithm>
#include <map>

int16_t KernelRequest(int32_t code) { return KernelCall<DK_KERNEL_Request>(code); }
int16_t KernelRequest10() { return KernelRequest(10); }
int16_t KernelRequest24() { return KernelRequest(24); }

void KernelRequest20And11() {
  KernelRequest(20);
  KernelRequest(11);
}

int16_t KernelUnregisterPlugin() { return KernelCall<DK_KERNEL_UnregisterPlugin>(GetPluginId()); }

intptr_t KernelCall3(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Call3>(a, b); }
intptr_t KernelCall4(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Call4>(a, b); }
intptr_t KernelCall5(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Call5>(a, b); }
intptr_t KernelCall41(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Call41>(a, b); }
intptr_t KernelCall43(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Call43>(a, b); }
intptr_t KernelCall48(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Call48>(a, b); }

int16_t KernelCall42(int32_t a, const uint8_t* options, int32_t* out) {
  uint8_t copy[4] = {1, 1, 0, 0};
  if (options) std::copy(options, options + 4, copy);
  int32_t scratch = 0;
  return KernelCall<DK_KERNEL_Call42>(a, static_cast<const uint8_t*>(copy), out ? out : &scratch);
}

int16_t KernelCall306(int32_t a, int32_t b, int32_t c, bool flag, int32_t* out) {
  const uint8_t options[4] = {0, 0, 0, static_cast<uint8_t>(flag ? 0 : 1)};
  int32_t scratch = 0;
  return KernelCall<DK_KERNEL_Call306>(a, b, c, static_cast<const uint8_t*>(options), out ? out : &scratch);
}

int16_t KernelCall46(int32_t a, bool post) {
  int16_t result = KernelCall<DK_KERNEL_Call46>(a);
  if (result == 0 && post) KernelRequest(4);
  return result;
}

KernelCall76Scope::KernelCall76Scope() { KernelCall<DK_KERNEL_Call76>(1); }
int16_t KernelCall76Off() { return KernelCall<DK_KERNEL_Call76>(0); }
int16_t KernelCall77(bool flag) { return KernelCall<DK_KERNEL_Call77>(static_cast<uint8_t>(flag)); }

bool KernelBreakpointCapability(int kind) {
  auto supported = [](int32_t code) { return KernelCall<DK_KERNEL_IsBreakpointCodeSupported>(code) != 0; };
  switch (kind) {
    case 1:
    case 2:
    case 3:
      return supported(kind - 1);
    case 4:
      return supported(1) && supported(2);
    default:
      return false;
  }
}

int32_t KernelListItems(uint64_t* out, int32_t max) {
  if (max <= 0) return 0;
  std::vector<uint64_t> items(static_cast<std::size_t>(max), 0);
  int32_t count = KernelCall<DK_KERNEL_ListItems>(items.data(), max);
  // The kernel's count is trusted only as far as the array reaches.
  count = std::clamp(count, 0, max);
  std::copy(items.begin(), items.begin() + count, out);
  return count;
}

int32_t KernelListNamedItems(std::vector<KernelNamedItem>& out) {
  out.clear();
  int32_t count = KernelCall<DK_KERNEL_NamedItemCount>();
  for (int32_t i = 0; i < count; ++i) {
    DkNamedItem item{nullptr, 0};
    if (KernelCall<DK_KERNEL_GetNamedItem>(i, &item) != 0) continue;
    std::string text = item.text ? item.text : "";
    auto slash = text.find_last_of("/\\");
    out.push_back({item.value, text, slash == std::string::npos ? text : text.substr(slash + 1)});
  }
  return static_cast<int32_t>(out.size());
}

int32_t ReadMemoryRanges(std::vector<KernelMemoryRangeGroup>& out) {
  out.clear();
  std::map<std::string, KernelMemoryRangeGroup> groups;
  for (intptr_t handle = KernelCall<DK_KERNEL_FirstMemoryRange>(); handle != 0;) {
    DkMemoryRangeRecord range{};
    intptr_t next = 0;
    if (KernelCall<DK_KERNEL_GetMemoryRange>(handle, &range, &next) != 0) break;
    const std::string name = range.name ? range.name : "";
    KernelMemoryRangeGroup& group = groups[name];
    group.name = name;
    group.ranges.emplace_back(range.first, range.last);
    group.kind = range.kind;
    handle = next;
  }
  for (auto& [name, group] : groups) out.push_back(std::move(group));
  return static_cast<int32_t>(out.size());
}
