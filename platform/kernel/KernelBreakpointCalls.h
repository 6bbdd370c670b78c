// The host's questions to the plug-in that owns a breakpoint category or a user
// breakpoint, through the plug-in's entries: names, break types, creating, enabling,
// deleting and describing. A record whose plug-in is gone answers as if refused.
#pragma once

#include "platform/kernel/KernelBreakpoints.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::kernel {

// Copies of the kernel's lists, made under its lock: a driver's worker may register,
// attach or remove while the host walks them, and each call below lets the lock go.
std::vector<BreakCategoryRecord> BreakCategories();
std::vector<UserBreakpointRecord> UserBreakpoints();
std::optional<UserBreakpointRecord> UserBreakpointWithHandle(int32_t handle);
std::optional<UserBreakpointRecord> UserBreakpointWithId(int32_t id);

std::string CategoryName(const BreakCategoryRecord& category);
std::string CategoryDisplayName(const BreakCategoryRecord& category);
bool CategorySupportsBreakType(const BreakCategoryRecord& category, int16_t breakType);
// The new breakpoint's handle, or 0 with the reason in error (a location that does not
// parse, or a category that made nothing).
int32_t CreateBreakpointAt(const BreakCategoryRecord& category, const std::string& location, int16_t breakType,
                           std::string& error);
bool DeleteUserBreakpoint(const UserBreakpointRecord& breakpoint);
// The category's edit of the breakpoint (its dialog); whether the plug-in answered true.
bool EditUserBreakpoint(const UserBreakpointRecord& breakpoint);
bool IsUserBreakpointEnabled(const UserBreakpointRecord& breakpoint);
// Whether the breakpoint is now in the asked state.
bool EnableUserBreakpoint(const UserBreakpointRecord& breakpoint, bool enabled);
int32_t UserBreakpointType(const UserBreakpointRecord& breakpoint);
std::string UserBreakpointText(const UserBreakpointRecord& breakpoint, bool details);

}  // namespace platform::kernel
