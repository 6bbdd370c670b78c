#include "compiler_core/optimizer/looptransforms/GoUnrollMessages.h"

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/entry/GoMessages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Positions already reported, one list per message and trip-count kind; pragmas are few.
bool FirstAt(std::vector<DiSourceRange>& reported, const DiSourceRange& position) {
  if (std::find(reported.begin(), reported.end(), position) != reported.end()) return false;
  reported.push_back(position);
  return true;
}

}  // namespace

void GoReportUnrollTruncated(const DiSourceRange& position, uint32_t requested, uint32_t used, bool runtime) {
  static std::vector<DiSourceRange> constantCounts;
  static std::vector<DiSourceRange> runtimeCounts;
  // The factors play no part in the lookup: after 8 cut to 4, a later 8 cut to 2 at the same
  // position and count kind is dropped.
  if (!FirstAt(runtime ? runtimeCounts : constantCounts, position)) return;
  MsConsole::Instance().ReportStrings(MsConsole::kWarning, kGoUnrollTruncated, position, std::to_string(requested),
                                      std::to_string(used));
}

void GoReportCouldNotUnroll(const DiSourceRange& position) {
  static std::vector<DiSourceRange> reported;
  if (!FirstAt(reported, position)) return;
  MsConsole::Instance().ReportStrings(MsConsole::kWarning, kGoCouldNotUnroll, position, "", "");
}
