// What the category templates share.
#include "driver/ui/breakpoints/DbpCategories.h"

#include "driver/framework/DbuResources.h"

#include <map>
#include <mutex>

namespace Dbp {

std::string DisplayName(unsigned id) {
  static std::mutex lock;
  static std::map<unsigned, std::string> loaded;
  // The guard covers the load as well, so two threads asking for the same new id load it once and
  // neither sees an unfilled entry.
  std::lock_guard<std::mutex> guard(lock);
  auto [at, fresh] = loaded.try_emplace(id);
  if (fresh)
    at->second = LoadResourceString(id);
  return at->second;
}

}  // namespace Dbp
