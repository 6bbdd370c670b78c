#include "driver/framework/DbuNavigation.h"

#include "driver/framework/DbuNameTables.h"
#include "driver/framework/SourcePosition.h"
#include "driver/framework/SourceRanges.h"
#include "platform/orvikcore/IfArgVarExpander.h"
#include "platform/orvikcore/IfRunMode.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void Expand(std::string text) { IfExpandSingleArgVars(text); }

}  // namespace

void NavigateDisassembly(const DkLocation& location, bool flag) {
  char tail[48];
  std::snprintf(tail, sizeof tail, "%" PRId32 "_%" PRIx64 "$", location.GetZone().GetId(), location.GetAddress());
  Expand(std::string(flag ? kDisasmNavigatePrefix1 : kDisasmNavigatePrefix0) + tail);
}

void UnshowDisassemblyNavigation() { Expand(std::string(kDisasmNavigateUnshow)); }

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
