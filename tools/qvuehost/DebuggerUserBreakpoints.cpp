// The "bp" and "hits" commands: the driver's user breakpoints as the IDE's breakpoint
// window reaches them, through the kernel's lists and the plug-in entries behind them.
// The lists are copies: a driver's worker may change the kernel's while a plug-in entry
// runs, and the kernel lets its lock go for each.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBreakpointCalls.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace qvuehost {

namespace {

namespace pk = platform::kernel;

// Matches the exact, case-sensitive name that "bp categories" prints in front of the parentheses,
// not the display name; the first match wins and an unknown name gives nullopt.
std::optional<pk::BreakCategoryRecord> CategoryNamed(const std::string& name) {
  for (const pk::BreakCategoryRecord& category : pk::BreakCategories())
    if (pk::CategoryName(category) == name)
      return category;
  return std::nullopt;
}

// The whole text has to be one decimal number in int32_t range: "12" passes, while "", "12x" and
// "+5" fail. A negative number passes, so callers leave it to the lookup to reject it. Use value
// only after true, since "12x" still stores 12.
bool ReadId(const std::string& text, int32_t& value) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

std::string Line(const pk::UserBreakpointRecord& breakpoint, bool details) {
  return std::to_string(breakpoint.id) + (pk::IsUserBreakpointEnabled(breakpoint) ? " on  " : " off ") +
         pk::UserBreakpointText(breakpoint, details);
}

}  // namespace

void Debugger::SendEvent(int32_t code) { pk::TheKernel().Notify(code); }

// The buffer has one slot more than the kernel has breakpoints, so it is never empty and data()
// can always be passed on. The entry's answer is the number of ids it filled in; zero or a
// negative answer gives an empty list.
std::vector<int32_t> Debugger::HitIds() {
  std::vector<int32_t> ids(pk::UserBreakpoints().size() + 1);
  const int16_t copied = entries_.DriverGetUserBreakpointIds(static_cast<int32_t>(ids.size()), ids.data());
  ids.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return ids;
}

void Debugger::ShowHits() {
  std::string line = "hits:";
  for (int32_t id : HitIds())
    line += " " + std::to_string(id);
  Out(line);
}

// The first word picks the branch, and each branch reads its own operands from the same stream, so
// the order of the reads is the command's syntax.
void Debugger::UserBreakpoints(const std::string& rest) {
  std::istringstream words(rest);
  std::string verb;
  words >> verb;
  if (verb == "categories") {
    for (const pk::BreakCategoryRecord& category : pk::BreakCategories())
      Out(pk::CategoryName(category) + " (" + pk::CategoryDisplayName(category) + ")");
    return;
  }
  if (verb == "list") {
    std::string form;
    words >> form;
    for (const pk::UserBreakpointRecord& breakpoint : pk::UserBreakpoints())
      Out(Line(breakpoint, form == "long"));
    return;
  }
  if (verb == "new") {
    std::string name, location, type;
    words >> name >> location >> type;
    const std::optional<pk::BreakCategoryRecord> category = CategoryNamed(name);
    if (!category)
      return Refuse("bp new: no breakpoint category '" + name + "'");
    // Zero stands for "not chosen": leaving the type out and typing 0 both lead to the search
    // below.
    int32_t breakType = 0;
    if (!type.empty() && !ReadId(type, breakType))
      return Refuse("bp new: bad break type '" + type + "'");
    // Takes the lowest type from 1 to 4 that the category supports: if it supports 2 and 3, the
    // loop stops with 2. A type the user gave skips the loop and is checked afterwards.
    for (int32_t candidate = 1; breakType == 0 && candidate <= 4; ++candidate)
      if (pk::CategorySupportsBreakType(*category, static_cast<int16_t>(candidate)))
        breakType = candidate;
    if (breakType == 0 || !pk::CategorySupportsBreakType(*category, static_cast<int16_t>(breakType)))
      return Refuse("bp new: " + name + " takes no break type " + (type.empty() ? "of the kernel's" : type));
    std::string error;
    // A zero handle means failure, with the reason in error. The handle is not the id that the
    // other verbs take, so the record is fetched to learn that id.
    const int32_t handle = pk::CreateBreakpointAt(*category, location, static_cast<int16_t>(breakType), error);
    const std::optional<pk::UserBreakpointRecord> made = handle ? pk::UserBreakpointWithHandle(handle) : std::nullopt;
    if (!made)
      return Refuse("bp new: " + location + ": " + error);
    // A breakpoint that cannot be enabled is kept and reported as disabled, so it can still be
    // enabled or deleted by its id.
    const bool placed = pk::EnableUserBreakpoint(*made, true);
    Out("breakpoint " + std::to_string(made->id) + ": " + pk::UserBreakpointText(*made, false) +
        (placed ? "" : " (disabled: it cannot be placed)"));
    return;
  }
  if (verb == "enable" || verb == "disable" || verb == "delete" || verb == "edit") {
    std::string number;
    words >> number;
    int32_t id = 0;
    // Text that is no number and an id nobody has both end as nullopt, and so in the same refusal.
    const std::optional<pk::UserBreakpointRecord> breakpoint =
        ReadId(number, id) ? pk::UserBreakpointWithId(id) : std::nullopt;
    if (!breakpoint)
      return Refuse("bp " + verb + ": no breakpoint '" + number + "'");
    if (verb == "edit") {
      // Whatever the edit's dialog did, the breakpoint as it is now.
      const bool accepted = pk::EditUserBreakpoint(*breakpoint);
      // The record above is a copy from before the edit, so it is fetched again by id. If the
      // breakpoint no longer exists, nothing is printed.
      if (const std::optional<pk::UserBreakpointRecord> edited = pk::UserBreakpointWithId(id))
        Out(Line(*edited, false) + (accepted ? "" : " (the edit was not accepted)"));
      return;
    }
    const bool done =
        verb == "delete" ? pk::DeleteUserBreakpoint(*breakpoint) : pk::EnableUserBreakpoint(*breakpoint, verb == "enable");
    if (!done)
      Refuse("bp " + verb + ": breakpoint " + number + " refused");
    return;
  }
  if (verb == "text") {
    std::string number;
    words >> number;
    int32_t id = 0;
    // Called with no buffer, the entry answers the length of the text. The -1 for an unreadable
    // number is set here, without asking the driver, though the refusal words it as the driver's
    // answer.
    const int32_t needed = ReadId(number, id) ? entries_.DriverGetUserBreakpointText(id, 0, nullptr) : -1;
    if (needed <= 0)
      return Refuse("bp text: no breakpoint '" + number + "' (the driver answered " + std::to_string(needed) + ")");
    // One more byte than the length, for the terminator: a length of 12 gives a buffer of 13. The
    // vector starts zeroed, so a shorter text still ends properly.
    std::vector<char> text(static_cast<size_t>(needed) + 1);
    entries_.DriverGetUserBreakpointText(id, needed + 1, text.data());
    Out(text.data());
    return;
  }
  if (verb == "from-text") {
    std::string text;
    // Takes the rest of the line, inner spaces included, where >> would stop at the first word;
    // std::ws drops only the blanks in front.
    std::getline(words >> std::ws, text);
    const int32_t id = entries_.DriverCreateUserBreakpoint(text.c_str());
    // A positive answer is the new breakpoint's id; zero or a negative one is a failure code,
    // shown in the refusal.
    const std::optional<pk::UserBreakpointRecord> made = id > 0 ? pk::UserBreakpointWithId(id) : std::nullopt;
    if (!made)
      return Refuse("bp from-text: the text makes no breakpoint (the driver answered " + std::to_string(id) + ")");
    Out("breakpoint " + std::to_string(id) + ": " + pk::UserBreakpointText(*made, false));
    return;
  }
  // Reached by an empty verb as well, so a bare "bp" lists the commands.
  Refuse("bp: unknown command '" + verb +
         "' (categories, new, list, enable, disable, delete, edit, text, from-text)");
}

}  // namespace qvuehost
