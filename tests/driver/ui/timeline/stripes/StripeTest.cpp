// The keeper stripe: what it shows without a keeper, disabled or empty; rows from entries
// with their saved setups; the row menu by style; the settings' checks; hit tests; the marks
// of flagged records.
#include "tests/driver/ui/timeline/stripes/StripeFixture.h"

#include "driver/ui/timeline/stripes/DbuLogLimitDlg.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

TEST_F(StripeFixture, WithoutAKeeperTheStripeIsOneLineAndDrawsNothing) {
  TestStripe stripe(&window, &axis, nullptr);
  EXPECT_EQ(10, stripe.GetHeight());
  EXPECT_FALSE(stripe.HasData());
  // Starts at 5 so that the 0 expected below proves that the time is written and not left alone.
  TimePoint time{0, 5};
  stripe.GetLastTime(time);
  EXPECT_EQ(0u, time.time);
  EXPECT_TRUE(MenuLines(stripe, 0).empty());
  EXPECT_FALSE(stripe.Update());
  CDC dc;
  stripe.Draw(&dc, RECT{0, 0, 900, 10});
  EXPECT_TRUE(dc.Ops().empty());
}

TEST_F(StripeFixture, ADisabledGraphShowsOffAndAnEmptyOneNoData) {
  // The same empty keeper in both states, so the text depends on the enabled flag alone. The
  // second pass has a running graph without entries.
  for (bool enabled : {false, true}) {
    keeper.SetGraphEnabled(enabled);
    TestStripe stripe(&window, &axis, &keeper);
    stripe.labelWidth = 100;
    const int32_t height = stripe.GetHeight();
    EXPECT_GT(height, 0);
    CDC dc;
    stripe.Draw(&dc, RECT{0, 0, 900, height});
    const std::string text = enabled ? "<no data>" : "OFF";
    // The text is placed in the area right of the label column, from 100 to 900, over the full
    // height.
    const std::string drawn = "DrawText \"" + text + "\" 100,0,900," + std::to_string(height);
    EXPECT_THAT(dc.Ops(), Contains(HasSubstr(drawn))) << text;
    // Drawn off screen and copied in one piece.
    EXPECT_THAT(dc.Ops().front(), HasSubstr("BitBlt 0,0,900," + std::to_string(height)));
    if (!enabled) {
      EXPECT_THAT(MenuLines(stripe, 0), ElementsAre("Interrupts 0 disabled", "Enable 1", "Clear 2 disabled"));
    }
  }
}

TEST_F(StripeFixture, RowsGetTheirSavedSetupOrTheDefaultsWithTheFactoryRange) {
  keeper.SetGraphEnabled(true);
  keeper.symbols[0] = Symbol("alpha", -5, 5);
  keeper.symbols[1] = Symbol("beta", 10, 20);
  {
    // The inner scope ends the first stripe, which stores its setups; the second stripe then
    // starts from what was stored.
    TestStripe stripe(&window, &axis, &keeper);
    ASSERT_EQ(2u, stripe.RowCount());
    EXPECT_EQ(-5, stripe.RowSetupOf(0).low);
    EXPECT_EQ(20, stripe.RowSetupOf(1).high);
    stripe.ExecuteMenuCommand(200, 0, 258);  // alpha to Bars
    stripe.ExecuteMenuCommand(200, 0, 8);    // and Large
  }
  // Beta's entry is gone, so the new stripe has one row, but beta's saved setup must stay in the
  // list for the time the entry returns.
  keeper.symbols.erase(1);
  TestStripe stripe(&window, &axis, &keeper);
  ASSERT_EQ(1u, stripe.RowCount());
  EXPECT_EQ(1, stripe.RowSetupOf(0).style);
  EXPECT_EQ(4, stripe.RowSetupOf(0).size);
  // The defaults' styles and hexadecimal offer, never the stored ones.
  EXPECT_EQ(0x1F, stripe.RowSetupOf(0).allowedStyles);
  EXPECT_TRUE(stripe.RowSetupOf(0).hexAvailable);
  EXPECT_THAT(stripe.SavedTitles(), ElementsAre("alpha", "beta"));
}

// Each number is checked by itself, and a bad one gives way to its default while its neighbours
// stay. Style 7 becomes 0, size 3 becomes 2 and limit mode 4 becomes 1, the defaults of
// TestStripe. The range of -3..9 is kept in the three cases.
TEST_F(StripeFixture, StoredNumbersOutOfRangeLoadTheDefaults) {
  struct Case {
    const char* stored;
    int32_t style, size, limitMode;
    bool showValues;
  };
  const Case cases[] = {
      {"7 4 2 0 1 0 0 -3 9", 0, 4, 2, true},
      {"1 3 2 0 0 0 0 -3 9", 1, 2, 2, false},
      {"4 1 4 0 0 1 1 -3 9", 4, 1, 1, false},
  };
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  for (const Case& c : cases) {
    IfPerOStream title, setup;
    title << std::string("alpha");
    setup << std::string(c.stored);
    // Title and setup are written anew in each pass, because the stripe of the pass before has
    // stored its own version when it was destroyed.
    storage->WriteStream("TestStripe", "Title0", title);
    storage->WriteStream("TestStripe", "Setup0", setup);
    TestStripe stripe(&window, &axis, nullptr);
    const std::vector<RowSetup> saved = stripe.SavedSetups();
    ASSERT_EQ(1u, saved.size()) << c.stored;
    EXPECT_EQ(c.style, saved[0].style) << c.stored;
    EXPECT_EQ(c.size, saved[0].size) << c.stored;
    EXPECT_EQ(c.limitMode, saved[0].limitMode) << c.stored;
    EXPECT_EQ(c.showValues, saved[0].showValues) << c.stored;
    EXPECT_EQ(-3, saved[0].low);
    EXPECT_EQ(9, saved[0].high);
  }
}

TEST_F(StripeFixture, TwentySetupsAreKeptAndLoadingStopsAtAGap) {
  keeper.SetGraphEnabled(true);
  // The keeper's last entry index is one past the entries it shows.
  keeper.SetEntryCount(22);
  {
    for (uint32_t entry = 0; entry < 21; ++entry)
      keeper.symbols[entry] = Symbol("v" + std::to_string(entry));
    TestStripe stripe(&window, &axis, &keeper);
    EXPECT_EQ(21u, stripe.RowCount());
    // Twenty-one rows compete for twenty saved setups. The newest title comes first, so v20 leads
    // and v0, the oldest, has dropped out, while its row still exists.
    const std::vector<std::string> titles = stripe.SavedTitles();
    ASSERT_EQ(20u, titles.size());
    EXPECT_EQ("v20", titles.front());
    EXPECT_EQ("v1", titles.back());
  }
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  EXPECT_TRUE(storage->HasKey("TestStripe", "Title19"));
  EXPECT_FALSE(storage->HasKey("TestStripe", "Title20"));
  // Title 1 has no setup and is skipped; the missing title 2 ends the list.
  storage->DeleteSection("TestStripe");
  // Writes titles 0, 1 and 3 but setups just for 0 and 3. Loading skips t1 and never reaches t3,
  // complete as it is, because title 2 is missing.
  for (int n : {0, 1, 3}) {
    IfPerOStream title, setup;
    title << "t" + std::to_string(n);
    setup << std::string("0 1 0 0 0 0 0 0 0");
    storage->WriteStream("TestStripe", "Title" + std::to_string(n), title);
    if (n != 1)
      storage->WriteStream("TestStripe", "Setup" + std::to_string(n), setup);
  }
  TestStripe stripe(&window, &axis, nullptr);
  EXPECT_THAT(stripe.SavedTitles(), ElementsAre("t0"));
}

TEST_F(StripeFixture, TheRowMenuFollowsTheStyle) {
  keeper.SetGraphEnabled(true);
  keeper.symbols[0] = Symbol("alpha");
  Merge({100, 200});
  TestStripe stripe(&window, &axis, &keeper);
  // A leading ">" opens a submenu and "<" closes it. The style commands count up from 257 in the
  // order of the style numbers, so 258 chooses style 1, Bars; 6, 7 and 8 choose the sizes.
  EXPECT_THAT(MenuLines(stripe, 0),
              ElementsAre("Interrupts 0 disabled", "Enable 1 checked", "Clear 2", "alpha: 3 disabled", "Viewing Range... 4",
                          ">Size 0", "Small 6", "Medium 7 checked", "Large 8", "< 9", ">Style 0", "Levels 257 checked",
                          "Bars 258", "Columns 259", "Boolean 260", "Linear 261", "< 262", "Solid Graph 512",
                          "Show Numerical Values 513", "Hexadecimal 514", "Go To Source 515"));
  // Bars have neither a viewing range nor a solid form, so those items disappear, while the values
  // can still be shown. Boolean keeps that item but disables it.
  stripe.ExecuteMenuCommand(200, 0, 258);
  const auto bars = MenuLines(stripe, 0);
  EXPECT_THAT(bars, Not(Contains("Viewing Range... 4")));
  EXPECT_THAT(bars, Not(Contains(HasSubstr("Solid Graph"))));
  EXPECT_THAT(bars, Contains("Show Numerical Values 513"));
  EXPECT_THAT(bars, Contains("Bars 258 checked"));
  stripe.ExecuteMenuCommand(200, 0, 260);
  EXPECT_THAT(MenuLines(stripe, 0), Contains("Show Numerical Values 513 disabled"));
  // Each change is a change to draw.
  EXPECT_TRUE(stripe.Update());
}

// A hit needs two looks in a row over the same item. Looking at another row in between starts the
// count again, which is why the call at row 0 fails although the one before it succeeded.
TEST_F(StripeFixture, HitTestsAnswerAtTheSecondLookOverTheSameItem) {
  keeper.SetGraphEnabled(true);
  keeper.symbols[0] = Symbol("alpha");
  keeper.symbols[1] = Symbol("beta");
  Merge({100});
  Merge({200}, 1);
  Merge({300});
  TestStripe stripe(&window, &axis, &keeper);
  stripe.labelWidth = 100;
  const int32_t rowHeight = stripe.GetHeight() / 2;
  CDC dc;
  // Drawn 40 pixels down the window on purpose: HitTest takes y from the top of the stripe, but
  // the rectangle it returns is in window coordinates.
  stripe.Draw(&dc, RECT{0, 40, 900, 40 + 2 * rowHeight});
  RECT rect{};
  // x 125 is cycle 250: after alpha's record at 100, in the second row after beta's at 200.
  EXPECT_FALSE(stripe.HitTest(125, rowHeight + 1, rect));
  EXPECT_TRUE(stripe.HitTest(125, rowHeight + 1, rect));
  // Beta's record at cycle 200 lies in column 100 + 200 / 10 = 120.
  EXPECT_EQ(120, rect.left);
  EXPECT_EQ(40 + rowHeight, rect.top);
  EXPECT_EQ(40 + 2 * rowHeight, rect.bottom);
  EXPECT_FALSE(stripe.HitTest(125, 1, rect));
  // Past the data end.
  EXPECT_FALSE(stripe.HitTest(140, 1, rect));
  EXPECT_FALSE(stripe.HitTest(140, 1, rect));
  // With flagged records counted, two looks at alpha's record, which would otherwise be answered,
  // both fail.
  keeper.SetFlaggedCount(3);
  EXPECT_FALSE(stripe.HitTest(125, 1, rect));
  EXPECT_FALSE(stripe.HitTest(125, 1, rect));
}

TEST_F(StripeFixture, FlaggedRecordsAreMarkedOncePerColumnAndNotOverTheCursor) {
  keeper.SetGraphEnabled(true);
  keeper.symbols[0] = Symbol("alpha");
  auto* records = TestLogKeeper::Records({100, 103, 300, 500, 700});
  // The last record stays unflagged, so column 170 must have no mark.
  for (int i : {0, 1, 2, 3})
    records[i].flagged = true;
  keeper.QueueFragment(records, 5);
  keeper.WaitUntilMerged();
  // The count matches the four flags set above; the test sets it by hand, apart from the records.
  keeper.SetFlaggedCount(4);
  window.hasData = true;
  window.dataLast = {0, 700};
  TestStripe stripe(&window, &axis, &keeper);
  stripe.labelWidth = 100;
  // A single time and not a range, which puts the cursor in column 130, on top of the third
  // flagged record.
  window.selection = {true, false, {0, 300}, {0, 300}};
  std::vector<std::string> ops;
  CDC dc;
  stripe.Draw(&dc, RECT{0, 0, 900, 20});
  // The two leading spaces belong to operations on the off-screen bitmap, and the mark colour
  // separates these lines from the others.
  for (const std::string& op : dc.Ops())
    if (op.starts_with("  Line") && op.find("#ff0000") != std::string::npos)
      ops.push_back(op);
  // 100 and 103 share column 110; 300 lies under the cursor at 130.
  EXPECT_THAT(ops, ElementsAre("  Line 110,0-110,20 width 1 #ff0000", "  Line 150,0-150,20 width 1 #ff0000"));
  // The cursor is one column wide and darkens the value background: 200, 100 and 50 times 0.85
  // give 170, 85 and 42, which is aa552a.
  EXPECT_THAT(dc.Ops(), Contains("  FillSolidRect 130,0,131,20 #aa552a"));
}

TEST_F(StripeFixture, TheSelectionInPixels) {
  // The span is sorted from left to right, whichever end came first; anchorIsLeft keeps which end
  // that was. Cycles 500 and 300 give columns 130 and 150 with the anchor on the right. An end
  // past the view is held at column 899 and counts as not inside, and a selection wholly outside
  // gives an empty span.
  struct Case {
    const char* what;
    TimelineSelection selection;
    SelectionSpan span;
  };
  // The view shows cycles 0 to 7999 in columns 100 to 899.
  const Case cases[] = {
      {"a time inside", {true, false, {0, 300}, {0, 300}}, {false, true, false, false, 130, 0, false}},
      {"a time after the view", {true, false, {0, 9000}, {0, 9000}}, {}},
      {"a range from its left", {true, true, {0, 300}, {0, 500}}, {true, true, true, true, 130, 150, false}},
      {"a range from its right", {true, true, {0, 500}, {0, 300}}, {true, true, true, false, 130, 150, false}},
      {"a range after the view", {true, true, {0, 9000}, {0, 9500}}, {}},
      {"a range out of the view", {true, true, {0, 300}, {0, 9000}}, {true, true, false, true, 130, 899, false}},
      {"no selection", {}, {}},
  };
  TestStripe stripe(&window, &axis, nullptr);
  for (const Case& c : cases) {
    window.selection = c.selection;
    const SelectionSpan span = stripe.GetSelectionSpan();
    EXPECT_EQ(c.span.hasRange, span.hasRange) << c.what;
    EXPECT_EQ(c.span.leftInside, span.leftInside) << c.what;
    EXPECT_EQ(c.span.rightInside, span.rightInside) << c.what;
    EXPECT_EQ(c.span.anchorIsLeft, span.anchorIsLeft) << c.what;
    EXPECT_EQ(c.span.leftX, span.leftX) << c.what;
    EXPECT_EQ(c.span.rightX, span.rightX) << c.what;
  }
  // The last case left no selection in the window, so the stripe's own selected flag must be
  // reported without one.
  stripe.selected = true;
  EXPECT_TRUE(stripe.GetSelectionSpan().stripeSelected);
}

// CheckViewAndData reports what changed since the call before and takes note of it, so a second
// look is quiet. The first look counts both as changed.
TEST_F(StripeFixture, ViewAndDataChangesAreSeenOnce) {
  TestStripe stripe(&window, &axis, nullptr);
  bool view = false;
  bool data = false;
  auto look = [&] {
    stripe.CheckViewAndData(&view, &data);
    return std::pair(view, data);
  };
  EXPECT_EQ(std::pair(true, true), look());
  EXPECT_EQ(std::pair(false, false), look());
  stripe.MarkDataChanged();
  // With false the change is reported but stays pending, so the look after it still sees it.
  EXPECT_TRUE(stripe.TakeDataChanged(false));
  EXPECT_EQ(std::pair(false, true), look());
  // A scroll by nothing still counts as a change of the view, and it leaves the data flag alone.
  axis.ScrollForward(0);
  EXPECT_EQ(std::pair(true, false), look());
  // Both results are optional, and a caller that needs neither may pass null.
  stripe.CheckViewAndData(nullptr, nullptr);
  EXPECT_EQ(std::pair(false, false), look());
}

}  // namespace

// "Viewing Range..." shows the row's ranges and applies the choice to the row and its saved
// setup; Cancel leaves the row as it was.
TEST_F(StripeFixture, TheViewingRangeDialogSetsTheRowsRange) {
  keeper.SetGraphEnabled(true);
  keeper.symbols[0] = Symbol("alpha", -5, 5);
  Merge({100, 200});
  TestStripe stripe(&window, &axis, &keeper);
  // Empties the history so that the size of 1 below counts this test's dialog alone.
  platform::mfc::ClearDialogs();
  platform::mfc::ScriptDialog({platform::mfc::CheckButton(DbuLogLimitDlg::kCustom),
                               platform::mfc::TypeText(DbuLogLimitDlg::kLowEdit, "-2"),
                               platform::mfc::TypeText(DbuLogLimitDlg::kHighEdit, "0x4"),
                               platform::mfc::PressButton(IDOK)});
  // Command 4 is the menu's "Viewing Range...". The script is queued before it, because the
  // command does not return until the dialog is closed.
  stripe.ExecuteMenuCommand(200, 0, 4);
  ASSERT_EQ(platform::mfc::DialogHistory().size(), 1u);
  auto texts = platform::mfc::DialogHistory()[0].texts;
  EXPECT_EQ(texts[DbuLogLimitDlg::kRangeGroup], "Range for 'alpha':");
  EXPECT_EQ(texts[DbuLogLimitDlg::kFactoryText], "(-5  -  5)");
  // The row takes over the custom mode and both limits; "0x4" is read as 4 although the row shows
  // decimal numbers.
  EXPECT_EQ(stripe.RowSetupOf(0).limitMode, 2);
  EXPECT_EQ(stripe.RowSetupOf(0).low, -2);
  EXPECT_EQ(stripe.RowSetupOf(0).high, 4);
  // The saved setup follows at once and does not wait for the stripe to be destroyed.
  EXPECT_EQ(stripe.SavedSetups().front().high, 4);
  // This call also uses up the pending change, so that the check after the cancelled dialog sees
  // that dialog's effect alone.
  EXPECT_TRUE(stripe.Update());

  platform::mfc::ScriptDialog({platform::mfc::CheckButton(DbuLogLimitDlg::kAuto), platform::mfc::PressButton(IDCANCEL)});
  stripe.ExecuteMenuCommand(200, 0, 4);
  EXPECT_EQ(stripe.RowSetupOf(0).limitMode, 2);
  EXPECT_EQ(stripe.RowSetupOf(0).low, -2);
  EXPECT_FALSE(stripe.Update()) << "a cancelled dialog changes nothing";
}
