// The breakpoint machinery's registries by name: a factory per breakpoint
// category and a dialog page per breakpoint descriptor. Both registries exist
// from their first use, so registrations made at load do not depend on the order
// of the modules. The categories and pages themselves belong to the breakpoint
// windows; until those exist, making a category or opening a page stops loudly.
#pragma once

#include <string>

namespace Dbp {

// The names, one constant each (kCodeWithSizeCategoryName, kLocOnlyDescriptorName, ...).
#define DBP_CATEGORY(cls, name) inline constexpr const char k##cls##Name[] = name;
#define DBP_DESCRIPTOR(cls, name) inline constexpr const char k##cls##Name[] = name;
#include "driver/ui/loadtime/DbpBreakpointNames.def"

// One tag type per category and descriptor class, naming it.
#define DBP_TAG(cls, name)                                    \
  struct cls {                                                \
    static constexpr const char* kClassName = "Dbp::" #cls;   \
    static constexpr const char* kName = name;                \
  };
#define DBP_CATEGORY(cls, name) DBP_TAG(cls, name)
#define DBP_DESCRIPTOR(cls, name) DBP_TAG(cls, name)
#include "driver/ui/loadtime/DbpBreakpointNames.def"
#undef DBP_TAG

class BreakpointCategoryFactoryBase {
public:
  virtual ~BreakpointCategoryFactoryBase() = default;
  // The category's class, as reported when it cannot be made.
  virtual const char* CategoryClass() const = 0;
  // A new category object, owned by the caller.
  virtual void* CreateCategory() const = 0;
};

// The first factory registered under a name stays.
void RegisterBreakpointCategoryFactory(BreakpointCategoryFactoryBase* factory, const std::string& name);
BreakpointCategoryFactoryBase* FindBreakpointCategoryFactory(const std::string& name);

// Stateless: its only content is its class.
template <class Category>
class BreakpointCategoryFactory : public BreakpointCategoryFactoryBase {
public:
  const char* CategoryClass() const override { return Category::kClassName; }
  void* CreateCategory() const override;
};

// Stops loudly: the category, descriptor and page classes are not built yet.
[[noreturn]] void StopCategoryNotBuilt(const char* categoryClass);

template <class Category>
void* BreakpointCategoryFactory<Category>::CreateCategory() const {
  StopCategoryNotBuilt(Category::kClassName);
}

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
  bool Open(void*) override { StopCategoryNotBuilt(Descriptor::kClassName); }
};

}  // namespace Dbp
