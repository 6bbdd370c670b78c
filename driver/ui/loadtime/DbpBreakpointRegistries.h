// The breakpoint categories' factories by name. The registry exists from its
// first use, so registrations made at load do not depend on the order of the
// modules. The dialog pages' registry is the breakpoints' own.
#pragma once

#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/breakpoints/DbpPageRegistry.h"

#include <string>

namespace Dbp {

class BreakpointCategoryFactoryBase {
public:
  virtual ~BreakpointCategoryFactoryBase() = default;
  // The category's class, as reported when it cannot be made.
  virtual const char* CategoryClass() const = 0;
  // A new category, registered with the kernel and owned by the caller.
  virtual DkUserBreakCategoryProvider* CreateCategory() const = 0;
};

// The first factory registered under a name stays.
void RegisterBreakpointCategoryFactory(BreakpointCategoryFactoryBase* factory, const std::string& name);
BreakpointCategoryFactoryBase* FindBreakpointCategoryFactory(const std::string& name);

// Stateless: its only content is its class.
template <class Category>
class BreakpointCategoryFactory : public BreakpointCategoryFactoryBase {
public:
  const char* CategoryClass() const override { return Category::kClassName; }
  DkUserBreakCategoryProvider* CreateCategory() const override { return new Category(); }
};

}  // namespace Dbp
