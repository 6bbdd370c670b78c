// Advanced breakpoints: user breakpoints that program one of the on-chip debug module's
// break conditions (a value at an address, ranges, two fetches in sequence, stack limits)
// through one comparator request. The category exists while a session of a connection
// that has the module lives; its breakpoints are made through the page or by loading.
#pragma once

#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace TdAdvancedBreakpoint {

constexpr int32_t kBreakType = 5;
extern const char kCategoryName[];

class Category final : public BfUserBreakCategoryProvider {
public:
  std::string GetName() override { return kCategoryName; }
  std::string GetDisplayName() override;
  bool SupportsBreakType(int32_t breakType) override { return breakType == kBreakType; }
  DkUleUserBreakpointBase* CreateBreakpoint(const DkUle&, int32_t) override { return nullptr; }
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override;
  const CRuntimeClass* GetPageClass() override;
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override;
  bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) override;
  bool LoadBreakpoint(IfPerIStream& stream) override;
};

// The one category; null while there is none.
Category* CurrentCategory();
// Makes the category when there is none.
void CreateCategory();
// Its breakpoints out of the kernel and deleted, then the category.
void DestroyCategory();

// The comparator values: first, second, type index, access index. A placed request's
// driver data points at the first two.
struct Values {
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t type = 0;
  uint32_t access = 0;
};

class Object final : public Dbu::CommonUleBreakpoint {
public:
  Object(const DkUle& location, BfUserBreakCategoryProvider& category, const Values& values)
      : CommonUleBreakpoint(location, category), values_(values) {}

  std::string GetSummary() override;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override { return kBreakType; }

  const Values& GetValues() const { return values_; }
  Values& EditValues() { return values_; }

private:
  // The request points into this: it stays where it is while the object lives.
  Values values_;
};

class Descriptor final : public BfUserBreakpointDescr {
public:
  // A new breakpoint's: empty texts, type 0, access 0.
  Descriptor() = default;
  explicit Descriptor(Object& object);

  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;

  Object* Described() const { return static_cast<Object*>(breakpoint); }

  std::string first;
  std::string second;
  uint32_t type = 0;
  uint32_t access = 0;

private:
  // Both texts read as numbers, with the indices; none when a text is no number.
  std::optional<Values> ReadValues() const;
};

}  // namespace TdAdvancedBreakpoint
