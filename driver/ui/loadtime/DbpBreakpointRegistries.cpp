// The two breakpoint registries.
#include "driver/ui/loadtime/DbpBreakpointRegistries.h"

#include "driver/framework/util/GeNameRegistry.h"

#include <stdexcept>

namespace Dbp {

namespace {

// Each made on first use, so that registrations at load find it whatever the
// order of the modules.
GeNameRegistry<BreakpointCategoryFactoryBase>& CategoryFactories() {
  static GeNameRegistry<BreakpointCategoryFactoryBase> factories;
  return factories;
}

GeNameRegistry<Descriptor2PageBase>& DescriptorPages() {
  static GeNameRegistry<Descriptor2PageBase> pages;
  return pages;
}

}  // namespace

void RegisterBreakpointCategoryFactory(BreakpointCategoryFactoryBase* factory, const std::string& name) {
  CategoryFactories().InsertFirst(name, factory);
}

BreakpointCategoryFactoryBase* FindBreakpointCategoryFactory(const std::string& name) {
  return CategoryFactories().Find(name);
}

void StopPageNotBuilt(const char* descriptorClass) {
  throw std::logic_error(std::string(descriptorClass) + ": not built yet");
}

Descriptor2PageBase::Descriptor2PageBase(const std::string& descriptorName) : name_(descriptorName) {
  DescriptorPages().Assign(name_, this);
}

Descriptor2PageBase::~Descriptor2PageBase() { DescriptorPages().Leave(name_, this); }

Descriptor2PageBase* FindDescriptorPage(const std::string& descriptorName) {
  return DescriptorPages().Find(descriptorName);
}

}  // namespace Dbp
