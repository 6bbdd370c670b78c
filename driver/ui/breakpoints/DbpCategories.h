// The simulator family's breakpoint categories: one class template over a descriptor
// type and a breakpoint class, and the ten leaves the kernel sees. Each pair keeps a
// pointer to its one live instance, through which the set-break macros create
// breakpoints of that kind.
#pragma once

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpBreakpointKinds.h"
#include "driver/ui/breakpoints/DbpBreakpointNames.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbpEditProxy.h"
#include "driver/ui/breakpoints/DbpLogBreakpoint.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <string>

namespace Dbp {

// The display name of a string resource, loaded on first use.
std::string DisplayName(unsigned id);

// D is the descriptor type with the settings, B the breakpoint class that takes them through
// SetDescriptor and returns them through GetDescriptor. This layer needs no location expression to
// make a breakpoint.
template <typename D, typename B>
class NonUleBreakpointCategory : public DkUserBreakCategoryProvider {
public:
  // Keep at most one live instance per <D, B> pair: a second would take the pointer over, and
  // destroying either one clears it.
  NonUleBreakpointCategory() { current_ = this; }
  ~NonUleBreakpointCategory() override { current_ = nullptr; }
  static NonUleBreakpointCategory* Current() { return current_; }

  // The breakpoint starts with B's default settings. It comes from new and is freed again by
  // DeleteBreakpoint.
  DkUserBreakpointBase* NewBreakpoint() override {
    auto* breakpoint = new B();
    breakpoint->Attach(*this);
    KernelOption9();
    return breakpoint;
  }
  // Nothing can be made from a location at this level; BreakpointCategory overrides this.
  DkUleUserBreakpointBase* CreateBreakpoint(const DkUle&, int32_t) override { return nullptr; }
  // A breakpoint that cannot be taken out of the target stays as it is.
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override {
    // Disabling comes first, and if it fails the object must survive, since it is still placed.
    // The caller may go on using the pointer after false, but not after true.
    if (breakpoint->IsEnabled() && !breakpoint->SetEnabled(false))
      return false;
    breakpoint->Remove();
    delete breakpoint;
    KernelOption9();
    return true;
  }
  bool EditBreakpoint(DkUserBreakpointBase* breakpoint) override {
    // A breakpoint of another class gives null here and is refused, and so does a null pointer.
    B* edited = dynamic_cast<B*>(breakpoint);
    if (!edited)
      return false;
    // The dialog works on this copy; the settings reach the breakpoint through the proxy's Apply.
    // The copy is dropped on return, and a cancelled dialog answers false like a wrong type does.
    D working;
    edited->GetDescriptor(working);
    if (!RunEditDialog(working, *edited, GetDescriptorKind()))
      return false;
    KernelOption9();
    return true;
  }
  // Nothing is made of a record that does not read.
  DkUserBreakpointBase* ReadBreakpoint(IfPerIStream& stream) override {
    // The descriptor is read before a breakpoint exists, so a failed read leaves nothing to free.
    D descriptor;
    if (!descriptor.Load(stream))
      return nullptr;
    auto* breakpoint = new B();
    // Settings go in before Attach, so the breakpoint joins its category complete. KernelOption9
    // is not called on this path, unlike the others that make a breakpoint.
    breakpoint->SetDescriptor(descriptor);
    breakpoint->Attach(*this);
    return breakpoint;
  }
  // The key by which RunEditDialog looks up the property page, so it has to match the kind under
  // which that page is registered.
  virtual std::string GetDescriptorKind() { return D::kName; }

  // A breakpoint of this kind from a filled descriptor, attached; null while no category
  // of the pair exists.
  static B* CreateFromDescriptor(const D& descriptor) {
    // The set-break macros come this way without a category at hand, so callers must expect null
    // before the category is made and after it is gone.
    if (!current_)
      return nullptr;
    auto* breakpoint = new B();
    breakpoint->SetDescriptor(descriptor);
    breakpoint->Attach(*current_);
    KernelOption9();
    return breakpoint;
  }

private:
  // Each <D, B> instantiation has its own copy, which is why leaves sharing a descriptor type need
  // different breakpoint classes. It does not own the category.
  static inline NonUleBreakpointCategory* current_ = nullptr;
};

// Adds creation from a location expression and a break type, for breakpoint classes that have
// SetUle and SetBreakType.
template <typename D, typename B>
class BreakpointCategory : public NonUleBreakpointCategory<D, B> {
public:
  // The break type is passed on unchecked; whether the category takes it is answered separately by
  // SupportsBreakType. As a virtual this is built for every leaf, so B needs both setters even
  // where that answer is false, as in DataImmCategory.
  DkUleUserBreakpointBase* CreateBreakpoint(const DkUle& ule, int32_t breakType) override {
    auto* breakpoint = new B();
    breakpoint->SetBreakType(breakType);
    breakpoint->SetUle(ule);
    breakpoint->Attach(*this);
    KernelOption9();
    return breakpoint;
  }
};

// Both code leaves answer with this same name, display name and icons; they differ in their <D, B>
// pair and in kName, so GetName alone does not tell them apart.
template <typename D, typename B>
class CodeCategory : public BreakpointCategory<D, B> {
public:
  std::string GetName() override { return "STD_CODE2"; }
  std::string GetDisplayName() override { return DisplayName(25608); }
  // Several leaves accept kBreakCode, among them the simple code, trace and log ones, so the break
  // type alone does not select a category.
  bool SupportsBreakType(int32_t type) override { return type == kBreakCode; }
  const char* GetIconName() override { return "IDI_DBU_CODE_BP_MARK"; }
  const char* GetDisabledIconName() override { return "IDI_DBU_CODE_BP_MARK_DISABLED"; }
};

// The data counterpart of CodeCategory: one name and one pair of icons for the leaves with and
// without a size.
template <typename D, typename B>
class DataCategory : public BreakpointCategory<D, B> {
public:
  std::string GetName() override { return "STD_DATA2"; }
  std::string GetDisplayName() override { return DisplayName(25616); }
  // A range test, so the data break types must stay consecutive, with read first and read/write
  // last.
  bool SupportsBreakType(int32_t type) override { return type >= kBreakDataRead && type <= kBreakDataReadWrite; }
  const char* GetIconName() override { return "IDI_DBU_DATA_BP_MARK"; }
  const char* GetDisabledIconName() override { return "IDI_DBU_DATA_BP_MARK_DISABLED"; }
};

// Fixes the descriptor to a bare location: start and stop points have no condition, action or
// access to set. The breakpoint class alone keeps the two leaves' instances apart.
template <typename B>
class TraceCategory : public BreakpointCategory<LocOnlyDescriptor, B> {
public:
  bool SupportsBreakType(int32_t type) override { return type == kBreakCode; }
};

// Takes the leaf's name and pastes it: CodeWithSizeCategory gets kName from
// kCodeWithSizeCategoryName, so a new leaf needs its entry in the names list first.
#define DBP_CATEGORY_NAMES(cls)                                   \
  static constexpr const char* kClassName = "Dbp::" #cls;         \
  static constexpr const char* kName = k##cls##Name;

class CodeWithSizeCategory final : public CodeCategory<LocEtcWithSizeDescriptor, CodeBreakpointWithSize> {
public:
  DBP_CATEGORY_NAMES(CodeWithSizeCategory)
};

class CodeWithoutSizeCategory final : public CodeCategory<LocEtcWithoutSizeDescriptor, CodeBreakpointWithoutSize> {
public:
  DBP_CATEGORY_NAMES(CodeWithoutSizeCategory)
};

// Uses the code icons but has its own name, so it derives from BreakpointCategory directly. It
// shares LocOnlyDescriptor with the trace leaves, and SimpleCodeBreakpoint makes the pair
// distinct.
class SimpleCodeCategory final : public BreakpointCategory<LocOnlyDescriptor, SimpleCodeBreakpoint> {
public:
  DBP_CATEGORY_NAMES(SimpleCodeCategory)
  std::string GetName() override { return "STD_SIMPLE_CODE2"; }
  std::string GetDisplayName() override { return DisplayName(25705); }
  bool SupportsBreakType(int32_t type) override { return type == kBreakCode; }
  const char* GetIconName() override { return "IDI_DBU_CODE_BP_MARK"; }
  const char* GetDisabledIconName() override { return "IDI_DBU_CODE_BP_MARK_DISABLED"; }
};

class DataWithSizeCategory final : public DataCategory<DataLocEtcWithSizeDescriptor, DataBreakpointWithSize> {
public:
  DBP_CATEGORY_NAMES(DataWithSizeCategory)
};

class DataWithoutSizeCategory final
    : public DataCategory<DataLocEtcWithoutSizeDescriptor, DataBreakpointWithoutSize> {
public:
  DBP_CATEGORY_NAMES(DataWithoutSizeCategory)
};

class TraceStartCategory final : public TraceCategory<TraceStartBreakpoint> {
public:
  DBP_CATEGORY_NAMES(TraceStartCategory)
  std::string GetName() override { return "STD_TRACE_START2"; }
  std::string GetDisplayName() override { return DisplayName(25712); }
  const char* GetIconName() override { return "IDI_DBU_TRACE_START_BP_MARK"; }
  const char* GetDisabledIconName() override { return "IDI_DBU_TRACE_START_BP_MARK_DISABLED"; }
};

class TraceStopCategory final : public TraceCategory<TraceStopBreakpoint> {
public:
  DBP_CATEGORY_NAMES(TraceStopCategory)
  std::string GetName() override { return "STD_TRACE_STOP2"; }
  std::string GetDisplayName() override { return DisplayName(25713); }
  const char* GetIconName() override { return "IDI_DBU_TRACE_STOP_BP_MARK"; }
  const char* GetDisabledIconName() override { return "IDI_DBU_TRACE_STOP_BP_MARK_DISABLED"; }
};

// Takes no break type of the kernel's: immediate breakpoints are made by macro only.
class DataImmCategory final : public BreakpointCategory<DataImmDescriptor, DataImmBreakpoint> {
public:
  DBP_CATEGORY_NAMES(DataImmCategory)
  std::string GetName() override { return "STD_IMM2"; }
  std::string GetDisplayName() override { return DisplayName(25618); }
  bool SupportsBreakType(int32_t) override { return false; }
};

// Set at code locations like the code leaves, but shown with the trace icon.
class LogCategory final : public BreakpointCategory<LogDescriptor, LogBreakpoint> {
public:
  DBP_CATEGORY_NAMES(LogCategory)
  std::string GetName() override { return "STD_LOG2"; }
  std::string GetDisplayName() override { return DisplayName(25619); }
  bool SupportsBreakType(int32_t type) override { return type == kBreakCode; }
  const char* GetIconName() override { return "IDI_DBU_TRACE_BP_MARK"; }
  const char* GetDisabledIconName() override { return "IDI_DBU_TRACE_BP_MARK_DISABLED"; }
};

// Accepts the same break types as DataCategory without deriving from it, and leaves the icon names
// to the base class.
class DataLogCategory final : public BreakpointCategory<DataLogDescriptor, DataLogBreakpoint> {
public:
  DBP_CATEGORY_NAMES(DataLogCategory)
  std::string GetName() override { return "STD_DATA_LOG"; }
  // Whatever the language resources say.
  std::string GetDisplayName() override { return "Data Log"; }
  bool SupportsBreakType(int32_t type) override { return type >= kBreakDataRead && type <= kBreakDataReadWrite; }
};

#undef DBP_CATEGORY_NAMES

}  // namespace Dbp
