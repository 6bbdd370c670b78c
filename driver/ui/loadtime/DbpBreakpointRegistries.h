// The breakpoint machinery's registries by name: a factory per breakpoint
// category and a dialog page per breakpoint descriptor. Both registries exist
// from their first use, so registrations made at load do not depend on the order
// of the modules. The pages belong to the breakpoint dialog; until it exists,
// opening a page stops loudly.
#pragma once

#include "driver/ui/breakpoints/DbpCategories.h"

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

// Stops loudly: the descriptor pages are not built yet.
[[noreturn]] void StopPageNotBuilt(const char* descriptorClass);

// A dialog page for one descriptor; constructing it registers it under the
// descriptor's name, a later page of the same name replacing the earlier.
class Descriptor2PageBase {
public:
  explicit Descriptor2PageBase(const std::string& descriptorName);
  virtual ~Descriptor2PageBase();
  Descriptor2PageBase(const Descriptor2PageBase&) = delete;
  Descriptor2PageBase& operator=(const Descriptor2PageBase&) = delete;

  const std::string& DescriptorName() const { return name_; }
  virtual const char* DescriptorClass() const = 0;
  // Shows the page for the descriptor; true when the user accepted it.
  virtual bool Open(void* descriptor) = 0;

private:
  std::string name_;
};

Descriptor2PageBase* FindDescriptorPage(const std::string& descriptorName);

template <class Descriptor>
class Descr2Page : public Descriptor2PageBase {
public:
  Descr2Page() : Descriptor2PageBase(Descriptor::kName) {}
  const char* DescriptorClass() const override { return Descriptor::kClassName; }
  bool Open(void*) override { StopPageNotBuilt(Descriptor::kClassName); }
};

}  // namespace Dbp
