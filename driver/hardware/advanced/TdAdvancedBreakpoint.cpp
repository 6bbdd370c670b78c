// The advanced breakpoint category, its breakpoints and their descriptor: what the page
// edits, how an edit reaches the target, and the saved form.
#include "driver/hardware/advanced/TdAdvancedBreakpoint.h"

#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/hardware/advanced/TdAdvancedTypes.h"
#include "driver/hardware/advanced/TdBpAdvancedPage.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace TdAdvancedBreakpoint {

const char kCategoryName[] = "ADVANCED_BREAKPOINT";

namespace {

constexpr unsigned kDisplayName = 1001;

std::unique_ptr<Category>& CategorySlot() {
  static std::unique_ptr<Category> category;
  return category;
}

// The location is the first value: the address the breakpoint is listed and placed at.
DkUle LocationOf(const std::string& text) { return MakeUle(text, true, 1); }

}  // namespace

Category* CurrentCategory() { return CategorySlot().get(); }

void CreateCategory() {
  if (!CategorySlot())
    CategorySlot() = std::make_unique<Category>();
}

void DestroyCategory() {
  Category* category = CurrentCategory();
  if (!category)
    return;
  DbuDropBreakpoints(*category);
  CategorySlot().reset();
}

std::string Category::GetDisplayName() { return MessageFormat(kDisplayName).Str(); }

bool Category::DeleteBreakpoint(DkUserBreakpointBase* breakpoint) {
  if (!breakpoint->PrepareDelete())
    return false;
  delete breakpoint;
  return true;
}

const CRuntimeClass* Category::GetPageClass() { return &TdBpAdvancedPage::kRuntimeClass; }

std::unique_ptr<BfUserBreakpointDescr> Category::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  auto* object = dynamic_cast<Object*>(breakpoint);
  return object ? std::make_unique<Descriptor>(*object) : nullptr;
}

bool Category::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  auto* object = dynamic_cast<Object*>(breakpoint);
  if (!object)
    return false;
  const Values& values = object->GetValues();
  stream << object->Location().ToStringAlt() << object->IsEnabled() << values.first << values.second << values.type
         << values.access;
  return true;
}

// A record cut short registers nothing: its values would be the zeros of the missing words.
bool Category::LoadBreakpoint(IfPerIStream& stream) {
  std::string location;
  bool enabled = false;
  Values values;
  stream >> location >> enabled >> values.first >> values.second >> values.type >> values.access;
  if (stream.Failed())
    return false;
  auto* object = new Object(LocationOf(location), *this, values);
  object->SetEnabled(enabled);
  object->Attach(*this);
  return true;
}

std::string Object::GetSummary() { return Descriptor(*this).GetText(); }

bool Object::CreateLowLevelBreak(const DkLocation& at, uint32_t) {
  const uint32_t kind = kRequestKindBase + AdvancedKind(values_.type, values_.access);
  return AddLowLevelBreak(at, kind, 1, reinterpret_cast<uintptr_t>(&values_.first));
}

Descriptor::Descriptor(Object& object)
    : BfUserBreakpointDescr(object),
      first(ValueText(object.GetValues().first)),
      second(ValueText(object.GetValues().second)),
      type(object.GetValues().type),
      access(object.GetValues().access) {}

std::optional<Values> Descriptor::ReadValues() const {
  const std::optional<uint32_t> firstValue = ReadValue(first);
  const std::optional<uint32_t> secondValue = ReadValue(second);
  if (!firstValue || !secondValue)
    return std::nullopt;
  return Values{*firstValue, *secondValue, type, access};
}

bool Descriptor::Validate() { return ReadValues() && type < kTypeCount && access < kAccessCount; }

std::string Descriptor::GetText() { return Description(type, access, first, second); }

// An edit of an existing breakpoint that cannot be read leaves it as it was.
bool Descriptor::Apply() {
  if (Settled())
    return true;
  const std::optional<Values> values = ReadValues();
  if (!values)
    return false;
  if (isNew) {
    Category* category = CurrentCategory();
    if (!category)
      return false;
    auto* object = new Object(LocationOf(first), *category, *values);
    object->SetEnabled(enabled);
    object->Attach(*category);
    return true;
  }
  Object* object = Described();
  if (!object)
    return true;
  // Placed again with the new kind and values; the location stays the one it was made at.
  object->EditValues() = *values;
  object->Rearm(enabled);
  return true;
}

}  // namespace TdAdvancedBreakpoint
