// The user breakpoints the kernel lists and the categories it sorts them into:
// handles, the ids the user sees, the category of each breakpoint and the
// order of the lists. The objects behind them are the drivers'; the kernel only
// keeps their pointers and hands them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::kernel {

struct BreakCategoryRecord {
  int32_t handle;
  int32_t pluginId;
  void* object;
};

struct UserBreakpointRecord {
  int32_t handle;
  int32_t id;        // what the user and the macro language see
  int32_t category;  // handle
  void* object;
  bool located;  // attached through the location-aware entry
};

class UserBreakpointTables {
public:
  // Handles start far from ids so that a driver that mixes them up is caught.
  static constexpr int32_t kFirstCategoryHandle = 0x3000;
  static constexpr int32_t kFirstBreakpointHandle = 0x4000;

  int32_t RegisterCategory(int32_t pluginId, void* object);
  // The category's remaining breakpoints go with it; answers how many did.
  std::size_t UnregisterCategory(int32_t handle);
  const BreakCategoryRecord* FindCategory(int32_t handle) const;
  const BreakCategoryRecord* FindCategoryObject(const void* object) const;

  // 0 when the category is not registered.
  int32_t Attach(int32_t category, void* object, bool located);
  bool Remove(int32_t handle);
  const UserBreakpointRecord* Find(int32_t handle) const;
  const UserBreakpointRecord* FindId(int32_t id) const;

  // In registration and attachment order; a null category lists every breakpoint.
  const std::vector<BreakCategoryRecord>& Categories() const { return categories_; }
  const std::vector<UserBreakpointRecord>& Breakpoints() const { return breakpoints_; }
  std::vector<void*> CategoryObjects() const;
  std::vector<void*> BreakpointObjects(const void* category) const;

  void Clear();

private:
  std::vector<BreakCategoryRecord> categories_;
  std::vector<UserBreakpointRecord> breakpoints_;
  int32_t nextCategory_ = kFirstCategoryHandle;
  int32_t nextBreakpoint_ = kFirstBreakpointHandle;
  int32_t nextId_ = 1;
};

}  // namespace platform::kernel
