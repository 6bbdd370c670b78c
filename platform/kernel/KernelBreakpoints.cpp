// The kernel's user-breakpoint and break-category tables, and the slots through
// which drivers register categories, attach and remove breakpoints and borrow
// the kernel's lists of both.
#include "platform/kernel/KernelBreakpoints.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBodies.h"

#include <algorithm>

namespace platform::kernel {

// Handles count up and are not given out again after an unregistration, so a stale one finds
// nothing until Clear restarts the count. The first category gets 0x3000, the next 0x3001.
int32_t UserBreakpointTables::RegisterCategory(int32_t pluginId, void* object) {
  int32_t handle = nextCategory_++;
  categories_.push_back({handle, pluginId, object});
  return handle;
}

// Dropping the breakpoints together with their category keeps the rule that each listed breakpoint
// has a registered category. With 0x4000 and 0x4001 attached to 0x3000, unregistering 0x3000
// removes all three records and answers 2. An unknown handle changes nothing and answers 0.
std::size_t UserBreakpointTables::UnregisterCategory(int32_t handle) {
  std::erase_if(categories_, [&](const BreakCategoryRecord& c) { return c.handle == handle; });
  return std::erase_if(breakpoints_, [&](const UserBreakpointRecord& b) { return b.category == handle; });
}

// The pointer leads into the vector and holds only until the next registration or removal. Callers
// that let the lock go have to copy what they need first.
const BreakCategoryRecord* UserBreakpointTables::FindCategory(int32_t handle) const {
  auto it = std::find_if(categories_.begin(), categories_.end(), [&](const auto& c) { return c.handle == handle; });
  return it == categories_.end() ? nullptr : &*it;
}

// Searches by the driver's own pointer instead of the handle; the earliest registration wins if an
// object appears more than once.
const BreakCategoryRecord* UserBreakpointTables::FindCategoryObject(const void* object) const {
  auto it = std::find_if(categories_.begin(), categories_.end(), [&](const auto& c) { return c.object == object; });
  return it == categories_.end() ? nullptr : &*it;
}

// Handle and id come from separate counters: the first breakpoint is handle 0x4000 with id 1, the
// second 0x4001 with id 2. A refused attachment uses up neither number.
int32_t UserBreakpointTables::Attach(int32_t category, void* object, bool located) {
  if (!FindCategory(category)) return 0;
  int32_t handle = nextBreakpoint_++;
  breakpoints_.push_back({handle, nextId_++, category, object, located});
  return handle;
}

bool UserBreakpointTables::Remove(int32_t handle) {
  return std::erase_if(breakpoints_, [&](const UserBreakpointRecord& b) { return b.handle == handle; }) != 0;
}

const UserBreakpointRecord* UserBreakpointTables::Find(int32_t handle) const {
  auto it = std::find_if(breakpoints_.begin(), breakpoints_.end(), [&](const auto& b) { return b.handle == handle; });
  return it == breakpoints_.end() ? nullptr : &*it;
}

const UserBreakpointRecord* UserBreakpointTables::FindId(int32_t id) const {
  auto it = std::find_if(breakpoints_.begin(), breakpoints_.end(), [&](const auto& b) { return b.id == id; });
  return it == breakpoints_.end() ? nullptr : &*it;
}

std::vector<void*> UserBreakpointTables::CategoryObjects() const {
  std::vector<void*> objects;
  for (const BreakCategoryRecord& c : categories_) objects.push_back(c.object);
  return objects;
}

// The argument is the category's object, not its handle. A null one lists everything, while one
// that is not registered leaves the inner pointer null and gives an empty list, so the two cases
// must stay apart.
std::vector<void*> UserBreakpointTables::BreakpointObjects(const void* category) const {
  const BreakCategoryRecord* only = category ? FindCategoryObject(category) : nullptr;
  std::vector<void*> objects;
  for (const UserBreakpointRecord& b : breakpoints_)
    if (!category || (only && b.category == only->handle)) objects.push_back(b.object);
  return objects;
}

// The counters restart too, so a handle kept from before may name a different record afterwards.
void UserBreakpointTables::Clear() {
  categories_.clear();
  breakpoints_.clear();
  nextCategory_ = kFirstCategoryHandle;
  nextBreakpoint_ = kFirstBreakpointHandle;
  nextId_ = 1;
}

namespace {

Kernel& BreaksKernel() { return TheKernel(); }
UserBreakpointTables& Tables() { return BreaksKernel().UserBreaks(); }

// Adds the misuse report to the plain lookup, under the name of the slot that was called, so the
// slots only have to turn null into their own failure value.
const UserBreakpointRecord* FindAttached(int32_t handle, const char* slot) {
  const UserBreakpointRecord* record = Tables().Find(handle);
  if (!record) BreaksKernel().Misuse(std::string(slot) + ": no user breakpoint has handle " + std::to_string(handle));
  return record;
}

// Checks run in order and only the first refusal is reported: null object, unknown category, then
// an object already in the list under whatever category. The answer 0 cannot be mistaken for a
// handle, as those start at 0x4000.
int32_t AttachBreakpoint(int32_t category, void* object, bool located, const char* slot) {
  std::string refusal;
  if (!object)
    refusal = "a null breakpoint";
  else if (!Tables().FindCategory(category))
    refusal = "no category has handle " + std::to_string(category);
  else if (std::ranges::any_of(Tables().Breakpoints(), [&](const auto& b) { return b.object == object; }))
    refusal = "the breakpoint is attached already";
  if (!refusal.empty()) {
    BreaksKernel().Misuse(std::string(slot) + ": " + refusal);
    return 0;
  }
  return Tables().Attach(category, object, located);
}

// The kernel's list as a block the driver hands back; nothing is lent for an
// empty list.
int32_t LendList(std::vector<void*> objects, HandleKind kind, void*** array) {
  *array = nullptr;
  // The caller's pointer is already null here, so a driver that gets 0 has no block to hand back.
  if (objects.empty()) return 0;
  // Counted before the vector is moved into the loan, after which its size would no longer be
  // dependable.
  auto count = static_cast<int32_t>(objects.size());
  *array = const_cast<void**>(BreaksKernel().Handles().LendBlock(kind, std::move(objects)));
  return count;
}

// The kind has to be the one LendList used for the same list, which is why each pair of get and
// free slots names the same constant.
void ReturnList(void** array, HandleKind kind, const char* slot) {
  if (!BreaksKernel().Handles().ReturnBlock(kind, array))
    BreaksKernel().Misuse(std::string(slot) + " of a list the kernel did not lend");
}

}  // namespace

int32_t KernelBodies::RegisterBreakCategory(int32_t pluginId, void* category) {
  if (!category || !BreaksKernel().PluginCallbacks(pluginId)) {
    // A null category is named first, even when the plug-in id is wrong as well.
    BreaksKernel().Misuse("RegisterBreakCategory: " + std::string(category ? "no plug-in has id " + std::to_string(pluginId)
                                                                           : std::string("a null category")));
    return 0;
  }
  return Tables().RegisterCategory(pluginId, category);
}

int16_t KernelBodies::UnregisterBreakCategory(int32_t category) {
  if (!Tables().FindCategory(category)) {
    BreaksKernel().Misuse("UnregisterBreakCategory: no category has handle " + std::to_string(category));
    return -1;
  }
  // Breakpoints left behind are reported as misuse, but the category is gone by then and the slot
  // still answers 0; only an unknown handle answers -1.
  if (std::size_t left = Tables().UnregisterCategory(category))
    BreaksKernel().Misuse("UnregisterBreakCategory: category " + std::to_string(category) + " still held " +
                          std::to_string(left) + " breakpoint(s)");
  return 0;
}

void* KernelBodies::GetUserBreakpointCategory(int32_t breakpoint) {
  const UserBreakpointRecord* record = FindAttached(breakpoint, "GetUserBreakpointCategory");
  // The category needs no null check: Attach refuses an unknown one, and unregistering a category
  // erases its breakpoints with it.
  return record ? Tables().FindCategory(record->category)->object : nullptr;
}

int32_t KernelBodies::GetBreakpointId(int32_t breakpoint) {
  const UserBreakpointRecord* record = FindAttached(breakpoint, "GetBreakpointId");
  // Ids start at 1, so 0 is free to mean that there is no such breakpoint.
  return record ? record->id : 0;
}

int32_t KernelBodies::GetUserBreakpoints(void*** array, void* category) {
  if (!array) {
    BreaksKernel().Misuse("GetUserBreakpoints: no place for the list");
    return 0;
  }
  // BreakpointObjects would answer an unregistered category with an empty list; this check makes
  // the mistake visible instead of letting it pass for a category without breakpoints.
  if (category && !Tables().FindCategoryObject(category)) {
    BreaksKernel().Misuse("GetUserBreakpoints: the category is not registered");
    *array = nullptr;
    return 0;
  }
  return LendList(Tables().BreakpointObjects(category), HandleKind::BreakpointList, array);
}

void KernelBodies::FreeUserBreakpoints(void** array) {
  ReturnList(array, HandleKind::BreakpointList, "FreeUserBreakpoints");
}

int32_t KernelBodies::GetBreakCategories(void*** array) {
  if (!array) {
    BreaksKernel().Misuse("GetBreakCategories: no place for the list");
    return 0;
  }
  return LendList(Tables().CategoryObjects(), HandleKind::CategoryList, array);
}

void KernelBodies::FreeBreakCategories(void** array) {
  ReturnList(array, HandleKind::CategoryList, "FreeBreakCategories");
}

int32_t KernelBodies::AttachUleUserBreakpoint(int32_t category, void* breakpoint) {
  return AttachBreakpoint(category, breakpoint, true, "AttachUleUserBreakpoint");
}

int32_t KernelBodies::AttachUserBreakpoint(int32_t category, void* breakpoint) {
  return AttachBreakpoint(category, breakpoint, false, "AttachUserBreakpoint");
}

int16_t KernelBodies::RemoveUserBreakpoint(int32_t breakpoint) {
  // The lookup is made for its report. It stops here with -1, so Remove runs only on a handle that
  // is in the table.
  if (!FindAttached(breakpoint, "RemoveUserBreakpoint")) return -1;
  Tables().Remove(breakpoint);
  return 0;
}

}  // namespace platform::kernel
