// A keeper stripe over the test keeper, in a window of 900 x 300 pixels whose cycle axis
// shows 10 cycles a column right of a 100-pixel label column. The stripe finds the record
// before a time as its item, spanning to the next record.
#pragma once

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/timeline/axis/TimeAxisStandard.h"
#include "driver/ui/timeline/stripes/DbuStripe.h"
#include "tests/driver/ui/logs/TestLogKeeper.h"

#include "platform/orvikcore/IfPersistentStorage.h"

#include <gtest/gtest.h>

// Plays the owner of both the stripe and the axis, so the two see one data range and one
// selection. Tests set its fields directly and read back what the stripe asked it to show.
class FakeTimelineWindow final : public DbuStripeOwner, public DbuTimeAxisOwner {
public:
  void GetSelection(TimelineSelection& out) override { out = selection; }
  // Without data the two times are left as they were, so a caller must look at the result before
  // using them.
  bool GetDataRange(TimePoint& first, TimePoint& last) override {
    if (!hasData)
      return false;
    first = dataFirst;
    last = dataLast;
    return true;
  }
  // Keeps the cycle count and the caller's id in call order and reports success.
  bool ShowTime(TimePoint time, const std::string& ownerId) override {
    shown.emplace_back(time.time, ownerId);
    return true;
  }
  SIZE GetClientSize() override { return {900, 300}; }
  // Hands out the member itself, which is why the release below has nothing to do.
  CDC* GetStripeDC() override { return &dc; }
  void ReleaseStripeDC(CDC*) override {}
  CWnd* MeasuringWindow() override { return nullptr; }

  TimelineSelection selection;
  bool hasData = false;
  TimePoint dataFirst;
  TimePoint dataLast;
  std::vector<std::pair<uint64_t, std::string>> shown;
  CDC dc;
};

class TestStripe final : public DbuStripe {
public:
  // The colours differ from each other so that a recorded drawing operation shows which one was
  // used. The keeper may be null; the settings are loaded all the same.
  TestStripe(FakeTimelineWindow* window, TimeInfoI* time, DbuLogKeeper* keeper) : DbuStripe(window, time) {
    titleResourceId_ = 25845;
    markColour_ = RGB(255, 0, 0);
    labelBackColour_ = RGB(0, 0, 1);
    labelFrameColour_ = RGB(0, 0, 2);
    labelTextColour_ = RGB(0, 0, 3);
    valueBackColour_ = RGB(200, 100, 50);
    valueTextColour_ = RGB(0, 0, 5);
    // Loading has to come before SetKeeper, because the rows are built from the keeper's entries
    // and look up their saved setup by title at that moment.
    LoadSettings("TestStripe");
    SetKeeper(keeper);
  }
  // Saves on destruction, so a test sees the stored settings once the stripe has left its scope.
  ~TestStripe() override { SaveSettings("TestStripe"); }

  void GetTitle(std::wstring& title) override { title = L"Test"; }
  void GetId(std::string& id) override { id = "Test"; }
  void GoToSource(TimePoint time, int32_t, int32_t) override { sourceTimes.push_back(time.time); }
  void GetRowColours(bool even, StripeGraphColours& colours) override { colours.valueBackColour = even ? 1 : 2; }
  void GetDefaultRowSetup(RowSetup& setup) override {
    // Starts from a fresh setup so that no value of the caller's survives. Limit mode 1 then makes
    // a new row take its factory range.
    setup = RowSetup{};
    setup.style = 0;
    setup.size = 2;
    setup.limitMode = 1;
    setup.allowedStyles = 0x1F;
    setup.hexAvailable = true;
  }
  void OnRowsRebuilt() override { ++rebuilds; }
  // Searches from the newest record backwards and stops at the first one not later than the time.
  // With records at 100 and 300, time 250 gives index 0. A queue without a match, or an empty one,
  // gives false. Just the left and right of the rectangle are set, one column wide; top and bottom
  // are left to the caller.
  bool FindItemAt(TimePoint, TimePoint, int32_t row, TimePoint time, RECT& rect, int32_t& item) override {
    // A row number is not an entry number, so it is translated through the row first.
    const auto entry = static_cast<uint32_t>(rows_[static_cast<size_t>(row)].entry);
    const TestLogRecord* record = nullptr;
    // The decrement inside the condition lets the unsigned index count down to 0 and stop there,
    // also when the queue is empty.
    for (size_t i = keeper_->GetEntryQueueSize(entry); i-- > 0;)
      if (static_cast<TestLogKeeper*>(keeper_)->GetEntryRecord(entry, i, record) && record->timeStamp <= time.time) {
        item = static_cast<int32_t>(i);
        rect.left = timeInfo_->TimeToPixel({0, record->timeStamp}).x;
        rect.right = rect.left + 1;
        return true;
      }
    return false;
  }

  std::vector<RowSetup> SavedSetups() const {
    std::vector<RowSetup> setups;
    for (const auto& saved : savedSetups_)
      setups.push_back(saved.setup);
    return setups;
  }
  std::vector<std::string> SavedTitles() const {
    std::vector<std::string> titles;
    for (const auto& saved : savedSetups_)
      titles.push_back(saved.title);
    return titles;
  }
  // The index is not checked, so tests compare RowCount first.
  const RowSetup& RowSetupOf(size_t row) const { return rows_[row].setup; }
  size_t RowCount() const { return rows_.size(); }

  std::vector<uint64_t> sourceTimes;
  int rebuilds = 0;
};

// Settings storage, clock source and keeper are prepared afresh for each test. Stripes are made in
// the test bodies, so that they can be destroyed and rebuilt over the same storage.
class StripeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    IfPersistentStorage::SetAvailable(true);
    DbuCyclesAndTime::SetClockSource([] { return uint64_t{16'000'000}; });
    // Columns 100 to 899 are 800 columns; at 10 cycles each the view covers cycles 0 to 7999.
    axis.left = 100;
    axis.right = 899;
    axis.OnMenuCommand(0, 0, 2);
    axis.SetZoomLevel(6);
    axis.SetOrigin(0);
    keeper.AddGraphClient("TEST_LOGS");
    // Merge waits for the background updater, so it has to be running before records are queued.
    keeper.StartBackgroundUpdater();
  }
  // Clock source and storage outlive the fixture and are put back for other tests. The stripes,
  // being locals of the test bodies, have saved their settings by then.
  void TearDown() override {
    DbuCyclesAndTime::SetClockSource(nullptr);
    IfPersistentStorage::SetAvailable(false);
  }
  static DataLogSymbol Symbol(const std::string& name, int64_t low = 0, int64_t high = 255) {
    DataLogSymbol symbol;
    symbol.ok = true;
    symbol.noOfBytes = 1;
    symbol.factoryMin = low;
    symbol.factoryMax = high;
    symbol.text = name;
    return symbol;
  }
  // The records are merged in the background, so the time range is read after the wait; read
  // earlier, it could miss the records just queued. The range covers the keeper as a whole, not
  // just this entry.
  void Merge(const std::vector<uint64_t>& times, uint32_t entry = 0) {
    keeper.Queue(times, entry);
    keeper.WaitUntilMerged();
    window.hasData = true;
    window.dataFirst = {0, keeper.GetFirstTime()};
    window.dataLast = {0, keeper.GetLastTime()};
  }
  // The stripe's menu at the row under y, as "text id enabled checked" lines.
public:
  // Static and public so that the interrupt stripe's tests, which have another fixture, can use it
  // too.
  static std::vector<std::string> MenuLines(DbuStripe& stripe, int32_t y) {
    std::vector<MenuEntry> items;
    stripe.AppendMenuItems(200, y, items);
    std::vector<std::string> lines;
    for (const auto& item : items) {
      std::string text(item.text.begin(), item.text.end());
      // The normal state adds no word: "disabled" and "checked" appear when they apply, as in
      // "Enable 1 checked".
      lines.push_back(text + " " + std::to_string(item.id) + (item.enabled ? "" : " disabled") +
                      (item.checked ? " checked" : ""));
    }
    return lines;
  }

protected:
  DbuLogFeatureManager manager{"TEST_LOGS", "Test logs"};
  FakeTimelineWindow window;
  TimeAxisStandard axis{&window, 6};
  TestLogKeeper keeper;
};
