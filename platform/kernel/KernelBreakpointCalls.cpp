// Calls of the plug-in entries that serve user breakpoints and their categories. The host calls
// them outside any slot: each takes the kernel's lock and copies the record's object before
// the call-out lets the lock go.
#include "platform/kernel/KernelBreakpointCalls.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBodies.h"
#include "platform/kernel/KernelCallLock.h"

#include <optional>
#include <vector>

namespace platform::kernel {

namespace {

// The plug-in is looked up by id at each call instead of being kept in the record, so a copied
// record whose plug-in has gone yields null here. Callers test for that before they use an entry.
const DkPluginCallbacks* OwnerOf(const BreakCategoryRecord& category) {
  return TheKernel().PluginCallbacks(category.pluginId);
}

// Follows the breakpoint's category handle to the category record, and that record's plug-in id to
// the callbacks. Null means that one of the two links is missing. The category object is written
// only when its record is found, so callers start it at null.
const DkPluginCallbacks* OwnerOf(const UserBreakpointRecord& breakpoint, void** category) {
  const BreakCategoryRecord* record = TheKernel().UserBreaks().FindCategory(breakpoint.category);
  if (!record) return nullptr;
  if (category) *category = record->object;
  return OwnerOf(*record);
}

// Find and FindId answer with pointers into a vector, which a later attach or removal may move.
// The copy is made while the caller still holds the lock, so the result outlives both.
std::optional<UserBreakpointRecord> Copied(const UserBreakpointRecord* breakpoint) {
  return breakpoint ? std::optional<UserBreakpointRecord>(*breakpoint) : std::nullopt;
}

// The member pointer picks which of the two text entries is asked, so both names share one path.
// An entry the plug-in left null gives an empty string, the same as a missing owner.
std::string CategoryText(const BreakCategoryRecord& category, void (*DkPluginCallbacks::*entry)(void*, char*)) {
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(category);
  if (!owner || !(owner->*entry)) return std::string();
  char text[DK_TEXT_BUFFER_SIZE] = {};
  void* object = category.object;
  // Locals go in reverse order: this one takes the lock back first, then held gives up its own
  // level. Owner and object are therefore looked up above this line, while the tables cannot
  // change.
  KernelCallout out;
  (owner->*entry)(object, text);
  // Ends the text inside the buffer whatever the plug-in wrote, so that the conversion to a string
  // cannot run past it.
  text[DK_TEXT_BUFFER_SIZE - 1] = '\0';
  return text;
}

}  // namespace

std::vector<BreakCategoryRecord> BreakCategories() {
  KernelSerialized held;
  return TheKernel().UserBreaks().Categories();
}

std::vector<UserBreakpointRecord> UserBreakpoints() {
  KernelSerialized held;
  return TheKernel().UserBreaks().Breakpoints();
}

std::optional<UserBreakpointRecord> UserBreakpointWithHandle(int32_t handle) {
  KernelSerialized held;
  return Copied(TheKernel().UserBreaks().Find(handle));
}

std::optional<UserBreakpointRecord> UserBreakpointWithId(int32_t id) {
  KernelSerialized held;
  return Copied(TheKernel().UserBreaks().FindId(id));
}

std::string CategoryName(const BreakCategoryRecord& category) {
  return CategoryText(category, &DkPluginCallbacks::BreakCategoryText1);
}

std::string CategoryDisplayName(const BreakCategoryRecord& category) {
  return CategoryText(category, &DkPluginCallbacks::BreakCategoryText2);
}

bool CategorySupportsBreakType(const BreakCategoryRecord& category, int16_t breakType) {
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(category);
  void* object = category.object;
  KernelCallout out;
  return owner && owner->CategorySupportsBreakType(object, breakType) != 0;
}

int32_t CreateBreakpointAt(const BreakCategoryRecord& category, const std::string& location, int16_t breakType,
                           std::string& error) {
  // The location is parsed with the lock still held, since ParseUle is the kernel's own body; only
  // the category's entry runs after the call-out. Calling the body directly bypasses the trace and
  // failure injection that the slot table adds.
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(category);
  if (!owner) {
    error = "the category's plug-in is gone";
    return 0;
  }
  // Zeroed so that an untouched first character shows that the parser gave no reason, and the
  // general text is used instead.
  char reason[DK_TEXT_BUFFER_SIZE] = {};
  // The plug-in takes the expression over.
  const int32_t ule = KernelBodies::ParseUle(location.c_str(), Kernel::kBaseContext, 0, 0, 0, 0, reason, sizeof reason);
  if (ule == 0) {
    error = reason[0] ? reason : "not a location";
    return 0;
  }
  void* object = category.object;
  KernelCallout out;
  const int32_t handle = owner->CategoryCreateBreakpoint(object, ule, breakType);
  // The error text is written on failure only, so a caller must go by the handle and not by
  // whether the text is empty.
  if (handle == 0) error = "the category made no breakpoint there";
  return handle;
}

bool DeleteUserBreakpoint(const UserBreakpointRecord& breakpoint) {
  KernelSerialized held;
  void* category = nullptr;
  const DkPluginCallbacks* owner = OwnerOf(breakpoint, &category);
  void* object = breakpoint.object;
  KernelCallout out;
  // A missing owner and a plug-in that answers 0 both come out as false; the caller cannot tell
  // them apart.
  return owner && owner->CategoryDeleteBreakpoint(category, object) != 0;
}

bool EditUserBreakpoint(const UserBreakpointRecord& breakpoint) {
  KernelSerialized held;
  void* category = nullptr;
  const DkPluginCallbacks* owner = OwnerOf(breakpoint, &category);
  void* object = breakpoint.object;
  KernelCallout out;
  return owner && owner->CategoryEditBreakpoint(category, object) != 0;
}

bool IsUserBreakpointEnabled(const UserBreakpointRecord& breakpoint) {
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(breakpoint, nullptr);
  void* object = breakpoint.object;
  KernelCallout out;
  return owner && owner->BreakpointIsEnabled(object) != 0;
}

bool EnableUserBreakpoint(const UserBreakpointRecord& breakpoint, bool enabled) {
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(breakpoint, nullptr);
  void* object = breakpoint.object;
  KernelCallout out;
  return owner && owner->BreakpointSetEnabled(object, enabled ? 1 : 0) != 0;
}

int32_t UserBreakpointType(const UserBreakpointRecord& breakpoint) {
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(breakpoint, nullptr);
  void* object = breakpoint.object;
  KernelCallout out;
  // Here 0 also stands for a breakpoint whose category or plug-in is gone.
  return owner ? owner->BreakpointGetBreakType(object) : 0;
}

std::string UserBreakpointText(const UserBreakpointRecord& breakpoint, bool details) {
  KernelSerialized held;
  const DkPluginCallbacks* owner = OwnerOf(breakpoint, nullptr);
  if (!owner) return std::string();
  // The plug-in is told this size, and the last byte is set to zero afterwards, so a longer
  // description ends at 4095 characters.
  std::vector<char> text(4096, '\0');
  void* object = breakpoint.object;
  KernelCallout out;
  owner->BreakpointGetText(object, text.data(), static_cast<int32_t>(text.size()), details ? 1 : 0);
  text.back() = '\0';
  return text.data();
}

}  // namespace platform::kernel
