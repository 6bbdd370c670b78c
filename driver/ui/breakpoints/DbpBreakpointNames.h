// The names under which the breakpoint categories are made and the descriptors known, one
// constant each (kCodeWithSizeCategoryName, kLocOnlyDescriptorName, ...).
#pragma once

namespace Dbp {

#define DBP_CATEGORY(cls, name) inline constexpr const char k##cls##Name[] = name;
#define DBP_DESCRIPTOR(cls, name) inline constexpr const char k##cls##Name[] = name;
#include "driver/ui/breakpoints/DbpBreakpointNames.def"

}  // namespace Dbp
