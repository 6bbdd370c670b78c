// The flat columns carry no family background and no stripe, unlike the call columns.
#include "driver/ui/profiling/DbuFlatColumns.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/loadtime/DbuWindowTables.h"

namespace {

constexpr unsigned kFunctionTitle = 25741;
constexpr unsigned kSamplesTitle = 25877;
constexpr unsigned kSharesTitle = 25878;

}  // namespace

void AddFlatColumns(std::vector<ListCell>& columns) {
  // Entries 0 to 2 are read without a size check, so this table must be filled with at least three
  // styles before the first call.
  const std::vector<ListCellStyle>& styles = DbuWindowTables::profilingPlainStyles;
  // Loaded once, on the first call, and reused for every later header; the string resources must
  // be available by then.
  static const std::wstring titles[] = {LoadResourceStringW(kFunctionTitle), LoadResourceStringW(kSamplesTitle),
                                        LoadResourceStringW(kSharesTitle)};
  columns.push_back({titles[0], 220, 0, styles[0]});
  columns.push_back({titles[1], 80, 0, styles[1]});
  columns.push_back({titles[2], 100, 0, styles[2]});
}
