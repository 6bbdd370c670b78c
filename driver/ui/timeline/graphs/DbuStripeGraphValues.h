// The value rules every row renderer of a stripe shares: an item's value as its entry
// declares it, the whole decades of a logarithmic range, where the zero line lies and the
// pixel row a value is drawn at.
#pragma once

#include "driver/ui/logs/DbuLogKeeper.h"

#include <cstdint>

namespace DbuStripeGraphValues {

// The row height of sizes 1, 2 and 4 (the renderers of two-level signals compute their own).
uint32_t RowHeight(int32_t size);

// The item's value cut to the entry's byte count, sign-extended when the entry is signed.
int64_t ItemValue(const EntryMark& item, const DataLogSymbol& symbol);
// An item written without a value shows "?".
inline bool HasValue(const EntryMark& item) { return item.extra != 0; }

// A logarithmic scale in hundredths of a decade, widened to whole decades. A limit of 0 or
// less has no logarithm and is shown as the decade of 1.
struct LogRange {
  int64_t low;
  int64_t high;
};
LogRange LogDecades(int64_t low, int64_t high);
// trunc(log10(v) x 100), the value of a logarithmic column; 0 for v of 1 or less.
int64_t LogValue(int64_t value);

// Where the zero line of a range (a, b) lies in a row: its distance from the top and the
// height below it. The line is inside only when the range spans 0.
struct ZeroLine {
  bool inside = false;
  int32_t offset = 0;
  int32_t below = 0;
};
ZeroLine PlaceZeroLine(bool valid, int64_t a, int64_t b, uint32_t height);

// The pixel row of a value in a row from top to top + height over the range (a, b), with
// the zero line zeroY; clipped tells that the value lies outside the range.
struct ValueY {
  int32_t y;
  bool clipped;
};
enum class Clip { kLevels, kColumns, kNone };
ValueY MapValue(int64_t v, int64_t a, int64_t b, int32_t top, uint32_t height, const ZeroLine& zero, Clip clip);

}  // namespace DbuStripeGraphValues
