#include "driver/framework/DbuNavigation.h"

#include "driver/framework/DbuNameTables.h"
#include "driver/framework/SourcePosition.h"
#include "driver/framework/SourceRanges.h"
#include "platform/orvikcore/IfArgVarExpander.h"
#include "platform/orvikcore/IfRunMode.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void Expand(std::string text) { IfExpandSingleArgVars(text); }

// The IDE's text editor is a component of its own, which this system does not have.
[[noreturn]] void EditorNotBuilt(const char* routine) {
  throw std::logic_error(std::string(routine) + ": not built yet");
}

}  // namespace

void NavigateDisassembly(const DkLocation& location, bool flag) {
  char tail[48];
  std::snprintf(tail, sizeof tail, "%" PRId32 "_%" PRIx64 "$", location.GetZone().GetId(), location.GetAddress());
  Expand(std::string(flag ? kDisasmNavigatePrefix1 : kDisasmNavigatePrefix0) + tail);
}

void UnshowDisassemblyNavigation() { Expand(std::string(kDisasmNavigateUnshow)); }

bool ShowSourcePosition(const SourcePosition&) {
  if (!IfUsingModeIsOW())
    return false;
  EditorNotBuilt("ShowSourcePosition");
}

void UnshowSourceNavigation() {
  if (IfUsingModeIsOW())
    EditorNotBuilt("UnshowSourceNavigation");
}

bool NavigateToSource(const DkLocation& location) {
  if (!IfUsingModeIsOW())
    return false;
  std::vector<SourceRangeInfo> ranges;
  if (GetSourceRangeInfosAt(location, ranges) == 0) {
    for (const SourceRangeInfo& range : ranges) {
      SourceSpan span;
      if (range.GetRange(span))
        return ShowSourcePosition(span.GetStart());
    }
  }
  UnshowSourceNavigation();
  return false;
}
