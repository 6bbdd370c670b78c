// Serialized texts are untrusted: a text that does not read, or stops inside its
// descriptor, creates nothing.
#include "driver/ui/breakpoints/DbpSerialization.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/MessageFormat.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace Dbp {

void SerializeUserBreakpoint(IfPerOStream& stream, DkUserBreakpointBase& breakpoint) {
  DkUserBreakCategoryProvider* category = breakpoint.GetCategory();
  stream << breakpoint.IsEnabled() << (category ? category->GetName() : std::string());
  breakpoint.Save(stream);
}

DkUserBreakCategoryProvider* FindCategoryByName(const std::string& name) {
  DkUserBreakCategoryProvider* found = nullptr;
  for (DkUserBreakCategoryProvider* category : ListBreakCategories())
    if (category->GetName() == name)
      found = category;
  return found;
}

DkUserBreakpointBase* DeserializeUserBreakpoint(IfPerIStream& stream) {
  bool enabled = false;
  std::string name;
  stream >> enabled >> name;
  if (stream.Failed())
    return nullptr;
  DkUserBreakCategoryProvider* category = FindCategoryByName(name);
  if (!category) {
    MessageFormat message(25681u);
    message % name;
    KernelWarning(message.Str());
    return nullptr;
  }
  DkUserBreakpointBase* breakpoint = category->ReadBreakpoint(stream);
  if (breakpoint)
    breakpoint->SetEnabled(enabled);
  return breakpoint;
}

bool GetUserBreakpointText(int32_t id, std::string& text) {
  text.clear();
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    if (breakpoint->GetId() == id) {
      IfPerOStream stream;
      SerializeUserBreakpoint(stream, *breakpoint);
      text = stream.Get();
      return true;
    }
  return false;
}

int32_t CreateUserBreakpointFromText(const std::string& text) {
  IfPerIStream stream;
  if (!stream.Set(text))
    return -1;
  DkUserBreakpointBase* breakpoint = DeserializeUserBreakpoint(stream);
  if (!breakpoint)
    return -1;
  KernelOption9();
  return breakpoint->GetId();
}

}  // namespace Dbp
