// The "Levels" row: a step line with texts in the boxes under the levels, a value above the
// range clipped to the top, "?" for an item without a value, and two values at one pixel
// merged into one stroke.
#include "StripeGraphFixture.h"

#include "driver/ui/timeline/graphs/DbuStripeGraphLine.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using StripeGraphLineTest = StripeGraphFixture;

TEST_F(StripeGraphLineTest, LevelsRow) {
  RowSetup setup = Setup(0);
  setup.showValues = true;
  DbuStripeGraphLine graph(0, setup, Symbol(), &stripe);
  stripe.dataEnd = {0, 18000};
  const std::vector<EntryMark> items{Item(12000, 50), Item(14000, 0xFF), EntryMark{15000, 80, 1, 0}, Item(16000, 20),
                                     Item(16004, 80)};
  EXPECT_THAT(
      WithoutFonts(Draw(graph, axis, items)),
      ElementsAre(
          "FillSolidRect 0,0,100,34 #000004", "FrameRect 0,0,100,35 #000005",
          "DrawText \"row 0\" 2,0,100,34 0x828 #000006", "DrawText \"100\" 2,0,98,32 0x822 #000006",
          "DrawText \"0\" 2,0,98,32 0x82a #000006", "ExcludeClip 0,0,100,34", "FillSolidRect 100,0,900,34 #c8c8c8",
          "Line 100,8-900,8 width 1 #000003", "Line 100,16-900,16 width 1 #000003", "Line 100,24-900,24 width 1 #000003",
          // 50, on a shaded background as the first of every two values
          "FillSolidRect 300,0,500,34 #c0c0c0", "Line 300,8-500,8 width 1 #000003", "Line 300,16-500,16 width 1 #000003",
          "Line 300,24-500,24 width 1 #000003", "Line 300,17-300,17 width 1 #000007",
          "Line 300,17-500,17 width 1 #000007", "DrawText \"50\" 300,17,500,34 0x829 #000009",
          // 255 lies above the range: at the top, in the highlight colour
          "Line 500,17-500,0 width 1 #000007", "Line 500,0-600,0 width 1 #000001",
          "DrawText \"255\" 500,0,600,34 0x829 #000001",
          // no value
          "FillSolidRect 600,0,700,34 #c0c0c0", "Line 600,8-700,8 width 1 #000003", "Line 600,16-700,16 width 1 #000003",
          "Line 600,24-700,24 width 1 #000003", "DrawText \"?\" 600,0,700,34 0x829 #000001",
          // 20 and 80 at one pixel: one stroke over both, from the bottom where "?" left it
          "FillSolidRect 700,0,701,34 #c0c0c0", "Line 700,8-701,8 width 1 #000003", "Line 700,16-701,16 width 1 #000003",
          "Line 700,24-701,24 width 1 #000003", "Line 700,7-700,34 width 1 #000007", "Line 700,34-701,34 width 1 #000007",
          // and 80 goes on to the data end, held at the view's right column
          "FillSolidRect 701,0,899,34 #c0c0c0", "Line 701,8-899,8 width 1 #000003", "Line 701,16-899,16 width 1 #000003",
          "Line 701,24-899,24 width 1 #000003", "Line 701,7-701,7 width 1 #000007", "Line 701,7-899,7 width 1 #000007",
          "DrawText \"80\" 701,7,899,34 0x829 #000009"));
}

TEST_F(StripeGraphLineTest, TextsThatDoNotFitAreDroppedOrMovedOutOfTheirBox) {
  RowSetup setup = Setup(0);
  setup.showValues = true;
  setup.solid = true;
  DbuStripeGraphLine graph(0, setup, Symbol(), &stripe);
  stripe.dataEnd = {0, 12010};
  // 20 and 90 have one and two pixels: no room for their texts. 10 lies 3 pixels above the
  // bottom, too low for its text: above the level instead. A value past the view ends the
  // row at the view's right column, and its own segment is not kept.
  const auto ops = WithoutFonts(Draw(graph, axis, {Item(12000, 20), Item(12005, 90), Item(12030, 10), Item(90000, 5)}));
  EXPECT_THAT(std::vector<std::string>(ops.begin() + 10, ops.end()),
              ElementsAre("FillSolidRect 300,0,301,34 #c0c0c0", "Line 300,8-301,8 width 1 #000003",
                          "Line 300,16-301,16 width 1 #000003", "Line 300,24-301,24 width 1 #000003",
                          "FillSolidRect 300,28,301,34 #00000b", "Line 300,28-300,28 width 1 #000007",
                          "Line 300,28-301,28 width 1 #000007",
                          "FillSolidRect 301,4,303,34 #00000b", "Line 301,28-301,4 width 1 #000007",
                          "Line 301,4-303,4 width 1 #000007",
                          "FillSolidRect 303,0,899,34 #c0c0c0", "Line 303,8-899,8 width 1 #000003",
                          "Line 303,16-899,16 width 1 #000003", "Line 303,24-899,24 width 1 #000003",
                          "FillSolidRect 303,31,899,34 #00000b", "Line 303,4-303,31 width 1 #000007",
                          "Line 303,31-899,31 width 1 #000007", "DrawText \"10\" 303,15,899,31 0x829 #000009"));
}

}  // namespace
