// The common part of the renderers (ranges, label texts, the label area, background and
// grid) and the golden display lists of the "Linear" and "Bars" rows.
#include "StripeGraphFixture.h"

#include "driver/ui/timeline/graphs/DbuStripeGraphAnalog.h"
#include "driver/ui/timeline/graphs/DbuStripeGraphBar.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

namespace {

using StripeGraphTest = StripeGraphFixture;

// Each unit of size adds 32 pixels to a fixed 2: 1 * 32 + 2 = 34, 2 * 32 + 2 = 66 and 4 * 32 + 2 =
// 130. The rows of the golden lists below are 34 pixels high for the same reason.
TEST_F(StripeGraphTest, HeightsBySize) {
  for (auto [size, height] : {std::pair{1, 34u}, {2, 66u}, {4, 130u}}) {
    RowSetup setup = Setup(4);
    setup.size = size;
    DbuStripeGraphAnalog graph(0, setup, Symbol(), &stripe);
    EXPECT_EQ(graph.GetHeight(), height);
  }
}

TEST_F(StripeGraphTest, RangeByLimitMode) {
  std::string name, scale, low, high;
  // Limit mode 0 takes its limits from SetObservedRange. The call already succeeds before a range
  // is known, so just its return value is checked at this point.
  DbuStripeGraphAnalog graph(3, Setup(4, 0), Symbol(), &stripe);
  // Auto limits wait for the observed range.
  EXPECT_TRUE(graph.GetLabelTexts(name, scale, low, high));
  graph.SetObservedRange(-4, 12);
  graph.GetLabelTexts(name, scale, low, high);
  EXPECT_EQ(name, "row 3");
  EXPECT_EQ(scale, "Linear");
  EXPECT_EQ(low, "-4");
  EXPECT_EQ(high, "12");

  // Mode 1 takes the factory range, so the observed 12 gives way to 255 on the same graph object.
  graph.ApplySetup(Setup(4, 1));
  graph.GetLabelTexts(name, scale, low, high);
  EXPECT_EQ(high, "255");
  graph.ApplySetup(Setup(4, 2, 5, 50));
  graph.GetLabelTexts(name, scale, low, high);
  EXPECT_EQ(low, "5");
  // Mode and upper limit stay the same and the lower limit alone moves from 5 to 6, so a setup
  // that differs in one limit must still be taken over.
  graph.ApplySetup(Setup(4, 2, 6, 50));
  graph.GetLabelTexts(name, scale, low, high);
  EXPECT_EQ(low, "6");
  // Observed ranges do not move custom limits.
  graph.SetObservedRange(-100, 100);
  graph.GetLabelTexts(name, scale, low, high);
  EXPECT_EQ(low, "6");
  // In mode 3 the call returns false, and the test leaves open what the four strings then hold.
  graph.ApplySetup(Setup(4, 3));
  EXPECT_FALSE(graph.GetLabelTexts(name, scale, low, high));
}

// Custom limits widen outwards to powers of ten: 3 goes down to 10^0 = 1 and 700 goes up to 10^3 =
// 1000. The labels show the widened limits, not the ones that were set.
TEST_F(StripeGraphTest, LogarithmicLimitsAreWholeDecades) {
  RowSetup setup = Setup(4, 2, 3, 700);
  setup.logarithmic = true;
  DbuStripeGraphAnalog graph(0, setup, Symbol(), &stripe);
  std::string name, scale, low, high;
  graph.GetLabelTexts(name, scale, low, high);
  EXPECT_EQ(scale, "Logarithmic");
  EXPECT_EQ(low, "1");
  EXPECT_EQ(high, "1000");
}

// With limits 7 and 7 the two labels would carry the same text. One label with format 0x826
// replaces them, and the absence of 0x822, the format of the upper label in the golden lists,
// shows that no separate upper label is left.
TEST_F(StripeGraphTest, EqualLimitsShowOneCentredLabel) {
  DbuStripeGraphBar graph(0, Setup(1, 2, 7, 7), Symbol(), &stripe);
  const auto ops = Draw(graph, axis, {});
  EXPECT_THAT(ops, Contains("DrawText \"7\" 2,0,98,32 0x826 #000006"));
  EXPECT_THAT(ops, Not(Contains(testing::HasSubstr("0x822"))));
}

TEST_F(StripeGraphTest, SignedRangeGridAroundTheZeroLine) {
  RowSetup setup = Setup(4, 2, -10, 30);
  setup.size = 2;
  DbuStripeGraphAnalog medium(0, setup, Symbol(true), &stripe);
  // 66 pixels: the zero line 49 from the top, two grid lines in the larger part above it;
  // the 17 pixels below leave no room for the "0".
  const auto ops = Draw(medium, axis, {});
  EXPECT_THAT(ops, Contains("Line 100,49-900,49 width 1 #000004"));
  EXPECT_THAT(ops, Contains("Line 100,16-900,16 width 1 #000003"));
  EXPECT_THAT(ops, Contains("Line 100,32-900,32 width 1 #000003"));
  EXPECT_THAT(ops, Not(Contains(StartsWith("DrawText \"0\""))));

  // At 130 pixels the zero line lies 97 from the top and leaves 33 pixels below it, enough for the
  // "0". Its label is 14 pixels high and centred on the line: 97 - 7 = 90 and 97 + 7 = 104.
  setup.size = 4;
  DbuStripeGraphAnalog large(0, setup, Symbol(true), &stripe);
  const auto largeOps = Draw(large, axis, {});
  EXPECT_THAT(largeOps, Contains("Line 100,97-900,97 width 1 #000004"));
  EXPECT_THAT(largeOps, Contains("DrawText \"0\" 2,90,98,104 0x822 #000006"));
}

TEST_F(StripeGraphTest, LinearRow) {
  // A column is 10 time units and column 100 stands for time 10000, so 12000 lands at 100 + 2000 /
  // 10 = 300 and 20000 at 1100. The last line is drawn towards that point beyond the right edge at
  // 900, which keeps its slope right inside the view.
  DbuStripeGraphAnalog graph(0, Setup(4), Symbol(true), &stripe);
  // ElementsAre pins the order as well as the content. The label area is painted first and then
  // excluded from clipping, so neither the background nor a graph line that starts left of the
  // view can paint over it.
  EXPECT_THAT(Draw(graph, axis, {Item(10000, 0), Item(12000, 50), Item(13000, 0xFF), EntryMark{15000, 80, 1, 0},
                                 Item(20000, 100)}),
              ElementsAre("FillSolidRect 0,0,100,34 #000004", "FrameRect 0,0,100,35 #000005",
                          "DrawText \"row 0\" 2,0,100,34 0x828 #000006", "DrawText \"100\" 2,0,98,32 0x822 #000006",
                          "DrawText \"0\" 2,0,98,32 0x82a #000006", "ExcludeClip 0,0,100,34",
                          "FillSolidRect 100,0,900,34 #c8c8c8", "Line 100,8-900,8 width 1 #000003",
                          "Line 100,16-900,16 width 1 #000003", "Line 100,24-900,24 width 1 #000003",
                          // the signed 0xFF is -1, below the range; a value-less item at the top
                          "Line 100,33-300,17 width 1 #000007", "Line 300,17-400,33 width 1 #000007",
                          "Line 400,33-600,0 width 1 #000007", "Line 600,0-1100,0 width 1 #000007"));
  // A line joins two items, so a single item inside the view leaves no trace in the graph colour.
  EXPECT_THAT(Draw(graph, axis, {Item(12000, 50)}), Not(Contains(testing::HasSubstr("#000007"))));
}

// A bar is drawn as two six-pixel stubs, 0 to 6 and 34 to 28, with the middle free for the value.
// Bars without a text keep the same gap, so the stubs do not depend on whether the value fits.
TEST_F(StripeGraphTest, BarsRow) {
  RowSetup setup = Setup(1);
  // The texts between the stubs depend on this flag. The item at 12000 sits at column 300 and its
  // "50" spans 291 to 309, 9 pixels to each side; the one-digit "9" at column 550 needs 5 to each
  // side.
  setup.showValues = true;
  DbuStripeGraphBar graph(0, setup, Symbol(), &stripe);
  EXPECT_THAT(Draw(graph, axis,
                   {Item(9000, 1), Item(12000, 50), Item(14000, 7), Item(14004, 8), Item(14100, 10), Item(14500, 9)}),
              ElementsAre("Font Sans 400", "Font Sans 400", "Font Sans 400", "Font Sans 400",
                          "FillSolidRect 0,0,100,34 #000004", "FrameRect 0,0,100,35 #000005",
                          "DrawText \"row 0\" 2,0,100,34 0x828 #000006", "DrawText \"100\" 2,0,98,32 0x822 #000006",
                          "DrawText \"0\" 2,0,98,32 0x82a #000006", "ExcludeClip 0,0,100,34",
                          "FillSolidRect 100,0,900,34 #c8c8c8",
                          // the time before the view has no bar
                          "Line 300,0-300,6 width 2 #000007", "Line 300,34-300,28 width 2 #000007",
                          "DrawText \"50\" 291,0,309,34 0x825 #000009",
                          // two values at one pixel: one bar, without a text
                          "Line 500,0-500,6 width 2 #000007", "Line 500,34-500,28 width 2 #000007",
                          // too close to the bar before for a text
                          "Line 510,0-510,6 width 2 #000007", "Line 510,34-510,28 width 2 #000007",
                          "Line 550,0-550,6 width 2 #000007", "Line 550,34-550,28 width 2 #000007",
                          "DrawText \"9\" 545,0,555,34 0x825 #000009"));
}

}  // namespace
