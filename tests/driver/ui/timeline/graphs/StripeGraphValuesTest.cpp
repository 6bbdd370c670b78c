// The renderers' value rules against figures worked out by hand: heights, values as their
// entries declare them, logarithmic decades, the zero line and the pixel rows of values.
#include "driver/ui/timeline/graphs/DbuStripeGraphValues.h"

#include <gtest/gtest.h>

namespace {

using namespace DbuStripeGraphValues;

// The bare height rule, 32 pixels per unit of size plus 2, checked without building a graph. The
// graph's GetHeight has to give the same three figures.
TEST(StripeGraphValuesTest, RowHeightsBySize) {
  EXPECT_EQ(RowHeight(1), 34u);
  EXPECT_EQ(RowHeight(2), 66u);
  EXPECT_EQ(RowHeight(4), 130u);
}

// The value is cut to the declared number of low bytes first and its sign extended afterwards.
// 0x17F in one signed byte therefore loses its upper byte and becomes 0x7F = 127, while 0xFF
// becomes -1. Three bytes extend from bit 23, so 0x800000 is -8388608, and a width of zero bytes
// gives 0.
TEST(StripeGraphValuesTest, ValuesAsTheEntryDeclaresThem) {
  struct Case {
    uint32_t raw;
    int32_t bytes;
    bool isSigned;
    // 64 bits wide because an unsigned four-byte entry reaches 4294967295, which a signed 32-bit
    // number cannot hold.
    int64_t value;
  } const cases[] = {
      {0xFF, 1, true, -1},           {0xFF, 1, false, 255},         {0x17F, 1, true, 127},
      {0x8000, 2, true, -32768},     {0x12345678, 2, false, 0x5678}, {0x800000, 3, true, -8388608},
      {0xFFFFFFFF, 4, true, -1},     {0xFFFFFFFF, 4, false, 4294967295}, {0x80000000, 4, true, INT32_MIN},
      {0x1234, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.raw << " in " << c.bytes);
    DataLogSymbol symbol;
    symbol.noOfBytes = c.bytes;
    symbol.signedVal = c.isSigned;
    EXPECT_EQ(ItemValue(EntryMark{0, c.raw, 1, 1}, symbol), c.value);
  }
  // The last field alone decides whether an item has a value; the raw 5 does not count when it is
  // 0.
  EXPECT_FALSE(HasValue(EntryMark{0, 5, 1, 0}));
}

// Logarithmic positions are whole numbers in hundredths of a decade. The low end rounds down and
// the high end up: 3..700 gives 0..300, since log10(700) is about 2.85. Limits that are powers of
// ten already stay put, as 10..1000 gives 100..300, and limits of zero or less count as 0.
TEST(StripeGraphValuesTest, LogarithmicRangesSpanWholeDecades) {
  struct Case {
    int64_t low;
    int64_t high;
    int64_t logLow;
    int64_t logHigh;
  } const cases[] = {
      {3, 700, 0, 300}, {10, 1000, 100, 300}, {1, 10, 0, 100}, {20, 999, 100, 300}, {0, 5, 0, 100}, {-7, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
    const LogRange range = LogDecades(c.low, c.high);
    EXPECT_EQ(range.low, c.logLow);
    EXPECT_EQ(range.high, c.logHigh);
  }
  // 100 * log10(700) is about 284.5 and is cut to 284, not rounded up. Zero has no logarithm and
  // is placed at 0, where the decade from 1 to 10 begins.
  EXPECT_EQ(LogValue(700), 284);
  EXPECT_EQ(LogValue(0), 0);
}

TEST(StripeGraphValuesTest, ZeroLineOfASignedRange) {
  // -10..30 over 64 pixels: a quarter of the row lies below zero.
  const ZeroLine spanning = PlaceZeroLine(true, -10, 30, 64);
  EXPECT_TRUE(spanning.inside);
  EXPECT_EQ(spanning.offset, 48);
  EXPECT_EQ(spanning.below, 16);

  // In these cases no line is drawn inside the row, yet offset and below must still add up to the
  // height. Ranges at or above zero put the offset at the bottom, 64, and negative ones at the
  // top, 0. An invalid range gives 64 even though -10..30 would span zero, and equal limits must
  // not lead to a division by zero.
  struct Case {
    bool valid;
    int64_t a;
    int64_t b;
    int32_t offset;
  } const cases[] = {
      {true, 0, 30, 64}, {true, -5, -5, 0}, {true, -30, -10, 0}, {false, -10, 30, 64}, {true, 5, 5, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    const ZeroLine zero = PlaceZeroLine(c.valid, c.a, c.b, 64);
    EXPECT_FALSE(zero.inside);
    EXPECT_EQ(zero.offset, c.offset);
    EXPECT_EQ(zero.below, 64 - c.offset);
  }
}

TEST(StripeGraphValuesTest, PixelRowsOfValues) {
  // Three kinds of range share the table below: one without negative values, one across zero with
  // 48 pixels above and 16 below the line, and one that ends at zero.
  const ZeroLine none = PlaceZeroLine(true, 0, 100, 64);
  const ZeroLine spanning = PlaceZeroLine(true, -10, 30, 64);
  const ZeroLine negative = PlaceZeroLine(true, -100, 0, 64);
  struct Case {
    int64_t v;
    int64_t a;
    int64_t b;
    const ZeroLine* zero;
    // Decides what happens outside the range. With 0..100, the value 150 stops at the top row 100
    // under kLevels but runs on to 164 - 96 = 68 under kNone. A value of -1 goes to 164 under
    // kLevels and stays at 163 under kColumns, and both report it as clipped.
    Clip clip;
    ValueY expected;
  } const cases[] = {
      // A row from 100 to 164; the lowest value still lifts one pixel off the bottom.
      {0, 0, 100, &none, Clip::kLevels, {163, false}},
      {50, 0, 100, &none, Clip::kLevels, {132, false}},
      {100, 0, 100, &none, Clip::kLevels, {100, false}},
      {150, 0, 100, &none, Clip::kLevels, {100, true}},
      {-1, 0, 100, &none, Clip::kLevels, {164, true}},
      {-1, 0, 100, &none, Clip::kColumns, {163, true}},
      {150, 0, 100, &none, Clip::kNone, {68, false}},
      {-50, -100, 0, &negative, Clip::kLevels, {132, false}},
      {30, -10, 30, &spanning, Clip::kLevels, {100, false}},
      {-5, -10, 30, &spanning, Clip::kLevels, {156, false}},
      {15, -10, 30, &spanning, Clip::kLevels, {124, false}},
      // Columns measure from the bottom whatever the signs.
      {-5, -10, 30, &spanning, Clip::kColumns, {156, false}},
      {10, -10, 30, &spanning, Clip::kColumns, {132, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " in " << c.a << ".." << c.b);
    // Across zero, levels scale each side by itself: -5 of -10 is half of the 16 pixels below the
    // line at 148, hence 156, and 15 of 30 is half of the 48 above it, hence 124.
    const ValueY y = MapValue(c.v, c.a, c.b, 100, 64, *c.zero, c.clip);
    EXPECT_EQ(y.y, c.expected.y);
    EXPECT_EQ(y.clipped, c.expected.clipped);
  }
}

}  // namespace
