// Thin kernel-call wrappers of the framework: they pass their arguments to the
// kernel as shown and answer what the kernel answers.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Posts a request (the notification codes) through kernel entry 19.
int16_t KernelRequest(int32_t code);
int16_t KernelRequest10();
int16_t KernelRequest24();
void KernelRequest20And11();

int16_t KernelUnregisterPlugin();
intptr_t KernelCall3(intptr_t a, intptr_t b);
intptr_t KernelCall4(intptr_t a, intptr_t b);
intptr_t KernelCall5(intptr_t a, intptr_t b);
intptr_t KernelCall41(intptr_t a, intptr_t b);
intptr_t KernelCall43(intptr_t a, intptr_t b);
intptr_t KernelCall48(intptr_t a, intptr_t b);
// Options default to 1, 1, 0, 0; a null out is replaced by a scratch cell.
int16_t KernelCall42(int32_t a, const uint8_t* options = nullptr, int32_t* out = nullptr);
// Options are 0, 0, 0, 1 when flag is false, else 0, 0, 0, 0.
int16_t KernelCall306(int32_t a, int32_t b, int32_t c, bool flag, int32_t* out = nullptr);
// Entry 46; when it answers 0 and post is set, request 4 follows.
int16_t KernelCall46(int32_t a, bool post);
int16_t KernelCall76Off();
int16_t KernelCall77(bool flag);

// Passes 1 to entry 76 while it lives.
class KernelCall76Scope {
public:
  KernelCall76Scope();
  KernelCall76Scope(const KernelCall76Scope&) = delete;
  KernelCall76Scope& operator=(const KernelCall76Scope&) = delete;
};

// Kinds 1 to 3 ask entry 194 for codes 0 to 2; kind 4 needs both 1 and 2.
bool KernelBreakpointCapability(int kind);

// At most max items of the kernel's list into out; answers the count.
int32_t KernelListItems(uint64_t* out, int32_t max);

struct KernelNamedItem {
  int32_t value;
  std::string text;
  std::string lastComponent;
};
// The kernel's named items; an item the kernel refuses is skipped.
int32_t KernelListNamedItems(std::vector<KernelNamedItem>& out);

// The program's memory ranges grouped by name, in name order; a group's kind is that of
// its last range.
struct KernelMemoryRangeGroup {
  std::string name;
  std::vector<std::pair<DkKernelLocation, DkKernelLocation>> ranges;
  int32_t kind = 0;
};
// Empties out first; answers the number of groups. The walk ends at a range the kernel
// refuses.
int32_t ReadMemoryRanges(std::vector<KernelMemoryRangeGroup>& out);
