#include "driver/ui/trace/DbuTraceEditorView.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/SourcePosition.h"
#include "driver/framework/SourceRanges.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceFindList.h"
#include "driver/ui/trace/DbuTraceSetup.h"

namespace {

constexpr unsigned kFindInTraceText = 25881;
constexpr int32_t kSeparatorKind = 1;
constexpr int32_t kCommandKind = 0;

std::vector<DkLocation>& EditorLocations() {
  static auto* locations = new std::vector<DkLocation>;
  return *locations;
}

}  // namespace

void TraceEditorView::GetMenuItems(int32_t, std::vector<IdText>& items) {
  EditorLocations().clear();
  DbuTraceDataProvider2* provider = GetMainTraceProvider();
  if (!provider)
    return;
  if (IsTraceKernelReady()) {
    items.push_back({kSeparatorKind, 0, ""});
    items.push_back({kCommandKind, kFindInTraceCommand, LoadResourceString(kFindInTraceText)});
  }
  if (provider->GetRowCount() == 0)
    return;
  IfEditorPosition caret, other;
  GetCaretPosition(caret, other);
  const SourcePosition position(GetFileName(), static_cast<uint32_t>(caret.line), static_cast<uint32_t>(caret.column));
  std::vector<SourceRangeInfo> ranges;
  if (GetSourceRangeInfosAtPosition(position, ranges) == 0)
    for (const SourceRangeInfo& range : ranges)
      EditorLocations().push_back(range.GetLocation());
}

bool HasEditorLocations() { return !EditorLocations().empty(); }

void ForgetEditorLocations() { EditorLocations().clear(); }

void FindLocationsInTrace(DbuTraceDataProvider2* provider) {
  if (!provider)
    return;
  const DkZone code(MakeZoneFromKind(1, 0));
  std::vector<uint32_t> addresses;
  for (const DkLocation& location : EditorLocations()) {
    DkLocation converted;
    if (location.ConvertToZone(code, converted))
      addresses.push_back(static_cast<uint32_t>(converted.GetAddress()));
  }
  const std::vector<int64_t> hits = provider->FindRowsAtAddresses(addresses);
  ClearFindResults(provider);
  if (!hits.empty())
    SetFindResults(provider, hits);
}
