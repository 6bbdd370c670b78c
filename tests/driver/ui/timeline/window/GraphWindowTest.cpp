// The timeline view: the stack's layout over the axis and its scrolling, the refresh
// interval, following new data, showing a time for a log window, kinds registered late, and
// what the user and a host do to it with the mouse, the wheel, the keys and the context menu,
// and the measurement of a range.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/ui/timeline/axis/TimeAxisStandard.h"
#include "driver/ui/timeline/window/DbuGraphWindow.h"
#include "platform/orvikcore/IfContentStorage.h"
#include "platform/win32/Win32Menu.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// What the fake stripes of a kind show: their height and data.
struct FakeData {
  // Several tests build pixel positions from this default, such as a lone stripe's top at 50 + 4
  // pixels above the axis, so a change here must be carried into their sums.
  int32_t height = 50;
  bool hasData = false;
  uint64_t first = 0;
  uint64_t last = 0;
  // The times the stripe's navigation walks, ascending.
  std::vector<uint64_t> records{};
  // Every point has a tooltip: the point as the stripe got it.
  bool tips = false;
  // The menu commands the stripes ran, as "x y id".
  std::vector<std::string> commands{};
};

// Answers each question of the window from the FakeData of its kind. It holds that data by
// reference, so a test can change heights, times or tips after the window has built its stripes,
// and can read back the commands they ran.
class FakeStripe final : public DbuGraphStripe {
public:
  FakeStripe(DbuStripeOwner* window, TimeInfoI* time, std::string id, FakeData& data)
      : DbuGraphStripe(window, time), id_(std::move(id)), data_(data) {}
  bool HasData() override { return data_.hasData; }
  // The time goes in the second field of TimePoint and the first stays 0, as with every time point
  // written in these tests.
  void GetFirstTime(TimePoint& time) override { time = {0, data_.first}; }
  void GetLastTime(TimePoint& time) override { time = {0, data_.last}; }
  void GetTitle(std::wstring& title) override { title = L"Fake"; }
  void GetId(std::string& id) override { id = id_; }
  int32_t GetHeight() override { return data_.height; }
  int32_t GetLabelWidth() override { return 80; }
  void Draw(CDC* dc, const RECT& rect) override {
    dc->FillSolidRect(rect, RGB(1, 2, 3));
  }
  // The entry's text carries the point the window passed in, so a test can tell from the menu
  // alone which coordinates reached the stripe. Its id 7 is the stripe's own number: the menu
  // lists it as 10007, and ExecuteMenuCommand gets 7 back.
  int32_t AppendMenuItems(int32_t x, int32_t y, std::vector<MenuEntry>& items) override {
    items.push_back({L"Own " + std::to_wstring(x) + L" " + std::to_wstring(y), 7, true, false});
    return 0;
  }
  void ExecuteMenuCommand(int32_t x, int32_t y, int32_t id) override {
    data_.commands.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
  }
  void OnDoubleClick(int32_t x, int32_t y) override {
    data_.commands.push_back("double " + std::to_string(x) + " " + std::to_string(y));
  }
  // The rectangle is left as the caller passed it; only the answer depends on the data.
  bool HitTest(int32_t, int32_t, RECT&) override { return data_.tips; }
  void GetTooltip(int32_t x, int32_t y, std::string& text) override {
    text = std::to_string(x) + " " + std::to_string(y);
  }
  // Strictly later than the given time: with records 100, 300 and 700, a search from 300 finds
  // 700, and one from 700 returns false and leaves the result untouched.
  bool FindNext(TimePoint from, TimePoint& found) override {
    const auto next = std::upper_bound(data_.records.begin(), data_.records.end(), from.time);
    if (next == data_.records.end())
      return false;
    found = {0, *next};
    return true;
  }
  // lower_bound gives the first record not before the time, so the one in front of it is strictly
  // earlier: from 300 the answer is 100, and from 100 there is none. Without the begin check, the
  // step back would leave the vector.
  bool FindPrevious(TimePoint from, TimePoint& found) override {
    const auto next = std::lower_bound(data_.records.begin(), data_.records.end(), from.time);
    if (next == data_.records.begin())
      return false;
    found = {0, *(next - 1)};
    return true;
  }

private:
  std::string id_;
  FakeData& data_;
};

// A kind whose stripes all share its one data field. Tests hold it as a local and register its
// address, so its data stays within their reach while the window uses the stripes.
class FakeKind final : public StripeFactoryBase {
public:
  explicit FakeKind(std::string id) : id_(std::move(id)) {}
  DbuGraphStripe* Create(DbuStripeOwner* window, TimeInfoI* time) override {
    return new FakeStripe(window, time, id_, data);
  }
  std::string GetId() override { return id_; }
  // Widens the id character by character, which is enough for the ASCII ids used here. This title
  // appears in the Select Graphs menu, while the stripe's own title, "Fake", is what
  // DescribeStripes lists.
  std::wstring GetTitle() override { return L"Kind " + std::wstring(id_.begin(), id_.end()); }
  FakeData data;

private:
  std::string id_;
};

// A window whose selection a test sets: the user's selection comes with its mouse handling.
class TestWindow final : public DbuGraphWindow {
public:
  TestWindow() : DbuGraphWindow(false) {}
  // Writes the selection fields directly, with no stripe selected and no repaint. A range gets a
  // tail 100 past the anchor, so Select(true, true, 300) covers 300 to 400; a single time has its
  // tail on the anchor.
  void Select(bool has, bool range, uint64_t anchor) {
    hasSelection_ = has;
    isRange_ = range;
    anchor_ = {0, anchor};
    tail_ = {0, range ? anchor + 100 : anchor};
  }
};

// Puts both clocks under the test's control and keeps the registry of kinds, which is shared by
// the whole process, from carrying over between tests. The window reads the time from the member
// now, so a test moves time on by adding to it.
class GraphWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With this source 1000 cycles read as 1000.000us, which the expected measurement texts rely
    // on.
    DbuCyclesAndTime::SetClockSource([] { return uint64_t{1'000'000}; });
    // The lambda captures the fixture, so TearDown has to take it out again before the fixture is
    // gone.
    DbuGraphWindow::SetClockSource([this] { return now; });
    ClearTimelineStripeFactories();
  }
  void TearDown() override {
    window.reset();
    // The registry holds addresses of kinds that are locals of a test, so none may be left for the
    // next one to find.
    ClearTimelineStripeFactories();
    DbuGraphWindow::SetClockSource(nullptr);
    DbuCyclesAndTime::SetClockSource(nullptr);
  }
  // A cycle window of the size, its stripes built by the first refresh.
  TestWindow& Open(int width = 800, int height = 400) {
    // A second call within a test replaces the window: the new one is constructed first, then the
    // old one is destroyed. The registered kinds stay, so the new window builds its stripes from
    // them.
    window = std::make_unique<TestWindow>();
    auto* axis = new TimeAxisStandard(window.get(), 12);
    window->SetTimeAxis(axis);
    // Command 2 of the axis switches its unit to cycles; the context menu shows the same entry as
    // 9002. The pixel and step sums in the tests hold only in this unit.
    axis->OnMenuCommand(0, 0, 2);
    window->Create(nullptr, "Timeline", WS_CHILD, RECT{0, 0, width, height}, nullptr, 0);
    // Sets a fixed start time on each call. Later steps of 1000 match the longest refresh interval
    // the window uses, so the next Refresh is due whatever the last paint took.
    now = 10'000;
    window->InitView();
    Paint();
    return *window;
  }
  // Kind A walks its records at 100, 300 and 700; kind B only spans 0 to 900.
  TestWindow& OpenTwoKinds(FakeKind& a, FakeKind& b) {
    // The fields go in declaration order: height, hasData, first, last, records. B's last time
    // lies past A's, so a jump to the end of the selected stripe, 700, differs from one to the end
    // of all data, 900.
    a.data = {50, true, 100, 700, {100, 300, 700}};
    b.data = {50, true, 0, 900};
    AddTimelineStripeFactory(&a);
    AddTimelineStripeFactory(&b);
    return Open();
  }
  // Holds only for a window of the default height of 400, with the axis at its bottom edge.
  int32_t AxisTop() { return 400 - window->GetTimeAxis()->GetHeight(); }
  // Draws into a fresh device context that records its calls, and returns them as text in drawing
  // order.
  std::vector<std::string> Paint() {
    CDC dc;
    window->OnDraw(&dc);
    return dc.Ops();
  }

  int32_t now = 0;
  std::unique_ptr<TestWindow> window;
};

TEST_F(GraphWindowTest, WithoutStripesTheAreaIsOneBandAboveTheAxis) {
  DbuGraphWindow& view = Open();
  const int32_t axisTop = AxisTop();
  const std::vector<std::string> ops = Paint();
  EXPECT_EQ("FillSolidRect 0,0,800," + std::to_string(axisTop - 8) + " #ffffff", ops.front());
  const std::string top = std::to_string(axisTop - 4);
  EXPECT_THAT(ops, Contains("FillSolidRect 0," + top + ",800," + std::to_string(axisTop - 3) + " #e3e3e3"));
  EXPECT_FALSE(view.VerticalBar().IsShown());
  SCROLLINFO info;
  view.GetScrollInfo(SB_HORZ, &info);
  EXPECT_EQ(0, info.nMin);
  EXPECT_EQ(99, info.nMax);
  // A page of 100 over the positions 0 to 99 covers the whole range, which leaves the bar nothing
  // to scroll.
  EXPECT_EQ(100u, info.nPage);
  EXPECT_EQ(0, info.nPos);
}

TEST_F(GraphWindowTest, AStackThatFitsSitsOnTheAxisAndATallOneScrolls) {
  FakeKind a("A"), b("B");
  AddTimelineStripeFactory(&a);
  AddTimelineStripeFactory(&b);
  DbuGraphWindow& view = Open();
  const int32_t axisTop = AxisTop();
  DbuGraphWindow::GraphLayout layout;
  view.ComputeLayout(layout);
  ASSERT_EQ(2u, layout.stripeRects.size());
  EXPECT_EQ(axisTop - 4, layout.stripeRects[1].bottom);
  // Counted up from the axis: a gap of 4, stripe B of 50, a gap of 4, then stripe A of 50, so A's
  // top is 108 above the axis.
  EXPECT_EQ(axisTop - 4 - 50 - 4 - 50, layout.stripeRects[0].top);
  // Two stripes of 50 and one of (axisTop - 4) - 104 + 100: the stack is 100 too tall.
  FakeKind c("C");
  // The stack becomes 50 + 4 + 50 + 4 + (axisTop - 12), which is axisTop + 96. The visible area is
  // axisTop - 4 high, so 100 pixels are left over whatever height the axis has.
  c.data.height = axisTop - 4 - 108 + 100;
  AddTimelineStripeFactory(&c);
  // The list was filled when the window knew only A and B, and a kind missing from it gets no
  // stripe. Emptied, it is filled again from all three kinds on the next refresh.
  view.Visibility().clear();
  now += 1000;
  view.Refresh();
  view.ComputeLayout(layout);
  EXPECT_EQ(100, layout.Overflow());
  EXPECT_EQ(0, layout.stripeRects[0].top);
  EXPECT_TRUE(view.VerticalBar().IsShown());
  SCROLLINFO info;
  view.VerticalBar().GetScrollInfo(&info);
  EXPECT_EQ(axisTop - 4 + 100, info.nMax);
  // Set past the overflow of 100 on purpose: painting brings the position back into range.
  view.verticalPos = 150;
  Paint();
  EXPECT_EQ(100, view.verticalPos);
}

TEST_F(GraphWindowTest, TheRefreshIntervalFollowsThePaintTime) {
  Open();
  // Paint time, then expected interval: 50 is raised to 200, 1500 is cut to 1000, and 700 is taken
  // as it is. The -5 stands for a clock that ran backwards and gives the lower bound.
  for (auto [paint, interval] : {std::pair{50, 200}, {1500, 1000}, {700, 700}, {-5, 200}}) {
    int32_t calls = 0;
    // The first reading in a paint is 0 and each later one is the wanted duration, so the
    // difference the window measures is exactly that value.
    DbuGraphWindow::SetClockSource([&] { return calls++ == 0 ? 0 : paint; });
    Paint();
    EXPECT_EQ(interval, DbuGraphWindow::RefreshInterval()) << paint;
  }
}

TEST_F(GraphWindowTest, NewDataIsFollowedByTheSelectionOrTheVisibleEnd) {
  FakeKind a("A");
  AddTimelineStripeFactory(&a);
  struct Case {
    const char* what;
    bool hasSelection, isRange;
    uint64_t anchor;
    uint64_t origin;
    bool follows;
  };
  // The old end of the data is 1000 in each case. An origin of 500'000'000 puts that end far left
  // of the view, which is how the last case makes it invisible.
  const Case cases[] = {
      {"a single time at the old end", true, false, 1000, 0, true},
      {"a single time before it", true, false, 900, 0, false},
      {"a range", true, true, 1000, 0, false},
      {"no selection, end visible", false, false, 0, 0, true},
      {"no selection, end not visible", false, false, 0, 500'000'000, false},
  };
  for (const Case& c : cases) {
    // Set again in each round, before Open, because the round before left the last time at
    // 900'000'000.
    a.data = {50, true, 0, 1000};
    TestWindow& view = Open();
    view.GetTimeAxis()->SetOrigin(c.origin);
    view.Select(c.hasSelection, c.isRange, c.anchor);
    const uint64_t before = view.GetStartTime().time;
    // At 10 cycles a pixel the 800 pixels show fewer than 8'000 cycles, so the new end can be
    // visible only if the view has moved to it.
    a.data.last = 900'000'000;
    now += 1000;
    view.Refresh();
    TimelineSelection selection;
    view.GetSelection(selection);
    EXPECT_EQ(c.follows, view.IsTimeVisible({0, 900'000'000})) << c.what;
    // Following also drops the selection; when the view stays, the selection stays with it.
    EXPECT_EQ(c.hasSelection && !c.follows, selection.hasSelection) << c.what;
    if (!c.follows) {
      EXPECT_EQ(before, view.GetStartTime().time) << c.what;
    }
  }
}

TEST_F(GraphWindowTest, ShowingATimeSelectsItsStripeOrTheFirst) {
  FakeKind a("A"), b("B");
  a.data = {50, true, 100, 1000};
  b.data = {50, true, 50, 800};
  AddTimelineStripeFactory(&a);
  AddTimelineStripeFactory(&b);
  DbuGraphWindow& view = Open();
  // The call names no window and reaches the open one. Time 60 lies before A's first time of 100
  // but within B's 50 to 800, so B can show it.
  EXPECT_TRUE(ShowTimeInTimeline(60, "B"));
  EXPECT_FALSE(view.Stripes()[0]->selected);
  EXPECT_TRUE(view.Stripes()[1]->selected);
  // No stripe has this id, so the first one is selected instead.
  EXPECT_TRUE(ShowTimeInTimeline(1000, "Nobody"));
  EXPECT_TRUE(view.Stripes()[0]->selected);
  TimelineSelection selection;
  view.GetSelection(selection);
  EXPECT_EQ(1000u, selection.anchor.time);
  // All the data together spans 50 to 1000, so 1001 and 49 fall just outside either end and are
  // refused.
  EXPECT_FALSE(ShowTimeInTimeline(1001, "A"));
  EXPECT_FALSE(ShowTimeInTimeline(49, "A"));
  window.reset();
  // With no window open there is nothing to show the time in, and the call says so instead of
  // failing.
  EXPECT_FALSE(ShowTimeInTimeline(500, "A"));
}

TEST_F(GraphWindowTest, AKindRegisteredLaterAddsNoStripe) {
  FakeKind a("A"), b("B");
  AddTimelineStripeFactory(&a);
  DbuGraphWindow& view = Open();
  ASSERT_EQ(1u, view.Stripes().size());
  AddTimelineStripeFactory(&b);
  now += 1000;
  view.Refresh();
  EXPECT_EQ(1u, view.Stripes().size());
  // The first refresh fixed the list of kinds, so B is missing from it as well as from the
  // stripes.
  ASSERT_EQ(1u, view.Visibility().size());
  EXPECT_EQ("A", view.Visibility()[0].id);
}

}  // namespace

// What a host without a screen drives: scrolling by cycles lands on the axis's steps and
// stops at the start; zooming by levels either way; each stripe's kind and title.
TEST_F(GraphWindowTest, AHostScrollsByCyclesZoomsByLevelsAndListsTheStripes) {
  FakeKind a("A");
  AddTimelineStripeFactory(&a);
  IfTimelineView& view = Open();
  struct Case {
    int64_t cycles;
    bool moved;
    uint64_t start;
  };
  // 100 cycles a step at the window's level in cycles.
  for (const Case& c : {Case{2'550, true, 2'500}, Case{-1'000, true, 1'500}, Case{-1'000'000, true, 0},
                        Case{-1, false, 0}, Case{99, false, 0}}) {
    // Each case starts where the last one ended: 0 + 2'550 lands on 2'500, then 1'500, then stops
    // at 0, which still counts as moved. From 0, going back has no effect, and 99 is less than one
    // step of 100.
    EXPECT_EQ(view.ScrollBy(c.cycles), c.moved) << c.cycles;
    EXPECT_EQ(window->GetStartTime().time, c.start) << c.cycles;
  }
  const int32_t level = view.ZoomLevel();
  EXPECT_TRUE(view.ZoomBy(1));
  // A positive count zooms in, and zooming in lowers the level.
  EXPECT_EQ(view.ZoomLevel(), level - 1);
  EXPECT_TRUE(view.ZoomBy(-2));
  EXPECT_EQ(view.ZoomLevel(), level + 1);
  EXPECT_FALSE(view.ZoomBy(0));
  view.ZoomTo(4);
  EXPECT_EQ(view.ZoomLevel(), 4);
  // One line for each stripe: its id, a tab, and the title the stripe itself gives.
  EXPECT_THAT(view.DescribeStripes(), ElementsAre("A\tFake"));
  const int32_t top = AxisTop() - 4 - 50;
  EXPECT_EQ(view.TipAt(500, top + 10), "") << "a stripe without items has no tooltip";
  a.data.tips = true;
  // Only y is made relative to the stripe; x stays the window's, with the label column counted in.
  EXPECT_EQ(view.TipAt(500, top + 10), "500 10") << "the point from the stripe's own top";
  EXPECT_EQ(view.TipAt(40, top + 10), "") << "the label column has none";
}

namespace {

// Packs a point the way mouse messages carry it, x in the low word and y in the high one.
LPARAM At(int32_t x, int32_t y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

TimelineSelection SelectionOf(DbuGraphWindow& view) {
  TimelineSelection selection;
  view.GetSelection(selection);
  return selection;
}


// Through the message map, 10 cycles a pixel from x = 80: a press selects a time, a drag
// makes a range only past 5 pixels, a right click keeps the range it falls in, the label
// column is off the stripes, and a drag on the axis pans the view until the button is up.
TEST_F(GraphWindowTest, ClicksAndDragsSelectATimeOrARangeOrPanTheAxis) {
  FakeKind a("A");
  a.data = {50, true, 0, 5'000};
  AddTimelineStripeFactory(&a);
  DbuGraphWindow& view = Open();
  view.GetTimeAxis()->SetOrigin(0);
  // The stripe reaches from 54 to 4 pixels above the axis, so 30 above it is well inside.
  const int32_t y = AxisTop() - 30;
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(200, y));
  EXPECT_TRUE(view.Stripes()[0]->selected);
  view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(205, y));
  TimelineSelection selection = SelectionOf(view);
  EXPECT_TRUE(selection.hasSelection);
  EXPECT_FALSE(selection.isRange) << "5 pixels are one time";
  // (200 - 80) * 10 = 1200: the anchor stays where the button went down, not where the pointer is
  // now.
  EXPECT_EQ(selection.anchor.time, 1200u);
  // One pixel more than the limit turns the selection into a range; the release at 230 then moves
  // its tail to (230 - 80) * 10 = 1500.
  view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(206, y));
  view.SendMessage(WM_LBUTTONUP, 0, At(230, y));
  selection = SelectionOf(view);
  EXPECT_TRUE(selection.isRange);
  EXPECT_EQ(selection.tail.time, 1500u) << "the button's release ends the range";

  // Pixel 210 is time 1300, between 1200 and 1500. Pixel 300 below is 2200, outside, so that click
  // replaces the range with a single time.
  view.SendMessage(WM_RBUTTONDOWN, 0, At(210, y));
  EXPECT_TRUE(SelectionOf(view).isRange) << "a right click inside keeps the range";
  view.SendMessage(WM_RBUTTONDOWN, 0, At(300, y));
  selection = SelectionOf(view);
  EXPECT_FALSE(selection.isRange);
  EXPECT_EQ(selection.anchor.time, 2200u);
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(250, y));
  // The anchor stays at 2200, so the tail now lies before it: a range may run backwards.
  EXPECT_EQ(SelectionOf(view).tail.time, 1700u) << "Shift moves the tail";
  view.SendMessage(WM_LBUTTONUP, 0, At(250, y));
  view.SendMessage(WM_RBUTTONDOWN, 0, At(10, y));
  EXPECT_FALSE(SelectionOf(view).hasSelection) << "the label column is off the stripes";
  EXPECT_FALSE(view.Stripes()[0]->selected);

  const uint64_t start = view.GetStartTime().time;
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(400, AxisTop() + 5));
  EXPECT_EQ(CWnd::GetCapture(), &view);
  view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(350, AxisTop() + 5));
  // Dragging left pulls later times into view: 50 pixels at 10 cycles each move the start 500
  // cycles on.
  EXPECT_EQ(view.GetStartTime().time, start + 500) << "dragged 50 pixels left";
  // The message says no button is down, as happens when the release was never seen. The window
  // lets go of the mouse and does not pan to this last point.
  view.SendMessage(WM_MOUSEMOVE, 0, At(300, AxisTop() + 5));
  EXPECT_EQ(CWnd::GetCapture(), nullptr) << "a move without the button ends the drag";
  EXPECT_EQ(view.GetStartTime().time, start + 500);
}

// The wheel: with Ctrl one zoom step a message; with 3 lines a notch scrolls the stack 30
// pixels, a page setting the visible height; with Shift the axis moves 30 steps.
TEST_F(GraphWindowTest, TheWheelZoomsScrollsTheStackOrMovesTheAxis) {
  FakeKind tall("T");
  tall.data.height = 2000;
  AddTimelineStripeFactory(&tall);
  DbuGraphWindow& view = Open();
  const int32_t level = view.GetZoomLevel();
  // Three notches in one message still zoom one level, and the delta of -1 below zooms one level
  // out. The level has to be back where it began for the 100 cycles a step at the end of this
  // test.
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(WHEEL_DELTA * 3)), At(400, 100));
  EXPECT_EQ(view.GetZoomLevel(), level - 1);
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-1)), At(400, 100));
  EXPECT_EQ(view.GetZoomLevel(), level);

  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), At(400, 100));
  EXPECT_EQ(view.verticalPos, 30);
  // Two notches up would be 60 pixels from a position of 30, so the position stops at 0.
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA * 2)), At(400, 100));
  EXPECT_EQ(view.verticalPos, 0) << "never above the top";
  platform::win32::SetWheelScrollLines(WHEEL_PAGESCROLL);
  // In page mode the size of the delta does not count, only its sign: -1 scrolls a whole visible
  // height down.
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1)), At(400, 100));
  DbuGraphWindow::GraphLayout layout;
  view.ComputeLayout(layout);
  EXPECT_EQ(view.verticalPos, layout.visibleArea.bottom - layout.visibleArea.top);
  platform::win32::SetWheelScrollLines(0);
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), At(400, 100));
  EXPECT_EQ(view.verticalPos, layout.visibleArea.bottom - layout.visibleArea.top) << "no lines, no scrolling";
  // The setting is shared by the process, so it goes back to 3 lines, which the Shift step below
  // and other tests expect.
  platform::win32::SetWheelScrollLines(3);

  const uint64_t start = view.GetStartTime().time;
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-1)), At(400, 100));
  // Three lines of 10 steps at 100 cycles each give 3000 cycles, again for a delta of only -1.
  EXPECT_EQ(view.GetStartTime().time, start + 30 * 100);
}

// The keys walk the selected stripe's records (Shift moves the tail), zoom to the range,
// move the selected stripe and stop at either end of the stack.
TEST_F(GraphWindowTest, TheKeysWalkRecordsAndStripes) {
  FakeKind a("A"), b("B");
  DbuGraphWindow& view = OpenTwoKinds(a, b);
  // Keys go to the window that has the focus, so without this the presses below would not reach
  // the view.
  platform::mfc::Focus(&view);
  ASSERT_TRUE(view.ShowTime({0, 300}, "A"));
  // The modifiers are set as key states before the press and released after it, so that no press
  // leaks Shift or Ctrl into the next.
  const auto press = [](UINT key, bool shift = false, bool ctrl = false) {
    platform::win32::SetKeyDown(VK_SHIFT, shift);
    platform::win32::SetKeyDown(VK_CONTROL, ctrl);
    platform::mfc::PressKey(key);
    platform::win32::SetKeyDown(VK_SHIFT, false);
    platform::win32::SetKeyDown(VK_CONTROL, false);
  };
  struct Step {
    UINT key;
    bool shift;
    bool ctrl;
    uint64_t anchor;
    uint64_t tail;
  };
  // Each step goes on from the selection the last one left, starting at 300. At either end of the
  // records a further step keeps the time. Home and End stay within A's records, while Ctrl+End
  // goes to 900, which only B reaches.
  for (const Step& step : {Step{VK_RIGHT, false, false, 700, 700}, Step{VK_RIGHT, false, false, 700, 700},
                           Step{VK_LEFT, false, false, 300, 300}, Step{VK_LEFT, true, false, 300, 100},
                           Step{VK_LEFT, true, false, 300, 100}, Step{VK_HOME, false, false, 100, 100},
                           Step{VK_END, true, false, 100, 700}, Step{VK_END, false, true, 900, 900}}) {
    press(step.key, step.shift, step.ctrl);
    const TimelineSelection selection = SelectionOf(view);
    EXPECT_EQ(selection.anchor.time, step.anchor) << step.key;
    EXPECT_EQ(selection.tail.time, step.tail) << step.key;
    EXPECT_EQ(selection.isRange, step.anchor != step.tail) << step.key;
  }
  // The anchor is at 900 after the last step, so this moves the tail to A's first record and
  // leaves a backward range of 800 cycles.
  press(VK_HOME, true);
  const int32_t level = view.GetZoomLevel();
  press(VK_RETURN);
  EXPECT_LT(view.GetZoomLevel(), level) << "800 cycles fill the view";
  press(VK_SUBTRACT);
  press(VK_OEM_MINUS);
  EXPECT_EQ(view.GetZoomLevel(), level) << "zoomed to the range, then out two levels";

  EXPECT_TRUE(view.Stripes()[0]->selected);
  press(VK_UP);
  EXPECT_TRUE(view.Stripes()[0]->selected) << "Up on the top stripe";
  press(VK_DOWN);
  press(VK_DOWN);
  EXPECT_TRUE(view.Stripes()[1]->selected) << "Down on the bottom stripe";
  EXPECT_FALSE(view.Stripes()[0]->selected);
}

// The menu as lines: submenus indented, "(off)" for a greyed entry, "[x]" for a checked one.
std::vector<std::string> MenuLines(DbuGraphWindow& view, int32_t x, int32_t y) {
  std::vector<std::string> lines;
  std::string indent;
  for (const TimelineMenuItem& item : view.MenuAt(x, y)) {
    // This entry only closes the submenu opened by the last '>' entry, so it takes one indent away
    // and prints no line.
    if (item.text == "<") {
      indent.resize(indent.size() - 2);
      continue;
    }
    // A separator has no text, so it prints as just a space and its id: " 0" at the top level, and
    // "   9000" for the axis's own one inside Zoom.
    lines.push_back(indent + item.text + (item.enabled ? "" : " (off)") + (item.checked ? " [x]" : "") + " " +
                    std::to_string(item.id));
    if (item.text.front() == '>')
      indent += "  ";
  }
  return lines;
}

TEST_F(GraphWindowTest, TheContextMenuAndTheDoubleClickReachTheWindowTheAxisAndTheStripe) {
  FakeKind a("A"), b("B");
  DbuGraphWindow& view = OpenTwoKinds(a, b);
  DbuGraphWindow::GraphLayout layout;
  view.ComputeLayout(layout);
  // 10 pixels into each stripe.
  const int32_t onA = layout.stripeRects[0].top + 10;
  const int32_t onB = layout.stripeRects[1].top + 10;
  const std::vector<std::string> lines = MenuLines(view, 300, onB);
  // Nothing is selected yet, so the entries that need a selected stripe or a range are greyed,
  // while End works without one. The id ranges are kept apart: low numbers for the window, 100
  // plus the index for kinds, 9000 and up for the axis, and 10000 plus the stripe's own id.
  EXPECT_THAT(lines, ElementsAre(">Navigate 0", "  Next\tRight (off) 3", "  Previous\tLeft (off) 4",
                                 "  First\tHome (off) 5", "  Last\tEnd (off) 6", "  End\tCtrl+End 7",
                                 "Auto Scroll [x] 2", ">Zoom 0", "  Zoom to Selection\tEnter (off) 1",
                                 "  Zoom In\t+ 9003", "  Zoom Out\t- 9004", "   9000", "  1 cycle 9005",
                                 "  10 cycles 9006", "  100 cycles [x] 9007", "  1k cycles 9008", "  10k cycles 9009",
                                 "  100k cycles 9010", "  1M cycles 9011", "  10M cycles 9012", "  100M cycles 9013",
                                 "  1G cycles 9014", "  10G cycles 9015", " 0", "Own 300 10 10007", " 0",
                                 ">Select Graphs 0", "  Kind A [x] 100", "  Kind B [x] 101", ">Time Axis Unit 0",
                                 "  Seconds 9001", "  Cycles [x] 9002"));
  EXPECT_THAT(MenuLines(view, 40, onA), Contains("Own 40 10 10007")) << "the label column is the stripe's too";
  EXPECT_THAT(MenuLines(view, 300, AxisTop() + 2), testing::Not(Contains(HasSubstr("Own")))) << "on the axis";

  // Scripts the entries to pick at each menu level, opens the menu by message, and checks that no
  // scripted choice is left over, which would mean the menu did not come up or lacked an entry.
  const auto choose = [&](std::vector<std::string> path, int32_t x, int32_t y) {
    platform::win32::ScriptPopupPath(std::move(path));
    view.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(x, y));
    EXPECT_EQ(platform::win32::ClearPopupChoices(), 0u);
  };
  choose({"Own 300 10"}, 300, onB);
  EXPECT_THAT(b.data.commands, ElementsAre("300 10 7")) << "the stripe's id, at its own point";
  EXPECT_TRUE(a.data.commands.empty());

  const int32_t level = view.GetZoomLevel();
  choose({"Zoom", "Zoom In\t+"}, 300, onB);
  EXPECT_EQ(view.GetZoomLevel(), level - 1);

  // With a stripe and a time selected, the Navigate entries are enabled and walk A's records from
  // 300.
  ASSERT_TRUE(view.ShowTime({0, 300}, "A"));
  choose({"Navigate", "Next\tRight"}, 300, onA);
  EXPECT_EQ(SelectionOf(view).anchor.time, 700u);
  choose({"Navigate", "First\tHome"}, 300, onA);
  EXPECT_EQ(SelectionOf(view).anchor.time, 100u);
  choose({"Navigate", "End\tCtrl+End"}, 300, onA);
  EXPECT_EQ(SelectionOf(view).anchor.time, 900u) << "the last time of all stripes";

  choose({"Auto Scroll"}, 300, onA);
  EXPECT_THAT(MenuLines(view, 300, onA), Contains("Auto Scroll 2"));
  choose({"Select Graphs", "Kind B"}, 300, onA);
  now += 1000;
  // Choosing a kind only changes its visibility; the stripes are built anew by the next refresh
  // that is due.
  view.Refresh();
  ASSERT_EQ(view.Stripes().size(), 1u);
  // A hidden kind keeps its entry and its id, without the check mark, so the same command brings
  // it back.
  EXPECT_THAT(MenuLines(view, 300, onA), Contains("  Kind B 101"));
  view.ExecuteCommand(101);
  view.ExecuteCommand(121);
  view.ExecuteCommand(8999);
  now += 1000;
  view.Refresh();
  EXPECT_EQ(view.Stripes().size(), 2u) << "shown again; ids past the kinds do nothing";

  // A double click reaches the stripe at its own point, past its label only.
  for (const int32_t x : {300, 81, 80, 40})
    view.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(x, onB));
  // Of the four points only 300 and 81 get through: the label is 80 wide, and pixel 80 itself
  // still counts as part of it.
  EXPECT_THAT(b.data.commands, ElementsAre("300 10 7", "double 300 10", "double 81 10"));
}

TEST_F(GraphWindowTest, TheMeasurementShowsTheRangeOnlyWithThePointerInIt) {
  FakeKind a("A");
  a.data = {50, true, 0, 9000};
  AddTimelineStripeFactory(&a);
  TestWindow& view = Open();
  const std::string range =
      "t1:  1000.000us (1000 cycles)\r\nt2:  3000.000us (3000 cycles )\r\n\r\n"
      "T (t2 - t1):  2000.000us (2000 cycles)\r\n\r\n1/T:  500 Hz";
  struct Case {
    bool selection;
    bool isRange;
    uint64_t at;
    std::string text;
  } cases[] = {
      {false, false, 2000, "t:  2000.000us (2000 cycles)"},
      {true, false, 1000, "t:  1000.000us (1000 cycles)"},
      {true, true, 2000, range},
      {true, true, 1000, range},
      {true, true, 3000, range},
      {true, true, 3001, "t:  3001.000us (3001 cycles)"},
  };
  for (const Case& c : cases) {
    view.Select(c.selection, c.isRange, 1000);
    // Select puts the tail at 1100, so it is moved on to 3000 here. The range of 2000 cycles then
    // lasts 2000us, and 1/T is 500 Hz. Both ends, 1000 and 3000, count as inside, and 3001 does
    // not.
    if (c.isRange)
      view.SetSelectionTail({0, 3000});
    std::string text;
    view.GetMeasurementText({0, c.at}, text);
    EXPECT_EQ(text, c.text) << c.at;
  }
  view.Select(true, true, 1000);
  view.SetSelectionTail({0, 3000});
  view.ShowTimes(TimePoint{0, 0}, TimePoint{0, 1}, false, false);
  // The pixel comes from the view itself, because ShowTimes has just set which times are visible
  // and a fixed x would not hold.
  const int32_t x = view.TimeToPixel({0, 2000}).x;
  EXPECT_EQ(view.MeasureAt(x, 10), range) << "the time under the pointer, at x " << x;
}

}  // namespace

namespace {

TEST_F(GraphWindowTest, TheViewKeepsItsSelectionAndTheKindsShownWithTheDesktop) {
  FakeKind a("A"), b("B");
  // Selects 300 to 400, the range expected back after the restore.
  OpenTwoKinds(a, b).Select(true, true, 300);
  window->SelectStripeById("B", false);
  // Command 100 belongs to the first kind, so this hides A before the settings are saved.
  window->ExecuteCommand(100);
  IfContentStorage saved;
  ASSERT_TRUE(window->SaveViewSettings(saved));
  // The selection and the visible kinds are stored under different classes, 1 and 2; the entries
  // written by hand further down have to use 2 to be found.
  EXPECT_EQ(saved.StorageClassOf("TimelineSelOwner"), 1);
  EXPECT_EQ(saved.StorageClassOf("TimelineStripeVis0"), 2);

  TestWindow& again = Open();
  ASSERT_TRUE(again.RestoreViewSettings(saved));
  // The restored visibility reaches the stripes only with the next refresh, so time has to pass
  // first.
  now += 1000;
  again.Refresh();
  const TimelineSelection selection = SelectionOf(again);
  EXPECT_TRUE(selection.isRange);
  EXPECT_EQ(selection.anchor.time, 300u);
  EXPECT_EQ(selection.tail.time, 400u);
  ASSERT_EQ(again.Stripes().size(), 1u) << "A was hidden";
  EXPECT_TRUE(again.Stripes()[0]->selected) << "B, by its id";

  // The kinds' entries as stored: count, then id and visibility of each.
  struct Case {
    int64_t count;
    std::vector<std::pair<std::string, bool>> entries;
    size_t shown;
  } cases[] = {
      {0, {{"A", false}}, 2},
      {1, {{"B", false}}, 1},
      {1, {{"C", false}}, 2},
      {-3, {{"A", false}}, 2},
      {2, {{"A", true}, {"B", false}}, 1},
  };
  for (const Case& c : cases) {
    IfContentStorage storage;
    storage.Save(2, "TimelineVisCount", c.count);
    for (size_t i = 0; i < c.entries.size(); ++i) {
      storage.SaveText(2, "TimelineStripeId" + std::to_string(i), c.entries[i].first);
      storage.Save(2, "TimelineStripeVis" + std::to_string(i), c.entries[i].second);
    }
    // The same window is restored again and again, and each restore replaces the visibility of the
    // last: the first case shows both kinds although A was hidden until then.
    again.RestoreViewSettings(storage);
    now += 1000;
    again.Refresh();
    EXPECT_EQ(again.Stripes().size(), c.shown) << c.count;
    // These storages hold no selection, and restoring from one clears the selection the window
    // had.
    EXPECT_FALSE(SelectionOf(again).hasSelection);
  }
  IfContentStorage past;
  past.Save(2, "TimelineVisCount", 65);
  // Index 64 is the 65th entry. If it were read, A would be hidden and one stripe would be left.
  past.SaveText(2, "TimelineStripeId64", "A");
  past.Save(2, "TimelineStripeVis64", 0);
  again.RestoreViewSettings(past);
  now += 1000;
  again.Refresh();
  EXPECT_EQ(again.Stripes().size(), 2u) << "the count stops at 64 entries";
}

}  // namespace

namespace {

TEST_F(GraphWindowTest, TheScrollBarsMoveTheStackAndTheAxis) {
  FakeKind a("A"), b("B"), c("C");
  AddTimelineStripeFactory(&a);
  AddTimelineStripeFactory(&b);
  AddTimelineStripeFactory(&c);
  c.data.height = 1000;
  DbuGraphWindow& view = Open();
  DbuGraphWindow::GraphLayout layout;
  view.ComputeLayout(layout);
  const int32_t overflow = layout.Overflow();
  const int32_t page = layout.visibleArea.bottom - layout.visibleArea.top;
  // Without this, a page down would be cut off at the overflow, and the steps below could not tell
  // a page from the end.
  ASSERT_GT(overflow, page + 10) << "more than a page of stack";
  // The position carries over from step to step. A line is 10 pixels and a page is the visible
  // height; a thumb position of 9999 stops at the overflow, and the end-of-scroll message leaves
  // the position alone.
  struct Step {
    UINT code;
    UINT position;
    int32_t expected;
  } steps[] = {
      {SB_LINEDOWN, 0, 10},         {SB_LINEUP, 0, 0},   {SB_LINEUP, 0, 0},
      {SB_PAGEDOWN, 0, page},       {SB_PAGEUP, 0, 0},   {SB_THUMBTRACK, 55, 55},
      {SB_THUMBPOSITION, 9999, overflow}, {SB_ENDSCROLL, 0, overflow}, {SB_PAGEDOWN, 0, overflow},
  };
  for (const Step& step : steps) {
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, step.position), 0);
    EXPECT_EQ(view.verticalPos, step.expected) << step.code << " " << step.position;
  }

  const uint64_t start = view.GetStartTime().time;
  view.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(view.GetStartTime().time, start) << "nothing before time 0";
  view.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  // One line's worth of cycles is measured, not written as a number, so the checks below hold at
  // whatever zoom level the window opens with.
  const uint64_t step = view.GetStartTime().time - start;
  EXPECT_GT(step, 0u);
  view.SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_GT(view.GetStartTime().time - start, 10 * step) << "a page is many steps";
  view.SendMessage(WM_HSCROLL, SB_PAGELEFT, 0);
  // A page back undoes a page forward exactly, so only the single line step remains.
  EXPECT_EQ(view.GetStartTime().time, start + step);
  view.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(view.GetStartTime().time, start);
}

}  // namespace
