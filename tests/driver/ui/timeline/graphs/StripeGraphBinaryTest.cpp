// The "Boolean" row: its height from the text heights, runs of zero and non-zero values with
// their lengths, and the open ends of times that are not exact.
#include "StripeGraphFixture.h"

#include "driver/ui/timeline/graphs/DbuStripeGraphBinary.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using StripeGraphBinaryTest = StripeGraphFixture;

TEST_F(StripeGraphBinaryTest, HeightFollowsTheTextHeights) {
  struct Case {
    uint32_t title;
    uint32_t value;
    uint32_t height;
  } const cases[] = {{14, 14, 20}, {20, 10, 20}, {10, 30, 44}, {40, 4, 40}};
  DbuStripeGraphBinary graph(0, Setup(3), Symbol(), &stripe);
  for (const Case& c : cases) {
    graph.SetLineHeights(c.title, c.value);
    EXPECT_EQ(graph.GetHeight(), c.height) << c.title << " " << c.value;
  }
}

TEST_F(StripeGraphBinaryTest, RunsWithTheirLengths) {
  DbuStripeGraphBinary graph(0, Setup(3), Symbol(), &stripe);
  stripe.dataEnd = {0, 20000};
  EXPECT_THAT(
      Draw(graph, axis, {Item(11000, 1), Item(12000, 0), Item(15000, 1), Item(16000, 0)}),
      ElementsAre("Font Sans 400", "Font Sans 400", "FillSolidRect 0,0,100,20 #000004", "FrameRect 0,0,100,21 #000005",
                  "DrawText \"row 0\" 2,0,100,20 0x826 #000006", "ExcludeClip 0,0,100,20",
                  "FillSolidRect 100,0,900,20 #c8c8c8", "Font Sans 400",
                  // zero before the first value
                  "Line 100,10-200,10 width 1 #000007",
                  "FillSolidRect 200,3,300,17 #00000b", "Line 200,17-200,3 width 1 #000007",
                  "Line 200,3-300,3 width 1 #000007", "Line 300,3-300,17 width 1 #000007",
                  "Line 300,17-200,17 width 1 #000007", "DrawText \"1000\" 200,3,300,17 0x821 #000009",
                  "Line 300,10-600,10 width 1 #000007",
                  "FillSolidRect 600,3,700,17 #00000b", "Line 600,17-600,3 width 1 #000007",
                  "Line 600,3-700,3 width 1 #000007", "Line 700,3-700,17 width 1 #000007",
                  "Line 700,17-600,17 width 1 #000007", "DrawText \"1000\" 600,3,700,17 0x821 #000009",
                  // zero up to the data end, held at the view's right column
                  "Line 700,10-899,10 width 1 #000007"));
}

TEST_F(StripeGraphBinaryTest, AnInexactFirstZeroLeavesTheRunBeforeItOpen) {
  DbuStripeGraphBinary graph(0, Setup(3), Symbol(), &stripe);
  stripe.dataEnd = {0, 13000};
  EXPECT_THAT(Draw(graph, axis, {EntryMark{12000, 0, 0, 1}}),
              ElementsAre("FillSolidRect 0,0,100,20 #000004", "FrameRect 0,0,100,21 #000005",
                          "DrawText \"row 0\" 2,0,100,20 0x826 #000006", "ExcludeClip 0,0,100,20",
                          "FillSolidRect 100,0,900,20 #c8c8c8", "Font Sans 400",
                          // a short stub of the value before, its start unknown: only its right side
                          "FillSolidRect 297,3,300,17 #00000b", "Line 300,16-300,2 width 1 #000007",
                          "Line 300,10-400,10 width 1 #000007"));
}

}  // namespace
