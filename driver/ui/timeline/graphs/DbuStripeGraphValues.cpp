// The value rules of the row renderers. Ratios are formed in floating point and truncated
// toward zero, so that a value at a limit lands on the row's edge.
#include "driver/ui/timeline/graphs/DbuStripeGraphValues.h"

#include <algorithm>
#include <cmath>

namespace DbuStripeGraphValues {

// Sizes 1, 2 and 4 give 34, 66 and 130 pixels.
uint32_t RowHeight(int32_t size) { return static_cast<uint32_t>(size) * 32 + 2; }

int64_t ItemValue(const EntryMark& item, const DataLogSymbol& symbol) {
  const int32_t bytes = std::clamp(symbol.noOfBytes, 0, 4);
  // Without bytes there is no sign bit, and the shift for it below would be negative.
  if (bytes == 0) return 0;
  const uint64_t mask = (uint64_t{1} << (8 * bytes)) - 1;
  const uint64_t value = item.value & mask;
  const uint64_t sign = uint64_t{1} << (8 * bytes - 1);
  // Two signed bytes 0xFFFE: 65534 - 65535 - 1 = -2.
  if (symbol.signedVal && (value & sign) != 0) return static_cast<int64_t>(value) - static_cast<int64_t>(mask) - 1;
  return static_cast<int64_t>(value);
}

int64_t LogValue(int64_t value) {
  if (value <= 1) return 0;
  // 250 has the logarithm 2.397 and gives 239.
  return static_cast<int64_t>(std::log10(static_cast<double>(value)) * 100);
}

LogRange LogDecades(int64_t low, int64_t high) {
  const double lowLog = std::log10(static_cast<double>(std::max<int64_t>(low, 1)));
  const double highLog = std::log10(static_cast<double>(std::max<int64_t>(high, 1)));
  const auto wholeLow = static_cast<int64_t>(lowLog);
  auto wholeHigh = static_cast<int64_t>(highLog) * 100;
  // The limits 5 and 250 give 0 to 300, because 239 is past the whole decade 200. A high of 100
  // stays at 200, and so does 101, whose hundredths truncate to 200 just as in LogValue.
  if (wholeHigh != static_cast<int64_t>(highLog * 100)) wholeHigh = static_cast<int64_t>(highLog + 1) * 100;
  return {wholeLow * 100, wholeHigh};
}

ZeroLine PlaceZeroLine(bool valid, int64_t a, int64_t b, uint32_t height) {
  ZeroLine zero;
  // The line stays at the bottom for an invalid range or one without negative values, and moves to
  // the top for one that ends at or below 0.
  zero.offset = static_cast<int32_t>(height);
  if (valid && a < 0 && a <= b) {
    zero.offset = 0;
    if (a < b && b > 0) {
      // For -10 to 30 over 64 pixels the line is 48 from the top, with 16 below it.
      zero.offset = static_cast<int32_t>(static_cast<double>(b) / static_cast<double>(b - a) * height);
      zero.inside = true;
    }
  }
  zero.below = static_cast<int32_t>(height) - zero.offset;
  return zero;
}

ValueY MapValue(int64_t v, int64_t a, int64_t b, int32_t top, uint32_t height, const ZeroLine& zero, Clip clip) {
  const int32_t bottom = top + static_cast<int32_t>(height);
  if (clip == Clip::kLevels && v > b) return {top, true};
  if (clip == Clip::kLevels && v < a) return {bottom, true};
  if (clip == Clip::kColumns && v > b) return {top, true};
  // One pixel above the bottom, so that a column clipped at the low end keeps some height.
  if (clip == Clip::kColumns && v < a) return {bottom - 1, true};
  // A range of a single value would divide by zero, so it counts as ratio 0.
  const double r = v == a || a == b ? 0.0 : static_cast<double>(v - a) / static_cast<double>(b - a);
  if (clip == Clip::kColumns || a >= 0)
    return {bottom - std::max<int32_t>(1, static_cast<int32_t>(r * height)), false};
  if (b <= 0 && a == b) return {top, false};
  if (b <= 0)
    return {top + static_cast<int32_t>(static_cast<double>(b - v) / static_cast<double>(b - a) * height), false};
  const int32_t zeroY = top + zero.offset;
  // Each side of zero has its own scale: the low limit lands on the bottom edge, the high limit on
  // the top.
  if (v < 0) return {zeroY + static_cast<int32_t>(static_cast<double>(v) / static_cast<double>(a) * zero.below), false};
  return {zeroY - static_cast<int32_t>(static_cast<double>(v) / static_cast<double>(b) * zero.offset), false};
}

}  // namespace DbuStripeGraphValues
