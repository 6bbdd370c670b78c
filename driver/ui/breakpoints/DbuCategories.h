// The hardware family's seven breakpoint categories. Each kind has one current instance,
// through which descriptors, breakpoints and macros find it, and the capabilities it was
// made with: ranges of a location's size, and one read/write break for data.
#pragma once

#include "driver/framework/DkUle.h"
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"

#include <string>

namespace Dbu {

// Lays out how a breakpoint category is built. CategoryBase answers names, icons, creation and
// deletion from a CategoryKind row, and the classes derived from it add their page, descriptor and
// record format. CreateBreakpoint is the shared way in and leaves the choice of the object's class
// to NewOfKind. The final classes also derive from CurrentCategory, whose constructor and
// destructor set and clear a static pointer, and the static capability getters reach the living
// category through that pointer.
class TraceTriggerBreakpoint;

// The table row of one kind: its identifier, display text, icons and accepted break types.
struct CategoryKind {
  // The row holds plain pointers, so the texts must live as long as the row does; string literals
  // do.
  const char* name;
  // An id rather than a text: GetDisplayName looks the text up on every call.
  unsigned displayId;
  const char* icon;
  const char* disabledIcon;
};

// The one current instance of a category kind: set while that category lives.
template <typename Kind>
class CurrentCategory {
public:
  // The cast moves from the CurrentCategory base to the whole category object and keeps null as
  // null, so callers must test the result. It is valid only while a class passes itself as Kind;
  // naming another class there would give a wrong pointer.
  static Kind* Instance() { return static_cast<Kind*>(current_); }

protected:
  // Deriving from this class is enough to register the object. There is a single pointer for a
  // kind, so the code relies on at most one category of that kind living at a time.
  CurrentCategory() { current_ = this; }
  ~CurrentCategory() { current_ = nullptr; }
  // Copying is ruled out because the destructor of a copy would clear the pointer while the
  // original still lives.
  CurrentCategory(const CurrentCategory&) = delete;
  CurrentCategory& operator=(const CurrentCategory&) = delete;

private:
  // Each Kind has its own pointer, because every instantiation of the template has its own static
  // member. The inline keyword allows the definition to stand in the header.
  static inline CurrentCategory* current_ = nullptr;
};

class CategoryBase : public BfUserBreakCategoryProvider {
public:
  explicit CategoryBase(const CategoryKind& kind) : kind_(kind) {}

  std::string GetName() override { return kind_.name; }
  std::string GetDisplayName() override;
  // The default suits the kinds that break on code; the data and immediate categories override it.
  bool SupportsBreakType(int32_t breakType) override { return breakType == kBreakCode; }
  DkUleUserBreakpointBase* CreateBreakpoint(const DkUle& ule, int32_t breakType) override;
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override;
  const char* GetIconName() override { return kind_.icon; }
  const char* GetDisabledIconName() override { return kind_.disabledIcon; }

protected:
  // A new, unattached breakpoint of the kind, with the access of the break type.
  virtual DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) = 0;

private:
  // A reference, not a copy, so the row must outlive the category. The rows passed in are
  // constants at namespace scope.
  const CategoryKind& kind_;
};

class CodeBpCategory final : public CategoryBase, public CurrentCategory<CodeBpCategory> {
public:
  explicit CodeBpCategory(bool sizeCapability);
  static bool HasSize();

  const CRuntimeClass* GetPageClass() override;

  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;

protected:
  DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) override;

private:
  bool size_;
};

class SimpleCodeBpCategory final : public CategoryBase, public CurrentCategory<SimpleCodeBpCategory> {
public:
  SimpleCodeBpCategory();
  // A fixed answer that needs no living instance, since this kind takes no size capability.
  static bool HasSize() { return false; }

  const CRuntimeClass* GetPageClass() override;

  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;

protected:
  DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) override;
};

class DataBpCategory final : public CategoryBase, public CurrentCategory<DataBpCategory> {
public:
  DataBpCategory(bool sizeCapability, bool readWriteCapability);
  static bool HasSize();
  static bool HasReadWrite();

  const CRuntimeClass* GetPageClass() override;
  bool SupportsBreakType(int32_t breakType) override {
    // Relies on the data break types being numbered without gaps from read to read/write; a
    // foreign value placed between them would be accepted too.
    return breakType >= kBreakDataRead && breakType <= kBreakDataReadWrite;
  }
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;

protected:
  DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) override;

private:
  bool size_;
  bool readWrite_;
};

class ImmBpCategory final : public CategoryBase, public CurrentCategory<ImmBpCategory> {
public:
  ImmBpCategory();

  const CRuntimeClass* GetPageClass() override;
  // No break type is accepted here, yet CreateBreakpoint does not ask this method, and NewOfKind
  // still turns a read or write type into an access.
  bool SupportsBreakType(int32_t) override { return false; }
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;

protected:
  DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) override;
};

class TraceBpCategory final : public CategoryBase, public CurrentCategory<TraceBpCategory> {
public:
  explicit TraceBpCategory(bool sizeCapability);
  static bool HasSize();

  const CRuntimeClass* GetPageClass() override;
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;

protected:
  DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) override;

private:
  bool size_;
};

// Start and stop share their records and their creation; the kind picks the object.
class TraceTriggerBpCategory : public CategoryBase {
public:
  using CategoryBase::CategoryBase;

  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;
  // Returns a new object that is not attached yet; CreateBreakpoint or LoadBreakpoint attaches it.
  // The class is only declared in this header, so code that uses the result needs its full
  // definition.
  virtual TraceTriggerBreakpoint* NewTriggerBreakpoint(const DkUle& ule) = 0;

protected:
  DkUleUserBreakpointBase* NewOfKind(const DkUle& ule, int32_t breakType) override;
};

class TraceStartBpCategory final : public TraceTriggerBpCategory, public CurrentCategory<TraceStartBpCategory> {
public:
  TraceStartBpCategory();

  const CRuntimeClass* GetPageClass() override;
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  TraceTriggerBreakpoint* NewTriggerBreakpoint(const DkUle& ule) override;
};

class TraceStopBpCategory final : public TraceTriggerBpCategory, public CurrentCategory<TraceStopBpCategory> {
public:
  TraceStopBpCategory();

  const CRuntimeClass* GetPageClass() override;
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  TraceTriggerBreakpoint* NewTriggerBreakpoint(const DkUle& ule) override;
};

}  // namespace Dbu
