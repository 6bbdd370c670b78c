// The axis band as the recording device context shows it, its height, and the tick labels
// of both units and of the wall-clock axis.
#include "TimeAxisFixture.h"

#include "driver/ui/timeline/axis/WallTimeAxisStandard.h"

#include "platform/orvikcore/IfFontDb.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;

namespace {

using TimeAxisBandTest = TimeAxisFixture;

// Draws the axis into a device context that records each operation as text, so a moved pixel,
// another colour or another drawing order fails the comparison. A minor tick is 10 pixels wide,
// and labelled ticks are counted from time 0, not from the left edge of the view. The label tests
// draw nothing: they ask for the text of a tick counted from the origin. The font database is
// shared, so a test that changes the fixed font sets it back to 12.
TEST_F(TimeAxisBandTest, HeightIsTheFixedFontAndTenPixels) {
  TimeAxisStandard axis(&window, 9);
  EXPECT_EQ(axis.GetHeight(), 12 + 10);
  IfFontDb::SetFont("DefaultFixed", "Mono", 20);
  // The height is cached: the larger font counts only after InvalidateHeight.
  EXPECT_EQ(axis.GetHeight(), 22);
  axis.InvalidateHeight();
  EXPECT_EQ(axis.GetHeight(), 30);
  IfFontDb::SetFont("DefaultFixed", "Mono", 12);
}

TEST_F(TimeAxisBandTest, BandWithTicksAndLabels) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 6);
  axis.left = 0;
  CDC dc;
  // At level 6 a tick is 100 cycles, so tick 10 stands at column 100 and reads 1000. Its four
  // characters of 6 pixels are centred there and start at 88. Each label is drawn twice, first a
  // grey copy one pixel right and down, then the black text over it.
  axis.Draw(&dc, RECT{0, 300, 110, 322});
  EXPECT_THAT(dc.Ops(),
              ElementsAre("FillSolidRect 0,300,110,322 #ffffff", "Line 1,305-111,305 width 1 #e1e1e1",
                          "Line 0,304-110,304 width 1 #000000",
                          // every 10th tick labelled, every 5th half long
                          "Line 0,302-0,308 width 1 #000000", "Line 10,303-10,304 width 1 #000000",
                          "Line 20,303-20,304 width 1 #000000", "Line 30,303-30,304 width 1 #000000",
                          "Line 40,303-40,304 width 1 #000000", "Line 50,303-50,306 width 1 #000000",
                          "Line 60,303-60,304 width 1 #000000", "Line 70,303-70,304 width 1 #000000",
                          "Line 80,303-80,304 width 1 #000000", "Line 90,303-90,304 width 1 #000000",
                          "Line 100,302-100,308 width 1 #000000", "Line 110,303-110,304 width 1 #000000",
                          "Font Mono 400", "TextOut -2,311 \"0\" #e1e1e1", "TextOut -3,310 \"0\" #000000",
                          "TextOut 89,311 \"1000\" #e1e1e1", "TextOut 88,310 \"1000\" #000000"));
  // Nothing in the state of the axis changes between paints.
  CDC again;
  axis.Draw(&again, RECT{0, 300, 110, 322});
  EXPECT_EQ(again.Ops(), dc.Ops());
}

TEST_F(TimeAxisBandTest, LabelsSpreadOutWhenWide) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 24);  // 100M cycles a tick
  axis.left = 0;
  // The view starts three ticks after 0, so tick 20 is 17 ticks in, at column 170; its label is
  // 100 pixels wide and starts at 120.
  axis.SetOrigin(100'000'000ull * 3);
  IfFontDb::SetFont("DefaultFixed", "Mono", 20);
  CDC dc;
  axis.Draw(&dc, RECT{0, 0, 1000, 22});
  IfFontDb::SetFont("DefaultFixed", "Mono", 12);
  std::vector<std::string> texts;
  // Leaving out the grey copies gives one entry per label.
  for (const std::string& op : dc.Ops())
    if (op.starts_with("TextOut") && op.ends_with("#000000")) texts.push_back(op);
  // The widest label, 11 characters of 10 pixels, needs two major ticks; the first labelled
  // tick is the 20th from time 0.
  EXPECT_THAT(texts, ElementsAre("TextOut 120,10 \"2000000000\" #000000", "TextOut 320,10 \"4000000000\" #000000",
                                 "TextOut 520,10 \"6000000000\" #000000", "TextOut 720,10 \"8000000000\" #000000",
                                 "TextOut 915,10 \"10000000000\" #000000"));
}

TEST_F(TimeAxisBandTest, NarrowBandDrawsOneTick) {
  for (uint64_t origin : {0u, 300u}) {
    SCOPED_TRACE(origin);
    TimeAxisStandard axis(&window, 0);
    InCycles(axis, 6);
    axis.left = 0;
    axis.SetOrigin(origin);
    CDC dc;
    axis.Draw(&dc, RECT{0, 0, 5, 22});
    const auto& ops = dc.Ops();
    // Two horizontal lines run along the band whatever its width; the third is the tick.
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const std::string& op) { return op.starts_with("Line"); }),
              2 + 1);
    const auto labels =
        std::count_if(ops.begin(), ops.end(), [](const std::string& op) { return op.starts_with("TextOut"); });
    // Tick 0 has a label, drawn in grey and black. Origin 300 puts tick 3 at the edge, which has
    // none.
    EXPECT_EQ(labels, origin == 0 ? 2 : 0);
  }
}

TEST_F(TimeAxisBandTest, SecondsLabels) {
  struct Case {
    int32_t level;
    uint64_t origin;
    int32_t tick;
    const char* label;
  } const cases[] = {
      {15, 0, 10, "0.01s"},        {24, 0, 10, "10s"},         {15, 0, 0, "0.00s"},
      {0, 0, 10, "0.0000001s"},    {18, 0, 15, "0.1s"},        {21, 0, 25, "2s"},
      {15, 3'000'000'000, 7, "3.00s"}, {30, 0, 10, "600s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TimeAxisStandard axis(&window, 0);
    Place(axis);
    axis.SetZoomLevel(c.level);
    // Set after the level, because a change of level aligns the origin to the new step.
    axis.SetOrigin(c.origin);
    EXPECT_EQ(axis.FormatSecondsLabel(c.tick), c.label);
  }
}

TEST_F(TimeAxisBandTest, CycleAndWallClockLabels) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 9);
  axis.SetOrigin(5000);
  EXPECT_EQ(axis.FormatCyclesLabel(3), "8000");

  struct Case {
    uint64_t microseconds;
    const char* label;
  } const cases[] = {
      {2'000'000, "2s"}, {1'500'000, "1500ms"}, {1500, "1500us"}, {0, "0us"}, {3000, "3ms"}, {999, "999us"},
  };
  WallTimeAxisStandard wall(&window, 0);
  Place(wall);
  // This axis counts in microseconds and labels with the largest of s, ms and us that divides the
  // time evenly: 1500000 is no whole number of seconds, so it reads 1500ms. Tick 0 makes the label
  // that of the origin itself.
  for (const Case& c : cases) {
    wall.SetOrigin(c.microseconds);
    EXPECT_EQ(wall.FormatCyclesLabel(0), c.label);
  }
  wall.SetZoomLevel(18);  // 1 s a tick
  wall.SetOrigin(0);
  EXPECT_EQ(wall.FormatCyclesLabel(7), "7s");
}

}  // namespace
