// The serialized form of a user breakpoint (its enabled flag, its category's name, then
// what its descriptor writes), which the driver's texts and the saved settings share.
#pragma once

#include <cstdint>
#include <string>

class DkUserBreakCategoryProvider;
class DkUserBreakpointBase;
class IfPerIStream;
class IfPerOStream;

namespace Dbp {

void SerializeUserBreakpoint(IfPerOStream& stream, DkUserBreakpointBase& breakpoint);
// Null when the category is unknown (reported) or the payload does not read.
DkUserBreakpointBase* DeserializeUserBreakpoint(IfPerIStream& stream);
// The category of that name; when several answer it, the one the kernel lists last.
DkUserBreakCategoryProvider* FindCategoryByName(const std::string& name);

// False, with an empty text, when no breakpoint has the id.
bool GetUserBreakpointText(int32_t id, std::string& text);
// The new breakpoint's id, or -1 when the text makes none.
int32_t CreateUserBreakpointFromText(const std::string& text);

}  // namespace Dbp
