// The "Columns" row: a logarithmic scale in whole decades, overlapping columns merged into
// a stroke, "?" for an item without a value, and the open column of a single value that
// ended before the view.
#include "StripeGraphFixture.h"

#include "driver/ui/timeline/graphs/DbuStripeGraphCube.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using StripeGraphCubeTest = StripeGraphFixture;

DataLogSymbol Spanning(int32_t cycles) {
  DataLogSymbol symbol;
  symbol.noOfBytes = 2;
  symbol.data = cycles;
  return symbol;
}

TEST_F(StripeGraphCubeTest, LogarithmicColumns) {
  RowSetup setup = Setup(2, 2, 3, 700);
  setup.logarithmic = true;
  setup.showValues = true;
  DbuStripeGraphCube graph(0, setup, Spanning(1000), &stripe);
  EXPECT_THAT(
      WithoutFonts(Draw(graph, axis, {Item(12000, 3), Item(14000, 700), Item(14500, 30), EntryMark{17000, 9, 1, 0}})),
      ElementsAre("FillSolidRect 0,0,100,34 #000004", "FrameRect 0,0,100,35 #000005",
                  "DrawText \"row 0\" 2,0,100,34 0x828 #000006", "DrawText \"Logarithmic\" 2,0,100,34 0x820 #000006",
                  // 3..700 shown as the decades 1 to 1000, with a grid line at each decade
                  "DrawText \"1000\" 2,0,98,32 0x822 #000006", "DrawText \"1\" 2,0,98,32 0x82a #000006",
                  "ExcludeClip 0,0,100,34", "FillSolidRect 100,0,900,34 #c8c8c8", "Line 100,11-900,11 width 1 #000003",
                  "Line 100,22-900,22 width 1 #000003",
                  // 3: a low column, its text above its top
                  "Line 200,34-200,29 width 1 #00000b", "Line 200,29-300,29 width 1 #00000b",
                  "Line 300,29-300,33 width 2 #000005", "DrawText \"3\" 200,13,300,29 0x829 #000009",
                  // 700 and 30 overlap: one stroke from the bottom over both tops
                  "Line 400,34-400,18 width 2 #000007", "Line 400,18-400,2 width 2 #00000b",
                  // no value
                  "DrawText \"?\" 700,0,800,34 0x829 #000001"));
}

TEST_F(StripeGraphCubeTest, ASingleValueBeforeTheViewStaysOpen) {
  RowSetup setup = Setup(2);
  setup.showValues = true;
  DbuStripeGraphCube graph(0, setup, Spanning(1000), &stripe);
  const auto ops = WithoutFonts(Draw(graph, axis, {Item(5000, 50)}));
  EXPECT_THAT(std::vector<std::string>(ops.end() - 2, ops.end()),
              ElementsAre("Line 100,17-900,17 width 1 #000008", "DrawText \"50\" 110,1,900,17 0x828 #000008"));
}

}  // namespace
