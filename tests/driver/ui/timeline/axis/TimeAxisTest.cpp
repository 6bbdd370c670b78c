// The axes' mapping between times and columns, zoom, scrolling, the change check, the unit
// switch, the menus and the saved view.
#include "TimeAxisFixture.h"

#include "driver/ui/timeline/axis/WallTimeAxisStandard.h"

#include "platform/orvikcore/IfContentStorage.h"

#include <gmock/gmock.h>

#include <memory>
#include <random>

using testing::ElementsAre;
using testing::Field;

namespace {

using TimeAxisTest = TimeAxisFixture;

// Checks the arithmetic that ties origin, zoom level and unit to columns, without drawing. The
// origin is a count in the axis's current unit: cycles, nanoseconds in the seconds unit, or
// microseconds on the wall-clock axis; the standard axis takes and returns times in cycles
// whatever its unit. A level is a row of a step table, and the step is one minor tick of ten
// columns; in cycles the rows go 1, 2, 5, 10, so level 6 is 100 cycles and level 9 is 1000. Tests
// set the level before the origin, since a change of level aligns the origin.
constexpr TimePoint At(uint64_t time) { return {0, time}; }

TEST_F(TimeAxisTest, ZoomStopsAtTheEndsOfTheTable) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 0);
  axis.SetOrigin(70);
  // Already at the finest row: the call returns false and must leave the origin alone too.
  EXPECT_FALSE(axis.ZoomIn(1));
  EXPECT_EQ(axis.GetZoomLevel(), 0);
  EXPECT_EQ(axis.GetOrigin(), 70u);

  axis.SetZoomLevel(32);
  // Read after the level is set, as that call may itself have aligned the origin.
  const uint64_t origin = axis.GetOrigin();
  EXPECT_FALSE(axis.ZoomOut(1));
  EXPECT_EQ(axis.GetZoomLevel(), 32);
  EXPECT_EQ(axis.GetOrigin(), origin);

  axis.SetZoomLevel(1);
  // A zoom by more rows than are left stops at the end and still returns true, because the level
  // did change.
  EXPECT_TRUE(axis.ZoomIn(3));
  EXPECT_EQ(axis.GetZoomLevel(), 0);
  EXPECT_TRUE(axis.ZoomOut(100));
  EXPECT_EQ(axis.GetZoomLevel(), 32);
}

TEST_F(TimeAxisTest, ZoomAlignsTheOriginToTheNewStep) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 0);
  axis.SetOrigin(123457);
  axis.SetZoomLevel(11);  // 5k cycles
  // Alignment rounds down to a multiple of the step: 123457 becomes 24 * 5000. At 50k the same
  // rule takes 120000 to 100000.
  EXPECT_EQ(axis.GetOrigin(), 120000u);
  axis.ZoomOut(1);  // 10k
  EXPECT_EQ(axis.GetOrigin(), 120000u);
  axis.ZoomOut(2);  // 50k
  EXPECT_EQ(axis.GetOrigin(), 100000u);
  // A level out of the table is used as its nearest row.
  axis.SetZoomLevel(-4);
  EXPECT_EQ(axis.GetZoomLevel(), 0);
  axis.SetZoomLevel(99);
  EXPECT_EQ(axis.GetZoomLevel(), 32);
}

TEST_F(TimeAxisTest, ScrollingByStepAndPage) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 6);  // 100 cycles a tick, a page of 79 ticks
  // At origin 0 there is nothing to scroll back to, by step or by page, and the result says so.
  EXPECT_FALSE(axis.ScrollBack(0));
  EXPECT_FALSE(axis.ScrollBack(1));

  // Kind 0 moves by a tick and kind 1 by a page, 79 * 100 = 7900 cycles. Kind 2 leaves the origin
  // alone yet returns true. Going back stops at 0, as from 60, where an unsigned subtraction would
  // wrap.
  struct Case {
    uint64_t origin;
    bool forward;
    int32_t kind;
    uint64_t after;
  } const cases[] = {
      {0, true, 0, 100},        {0, true, 1, 7900},        {500, true, 2, 500},
      {100, false, 0, 0},       {60, false, 0, 0},         {300, false, 0, 200},
      {7900, false, 1, 0},      {8000, false, 1, 100},     {500, false, 2, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin << (c.forward ? " forward " : " back ") << c.kind);
    axis.SetOrigin(c.origin);
    EXPECT_TRUE(c.forward ? axis.ScrollForward(c.kind) : axis.ScrollBack(c.kind));
    EXPECT_EQ(axis.GetOrigin(), c.after);
  }
}

TEST_F(TimeAxisTest, TimesAndColumns) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 6);
  axis.SetOrigin(10000);
  // 800 columns of 10 cycles each: the view is 10000 <= t < 18000.
  EXPECT_EQ(axis.GetStartTime(), At(10000));
  // The end time is one more than the first time outside the view: 10000 + 800 * 10 + 1. Time
  // 18000 is therefore below it and still not visible.
  EXPECT_EQ(axis.GetEndTime(), At(18001));
  EXPECT_TRUE(axis.IsTimeVisible(At(10000)));
  EXPECT_TRUE(axis.IsTimeVisible(At(17999)));
  EXPECT_FALSE(axis.IsTimeVisible(At(18000)));
  EXPECT_FALSE(axis.IsTimeVisible(At(9999)));

  // The first number of a TimePixel is 0 inside the view, 1 before it and 2 after it. Clipping
  // changes the column but keeps that number. Times go to the nearest column, halves up: 10004 is
  // 0.4 columns in and stays at 100, 10005 is 0.5 and goes to 101. A column too large for 32 bits
  // is held at INT32_MAX.
  struct Case {
    uint64_t time;
    TimePixel clipped;
    TimePixel unclipped;
  } const cases[] = {
      {10000, {0, 100}, {0, 100}},
      {10004, {0, 100}, {0, 100}},
      {10005, {0, 101}, {0, 101}},
      {17990, {0, 899}, {0, 899}},
      // Rounded toward the origin: 99.5 columns before it.
      {9000, {1, 100}, {1, 1}},
      {0, {1, 100}, {1, -899}},
      {18000, {2, 899}, {2, 900}},
      {1'000'000'000'000, {2, 899}, {2, INT32_MAX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(axis.TimeToPixel(At(c.time)), c.clipped);
    EXPECT_EQ(axis.TimeToPixelUnclipped(At(c.time)), c.unclipped);
  }
  EXPECT_EQ(axis.PixelToTime(100), At(10000));
  // Columns outside the axis are clamped first, so the last time to come back is that of column
  // 899: 10000 + 799 * 10.
  EXPECT_EQ(axis.PixelToTime(-50), At(10000));
  EXPECT_EQ(axis.PixelToTime(899), At(17990));
  EXPECT_EQ(axis.PixelToTime(5000), At(17990));
}

// Whatever the unit and level, a time taken to its column and back lands within one step.
TEST_F(TimeAxisTest, ColumnAndBackStaysWithinOneStep) {
  // A fixed seed gives the same times on each run, so a failure can be repeated.
  std::mt19937_64 random(51);
  auto check = [&](TimeAxisStandard& axis, int32_t level, uint64_t stepCycles) {
    axis.SetZoomLevel(level);
    const uint64_t start = axis.GetStartTime().time;
    // One less than the end time, so that `t` stays below the first time outside the view; a time
    // out there would be clipped and come back too far off.
    const uint64_t end = axis.GetEndTime().time - 1;
    for (int i = 0; i < 200; ++i) {
      const uint64_t t = start + random() % (end - start);
      const uint64_t back = axis.PixelToTime(axis.TimeToPixel(At(t)).x).time;
      // The smaller is taken from the larger because the times are unsigned and a negative
      // difference would wrap.
      ASSERT_LE(back > t ? back - t : t - back, stepCycles) << "level " << level << " time " << t;
    }
  };
  TimeAxisStandard cycles(&window, 0);
  InCycles(cycles, 0);
  for (const ZoomLevel& row : CycleZoomTable()) {
    // A multiple of the row's own step, so the alignment in SetZoomLevel leaves it as it is.
    cycles.SetOrigin(row.step * 977);
    check(cycles, row.index, row.step);
  }
  TimeAxisStandard seconds(&window, 0);
  Place(seconds);
  for (const ZoomLevel& row : SecondZoomTable()) {
    seconds.SetOrigin(row.step * 977);
    // At 16 MHz a cycle is 62.5 ns; the conversions each round by at most one cycle.
    check(seconds, row.index, row.step * 16 / 1000 + 2);
  }
  WallTimeAxisStandard wall(&window, 0);
  Place(wall);
  for (const ZoomLevel& row : WallZoomTable()) {
    wall.SetOrigin(row.step * 977);
    check(wall, row.index, row.step);
  }
}

TEST_F(TimeAxisTest, ShowTimes) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 6);
  axis.SetOrigin(10000);
  // These three have nothing to do: no time at all, a range of no length, and a single time that
  // the view 10000..18000 already holds. They return false and change neither origin nor level.
  EXPECT_FALSE(axis.ShowTimes(std::nullopt, std::nullopt, true, true));
  EXPECT_FALSE(axis.ShowTimes(At(12000), At(12000), true, false));
  EXPECT_FALSE(axis.ShowTimes(At(12000), std::nullopt, false, false));
  EXPECT_EQ(axis.GetOrigin(), 10000u);
  EXPECT_EQ(axis.GetZoomLevel(), 6);

  // A range of 80000 cycles over 79 ticks needs a step above 1012: 2k cycles.
  EXPECT_TRUE(axis.ShowTimes(At(123456), At(43456), true, false));
  EXPECT_EQ(axis.GetZoomLevel(), 10);
  EXPECT_EQ(axis.GetOrigin(), 42000u);

  // One time outside the view is centred; the view's end is 42000 + 160000.
  EXPECT_TRUE(axis.ShowTimes(At(500000), std::nullopt, false, false));
  EXPECT_EQ(axis.GetOrigin(), 420000u);

  // Recentring keeps the last data within the view's first quarter.
  window.data = {At(0), At(450000)};
  // Centring 900000 alone would give 820000, far past the data. The data's end limits it to 450000
  // less a quarter view of 40000.
  EXPECT_TRUE(axis.ShowTimes(At(900000), std::nullopt, false, true));
  EXPECT_EQ(axis.GetOrigin(), 410000u);
}

TEST_F(TimeAxisTest, ViewChangesAreReportedOnce) {
  TimeAxisStandard axis(&window, 9);
  Place(axis);
  // The first call has no earlier view to compare with and reports a change. Each call also stores
  // the view it saw, which is why the second returns false.
  EXPECT_TRUE(axis.HasViewChanged());
  EXPECT_FALSE(axis.HasViewChanged());
  axis.ScrollForward(0);
  EXPECT_TRUE(axis.HasViewChanged());
  axis.right = 500;
  EXPECT_TRUE(axis.HasViewChanged());
  EXPECT_FALSE(axis.HasViewChanged());
  // Back and forth leaves origin and width as they were, but the unit differs.
  axis.SetOrigin(0);
  // This call and the one after the switch to cycles take up the changes so far, so the last check
  // answers only for the switch back.
  axis.HasViewChanged();
  axis.OnMenuCommand(0, 0, 2);
  axis.HasViewChanged();
  axis.OnMenuCommand(0, 0, 1);
  EXPECT_TRUE(axis.HasViewChanged());
  EXPECT_FALSE(axis.HasViewChanged());
}

TEST_F(TimeAxisTest, UnitSwitchKeepsTheViewWhereItWas) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 9);  // 1k cycles, 62500 ns at 16 MHz
  axis.SetOrigin(1'000'000);
  // The switch converts the origin as well: 1000000 cycles at 62.5 ns are 62500000 ns.
  axis.OnMenuCommand(0, 0, 1);
  EXPECT_TRUE(axis.IsUnitSeconds());
  // The first seconds step of at least 62500 ns; the origin was aligned to the 10 us step
  // that level 9 has in the seconds table.
  EXPECT_EQ(axis.GetZoomLevel(), 12);
  EXPECT_EQ(axis.GetOrigin(), 62'500'000u);
  EXPECT_EQ(axis.GetStartTime(), At(1'000'000));
  // 100 us is 1600 cycles: the row before the first larger cycle step, 2k.
  axis.OnMenuCommand(0, 0, 2);
  EXPECT_FALSE(axis.IsUnitSeconds());
  // Going to seconds rounds the step up and going to cycles rounds it down, so a round trip ends
  // on the level it began with instead of drifting.
  EXPECT_EQ(axis.GetZoomLevel(), 9);
  EXPECT_EQ(axis.GetOrigin(), 1'000'000u);
}

TEST_F(TimeAxisTest, WithoutAClockTheAxisStaysInCycles) {
  // A frequency of 0 stands for no clock. Cycles cannot be converted then, so the command for
  // seconds is ignored and its menu entry is disabled.
  UseClock(0);
  TimeAxisStandard axis(&window, 6);
  Place(axis);
  EXPECT_FALSE(axis.IsUnitSeconds());
  axis.OnMenuCommand(0, 0, 1);
  EXPECT_FALSE(axis.IsUnitSeconds());
  axis.SetOrigin(1000);
  EXPECT_EQ(axis.GetEndTime(), At(1000 + 8000 + 1));
  std::vector<MenuEntry> unit;
  axis.FillUnitMenu(unit);
  EXPECT_FALSE(unit[0].enabled);
  EXPECT_TRUE(unit[1].checked);
}

TEST_F(TimeAxisTest, ScrollBarFromTheData) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 6);  // a span of 8000 cycles
  int32_t maximum = 0;
  int32_t page = 0;
  int32_t position = -1;
  axis.GetScrollInfo(At(5000), At(5000), maximum, page, position);
  // The maximum is the length of the data plus three quarters of the view: 0 + 6000 here, 40000 +
  // 6000 below. The position is the origin less the data's start, and 0 when the origin lies
  // before it.
  EXPECT_EQ(maximum, 2000 + 4000);
  EXPECT_EQ(page, 8000);
  EXPECT_EQ(position, 0);

  axis.SetOrigin(20000);
  axis.GetScrollInfo(At(10000), At(50000), maximum, page, position);
  // 46000, 8000 and 10000 halved twice to fit 16383.
  EXPECT_EQ(maximum, 11500);
  EXPECT_EQ(page, 2000);
  EXPECT_EQ(position, 2500);

  EXPECT_FALSE(axis.ScrollToThumb(10, 0, At(10000), At(50000)));
  // The thumb at its end shows the data's last three quarters of a view.
  EXPECT_TRUE(axis.ScrollToThumb(9501, 9501, At(10000), At(50000)));
  EXPECT_EQ(axis.GetOrigin(), 10000u + 38000u);
  // The same thumb again moves nothing and returns false.
  EXPECT_FALSE(axis.ScrollToThumb(9501, 9501, At(10000), At(50000)));
}

TEST_F(TimeAxisTest, DraggingRestoresASnapshotShifted) {
  TimeAxisStandard axis(&window, 0);
  InCycles(axis, 6);
  axis.SetOrigin(5000);
  std::unique_ptr<DbuTimeAxis::Snapshot> snapshot(axis.TakeSnapshot());
  std::unique_ptr<DbuTimeAxis::Snapshot> same(axis.TakeSnapshot());
  EXPECT_TRUE(snapshot->IsSame(*same));
  // A shift of 0 from an unchanged view is no change. 30 columns are 3 ticks, so 5000 becomes
  // 5300; -900 would take it to -4000 and is held at 0.
  EXPECT_FALSE(axis.RestoreSnapshot(*snapshot, 0));
  EXPECT_TRUE(axis.RestoreSnapshot(*snapshot, 30));
  EXPECT_EQ(axis.GetOrigin(), 5300u);
  EXPECT_TRUE(axis.RestoreSnapshot(*snapshot, -900));
  EXPECT_EQ(axis.GetOrigin(), 0u);
  // The caller owns a snapshot; this temporary one lives until the end of the statement, long
  // enough for the comparison.
  EXPECT_TRUE(snapshot->IsDifferent(*std::unique_ptr<DbuTimeAxis::Snapshot>(axis.TakeSnapshot())));
  // A snapshot of the other unit does not apply.
  axis.OnMenuCommand(0, 0, 1);
  EXPECT_FALSE(axis.RestoreSnapshot(*snapshot, 30));
}

std::vector<std::wstring> Texts(const std::vector<MenuEntry>& entries) {
  std::vector<std::wstring> texts;
  for (const MenuEntry& entry : entries) texts.push_back(entry.text);
  return texts;
}

TEST_F(TimeAxisTest, ZoomAndUnitMenus) {
  TimeAxisStandard axis(&window, 0);
  Place(axis);
  std::vector<MenuEntry> zoom;
  axis.FillZoomMenu(zoom);
  // Zoom In, Zoom Out and a separator, then every third row of the table. Row r has command 5 + r
  // / 3, so "1 h" with command 17 is row 36.
  ASSERT_EQ(zoom.size(), 3u + 13u);
  EXPECT_EQ(zoom[0], (MenuEntry{L"Zoom In\t+", 3, false, false}));
  EXPECT_EQ(zoom[1], (MenuEntry{L"Zoom Out\t-", 4, true, false}));
  EXPECT_EQ(zoom[2], (MenuEntry{L"", 0, true, false}));
  EXPECT_EQ(zoom[3], (MenuEntry{L"10 ns", 5, true, true}));
  EXPECT_EQ(zoom[15], (MenuEntry{L"1 h", 17, true, false}));

  axis.OnMenuCommand(0, 0, 13);  // "1 s", row 24
  EXPECT_EQ(axis.GetZoomLevel(), 24);
  // Command 18 would be (18 - 5) * 3 = 39, past the last row, and is ignored, not clamped.
  axis.OnMenuCommand(0, 0, 18);  // no row 39
  EXPECT_EQ(axis.GetZoomLevel(), 24);
  axis.OnMenuCommand(0, 0, 4);
  EXPECT_EQ(axis.GetZoomLevel(), 25);
  axis.OnMenuCommand(0, 0, 3);
  EXPECT_EQ(axis.GetZoomLevel(), 24);

  std::vector<MenuEntry> unit;
  axis.FillUnitMenu(unit);
  EXPECT_THAT(unit, ElementsAre(MenuEntry{L"Seconds", 1, true, true}, MenuEntry{L"Cycles", 2, true, false}));

  axis.OnMenuCommand(0, 0, 2);
  zoom.clear();
  // Set after the switch to cycles, because the switch picks a level of its own.
  axis.SetZoomLevel(32);
  axis.FillZoomMenu(zoom);
  EXPECT_THAT(Texts(zoom), ElementsAre(L"Zoom In\t+", L"Zoom Out\t-", L"", L"1 cycle", L"10 cycles", L"100 cycles",
                                       L"1k cycles", L"10k cycles", L"100k cycles", L"1M cycles", L"10M cycles",
                                       L"100M cycles", L"1G cycles", L"10G cycles"));
  // The last entry is row 30, two short of the level in use, so there is no entry for level 32
  // itself.
  EXPECT_EQ(zoom.back().id, 15);
  EXPECT_FALSE(zoom[1].enabled);
  unit.clear();
  axis.FillUnitMenu(unit);
  EXPECT_THAT(unit, ElementsAre(Field(&MenuEntry::checked, false), Field(&MenuEntry::checked, true)));
}

TEST_F(TimeAxisTest, WallClockMenus) {
  WallTimeAxisStandard axis(&window, 15);
  Place(axis);
  std::vector<MenuEntry> zoom;
  axis.FillZoomMenu(zoom);
  ASSERT_EQ(zoom.size(), 3u + 14u);
  EXPECT_EQ(zoom[3], (MenuEntry{L"1 us", 5, true, false}));
  // The entry of the current level is checked: row 15 is the sixth step, at index 3 + 15 / 3.
  EXPECT_EQ(zoom[8], (MenuEntry{L"100 ms", 10, true, true}));
  EXPECT_EQ(zoom[16], (MenuEntry{L"10M s", 18, true, false}));
  // The command that the seconds axis ignores is valid here, as this table has a row 39 and goes
  // on to 41.
  axis.OnMenuCommand(0, 0, 18);
  EXPECT_EQ(axis.GetZoomLevel(), 39);
  axis.ZoomOut(5);
  EXPECT_EQ(axis.GetZoomLevel(), 41);
  zoom.clear();
  axis.FillZoomMenu(zoom);
  EXPECT_FALSE(zoom[1].enabled);

  std::vector<MenuEntry> unit;
  axis.FillUnitMenu(unit);
  EXPECT_THAT(unit, ElementsAre(MenuEntry{L"Seconds", 2, true, true}));
  // Neither unit command has an effect. The only entry reads "Seconds" and is checked, while
  // IsUnitSeconds stays false: do not take the menu text for the state.
  axis.OnMenuCommand(0, 0, 1);
  axis.OnMenuCommand(0, 0, 2);
  EXPECT_FALSE(axis.IsUnitSeconds());
  EXPECT_EQ(axis.GetZoomLevel(), 41);
}

TEST_F(TimeAxisTest, SavedView) {
  IfContentStorage storage;
  TimeAxisStandard axis(&window, 12);
  Place(axis);
  // With nothing stored, restoring sets the defaults, level 9 and origin 0, over the 12 given to
  // the constructor.
  axis.RestoreSettings(storage);
  EXPECT_TRUE(axis.IsUnitSeconds());
  EXPECT_EQ(axis.GetZoomLevel(), 9);
  EXPECT_EQ(axis.GetOrigin(), 0u);

  axis.OnMenuCommand(0, 0, 2);
  axis.SetOrigin(777);
  axis.SaveSettings(storage);
  // The fallback of -1 differs from any value saved here, so a missing key cannot pass for a
  // stored 0. Unit and zoom go to storage class 2, the scroll position to class 1.
  EXPECT_EQ(storage.Restore("TimelineUnitSeconds", -1), 0);
  EXPECT_EQ(storage.StorageClassOf("TimelineUnitSeconds"), 2);
  EXPECT_EQ(storage.StorageClassOf("TimelineZoom"), 2);
  EXPECT_EQ(storage.Restore("TimelineHScroll", -1), 777);
  EXPECT_EQ(storage.StorageClassOf("TimelineHScroll"), 1);

  // The origin comes back as stored, not aligned; the level is clamped when used.
  storage.Save(2, "TimelineZoom", 70);
  TimeAxisStandard again(&window, 12);
  Place(again);
  again.RestoreSettings(storage);
  EXPECT_FALSE(again.IsUnitSeconds());
  EXPECT_EQ(again.GetZoomLevel(), 32);
  // At level 32 alignment would have made this 0.
  EXPECT_EQ(again.GetOrigin(), 777u);

  IfContentStorage wallStorage;
  WallTimeAxisStandard wall(&window, 3);
  wall.RestoreSettings(wallStorage);
  // The wall axis has its own default, level 15, again over the constructor's 3.
  EXPECT_EQ(wall.GetZoomLevel(), 15);
  wall.SetOrigin(42);
  wall.SaveSettings(wallStorage);
  EXPECT_EQ(wallStorage.Restore("SampledTimelineZoom", -1), 15);
  EXPECT_EQ(wallStorage.Restore("SampledTimelineHScroll", -1), 42);
  EXPECT_EQ(wallStorage.StorageClassOf("SampledTimelineHScroll"), 1);
  // Its keys have their own prefix, so both axes can save to one storage without overwriting each
  // other.
  EXPECT_FALSE(wallStorage.Has("TimelineZoom"));
}

}  // namespace
