// The edit dialog's page factories, one per descriptor kind, found by the kind's
// name. The registry exists from its first use, so factories made at load do not
// depend on the order of the modules. The pages themselves belong to the dialog.
#pragma once

#include "driver/ui/breakpoints/DbpDescriptors.h"

#include <string>
#include <type_traits>

class CPropertyPage;

namespace Dbp {

class BpLocEtcPage;
class BpDataLocEtcPage;
class BpLocOnlyPage;
class BpDataImmPage;
class BpLogPage;
class BpDataLogPage;

// An internal error: a factory of a descriptor kind that has no page class.
[[noreturn]] void StopWithoutPage(const char* descriptorClass);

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
  // The edit that made the last page is over: the sheet has deleted the page.
  virtual void ForgetPage() {}

private:
  std::string key_;
};

Descriptor2PageBase* FindPageFactory(const std::string& key);

// The page class of a descriptor kind: its runtime class makes it, and it loads and
// stores descriptors of the kind. Void for a kind without one.
template <class Descriptor>
struct PageClassOf {
  using Page = void;
};
template <>
struct PageClassOf<LocOnlyDescriptor> {
  using Page = BpLocOnlyPage;
};
template <>
struct PageClassOf<LocEtcWithSizeDescriptor> {
  using Page = BpLocEtcPage;
};
template <>
struct PageClassOf<LocEtcWithoutSizeDescriptor> {
  using Page = BpLocEtcPage;
};
template <>
struct PageClassOf<DataLocEtcWithSizeDescriptor> {
  using Page = BpDataLocEtcPage;
};
template <>
struct PageClassOf<DataLocEtcWithoutSizeDescriptor> {
  using Page = BpDataLocEtcPage;
};
template <>
struct PageClassOf<DataImmDescriptor> {
  using Page = BpDataImmPage;
};
template <>
struct PageClassOf<LogDescriptor> {
  using Page = BpLogPage;
};
template <>
struct PageClassOf<DataLogDescriptor> {
  using Page = BpDataLogPage;
};

// The page's class must be complete where the factory is made.
template <class Descriptor>
class Descr2Page : public Descriptor2PageBase {
  using Page = typename PageClassOf<Descriptor>::Page;

public:
  Descr2Page() : Descriptor2PageBase(Descriptor::kName) {}
  const char* DescriptorClass() const override { return Descriptor::kClassName; }

  // A descriptor of another kind leaves the page as it starts.
  CPropertyPage* CreatePage(BpDescriptor* descriptor) override {
    if constexpr (std::is_void_v<Page>) {
      StopWithoutPage(Descriptor::kClassName);
    } else {
      page_ = static_cast<Page*>(Page::kRuntimeClass.CreateObject());
      if (auto* loaded = dynamic_cast<Descriptor*>(descriptor))
        page_->LoadFromDescriptor(*loaded);
      return page_;
    }
  }

  bool StorePage(BpDescriptor* descriptor) override {
    if constexpr (std::is_void_v<Page>) {
      StopWithoutPage(Descriptor::kClassName);
    } else {
      auto* stored = dynamic_cast<Descriptor*>(descriptor);
      return stored && page_ && page_->StoreToDescriptor(*stored);
    }
  }

  void ForgetPage() override { page_ = nullptr; }

private:
  // The last page made, which the dialog owns, until its edit ends: one edit at a time.
  std::conditional_t<std::is_void_v<Page>, void*, Page*> page_ = nullptr;
};

}  // namespace Dbp
