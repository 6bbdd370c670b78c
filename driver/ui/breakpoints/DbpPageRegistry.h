// The edit dialog's page factories, one per descriptor kind, found by the kind's
// name. The registry exists from its first use, so factories made at load do not
// depend on the order of the modules. The pages themselves belong to the dialog;
// until it exists, making a page stops loudly.
#pragma once

#include <string>

class CPropertyPage;

namespace Dbp {

class BpDescriptor;

// Stops loudly: the descriptor pages are not built yet.
[[noreturn]] void StopPageNotBuilt(const char* descriptorClass);

// Constructing a factory registers it under its key, a later factory of the same key
// replacing the earlier; a factory that goes takes its key along.
class Descriptor2PageBase {
public:
  explicit Descriptor2PageBase(const std::string& key);
  virtual ~Descriptor2PageBase();
  Descriptor2PageBase(const Descriptor2PageBase&) = delete;
  Descriptor2PageBase& operator=(const Descriptor2PageBase&) = delete;

  const std::string& Key() const { return key_; }
  virtual const char* DescriptorClass() const = 0;
  // A new page showing the descriptor; the dialog owns it.
  virtual CPropertyPage* CreatePage(BpDescriptor* descriptor) = 0;
  // The last page's controls into the descriptor; false when the page refuses them or
  // the descriptor is not of the page's kind.
  virtual bool StorePage(BpDescriptor* descriptor) = 0;

private:
  std::string key_;
};

Descriptor2PageBase* FindPageFactory(const std::string& key);

template <class Descriptor>
class Descr2Page : public Descriptor2PageBase {
public:
  Descr2Page() : Descriptor2PageBase(Descriptor::kName) {}
  const char* DescriptorClass() const override { return Descriptor::kClassName; }
  CPropertyPage* CreatePage(BpDescriptor*) override { StopPageNotBuilt(Descriptor::kClassName); }
  bool StorePage(BpDescriptor*) override { StopPageNotBuilt(Descriptor::kClassName); }
};

}  // namespace Dbp
