// The registry of the breakpoint categories' factories.
#include "driver/ui/loadtime/DbpBreakpointRegistries.h"

#include "driver/framework/util/GeNameRegistry.h"

namespace Dbp {

namespace {

// Made on first use, so that registrations at load find it whatever the
// order of the modules.
GeNameRegistry<BreakpointCategoryFactoryBase>& CategoryFactories() {
  static GeNameRegistry<BreakpointCategoryFactoryBase> factories;
  return factories;
}

}  // namespace

void RegisterBreakpointCategoryFactory(BreakpointCategoryFactoryBase* factory, const std::string& name) {
  CategoryFactories().InsertFirst(name, factory);
}

BreakpointCategoryFactoryBase* FindBreakpointCategoryFactory(const std::string& name) {
  return CategoryFactories().Find(name);
}

}  // namespace Dbp
