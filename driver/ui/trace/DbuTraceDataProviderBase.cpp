// The default row walks, row selection and function lookup of every trace provider.
#include "driver/ui/trace/DbuTraceDataProviderBase.h"

#include "driver/framework/SourceRanges.h"

bool DbuTraceDataProvider::SelectRow(uint64_t row) {
  DkLocation location;
  if (!GetRow(row, location, nullptr, nullptr))
    return false;
  GetRemapper()->GetRemappedValue(location);
  return true;
}

DbuTraceDataProvider::RowPlace DbuTraceDataProvider::PlaceOfRow(uint64_t row) {
  DkLocation location;
  bool noLocation = true;
  if (!GetRow(row, location, nullptr, &noLocation))
    return RowPlace::unreadable;
  return noLocation ? RowPlace::none : RowPlace::located;
}

uint64_t DbuTraceDataProvider::NextLocatedRow(uint64_t row) {
  for (uint64_t i = row + 1; i < GetRowCount(); ++i) {
    const RowPlace place = PlaceOfRow(i);
    if (place != RowPlace::none)
      return place == RowPlace::located ? i : row;
  }
  return row;
}

uint64_t DbuTraceDataProvider::PreviousLocatedRow(uint64_t row) {
  for (uint64_t i = row; i-- > 0;) {
    const RowPlace place = PlaceOfRow(i);
    if (place != RowPlace::none)
      return place == RowPlace::located ? i : row;
  }
  return row;
}

DkSymbol DbuTraceDataProvider::FindFunction(const DkLocation& location) {
  std::vector<SourceRangeInfo> ranges;
  if (GetSourceRangeInfosAt(location, ranges) == 0 && !ranges.empty()) {
    const int32_t function = ranges.front().GetFunctionSymbol().GetHandle();
    if (function != 0)
      return DkSymbol(function);
  }
  // Code without source: the nearest symbols at or after the place. A walk that stops
  // moving ends, or a kernel that keeps answering the same place would hold us here.
  DkLocation at;
  for (bool found = NextSymbolLocation(location, true, false, at); found;) {
    for (const DkSymbol& symbol : GetSymbolsAt(at)) {
      if (symbol.IsFlagged())
        continue;
      if (symbol.AsAsmLabelSymbol().GetHandle() != 0)
        return DkSymbol(symbol.GetHandle());
      if (symbol.AsFunctionSymbol().GetHandle() != 0 && !IsExcludedFunction(symbol.GetQualifiedName()))
        return DkSymbol(symbol.GetHandle());
    }
    DkLocation next;
    found = NextSymbolLocation(at, true, true, next) && next != at;
    at = next;
  }
  return DkSymbol();
}
