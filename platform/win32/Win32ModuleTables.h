// Resource tables that a module registers while it is loaded: per module, in the order they
// were registered, so the first table that has an entry wins. Tables are static data.
#pragma once

#include "platform/win32/Win32Types.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::win32 {

template <typename Entry>
class Win32ModuleTables {
public:
  // A table registered twice for one module counts once.
  void Register(HMODULE module, const Entry* table, int count) {
    std::lock_guard<std::mutex> hold(lock_);
    auto& tables = byModule_[module];
    if (std::none_of(tables.begin(), tables.end(), [&](const auto& entry) { return entry.first == table; }))
      tables.emplace_back(table, count);
  }

  // A null table withdraws every table of the module.
  void Withdraw(HMODULE module, const Entry* table) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = byModule_.find(module);
    if (it == byModule_.end())
      return;
    if (table)
      std::erase_if(it->second, [&](const auto& entry) { return entry.first == table; });
    if (!table || it->second.empty())
      byModule_.erase(it);
  }

  // The first entry of the module's tables that `match` accepts, or null.
  template <typename Match>
  const Entry* Find(HMODULE module, Match match) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = byModule_.find(module);
    if (it == byModule_.end())
      return nullptr;
    for (auto [table, count] : it->second) {
      const Entry* found = std::find_if(table, table + count, match);
      if (found != table + count)
        return found;
    }
    return nullptr;
  }

private:
  mutable std::mutex lock_;
  std::map<HMODULE, std::vector<std::pair<const Entry*, int>>> byModule_;
};

}  // namespace platform::win32
