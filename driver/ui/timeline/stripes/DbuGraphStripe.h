// A band of a timeline window: what the window asks of every stripe (its data range, title,
// height, drawing, tooltips, menu and navigation) and what every stripe shares (the fonts in
// three heights, a device-context scope on the window, the selection in pixels and the
// check whether the view or the data moved since the last look). Stripes run on the GUI
// thread; only the data-changed flag is set from elsewhere.
#pragma once

#include "driver/framework/util/GeLocks.h"
#include "driver/ui/timeline/axis/DbuMenuEntry.h"
#include "driver/ui/timeline/axis/DbuTimeInfo.h"
#include "driver/ui/timeline/graphs/DbuRowSetup.h"

#include "platform/mfc/CDC.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The times a source of timeline data covers.
class DataTimeI {
public:
  virtual bool HasData() = 0;
  virtual void GetFirstTime(TimePoint& time) = 0;
  virtual void GetLastTime(TimePoint& time) = 0;

protected:
  ~DataTimeI() = default;
};

// The selection of a timeline window: one time, or a range from anchor to tail.
struct TimelineSelection {
  bool hasSelection = false;
  bool isRange = false;
  TimePoint anchor;
  TimePoint tail;
};

// What a stripe needs of the window that shows it.
class DbuStripeOwner {
public:
  virtual void GetSelection(TimelineSelection& selection) = 0;
  // The first and last time over all stripes; false when none has data.
  virtual bool GetDataRange(TimePoint& first, TimePoint& last) = 0;
  // Selects and shows the time on behalf of the stripe of that kind.
  virtual bool ShowTime(TimePoint time, const std::string& ownerId) = 0;
  virtual SIZE GetClientSize() = 0;
  virtual CDC* GetStripeDC() = 0;
  virtual void ReleaseStripeDC(CDC* dc) = 0;

protected:
  ~DbuStripeOwner() = default;
};

class DbuGraphStripe : public DataTimeI {
public:
  // The window's device context for the scope's lifetime, its state saved and restored.
  class StripeDcScope {
  public:
    explicit StripeDcScope(DbuGraphStripe& stripe) : stripe_(stripe), window_(stripe.window_) {}
    ~StripeDcScope();
    StripeDcScope(const StripeDcScope&) = delete;
    StripeDcScope& operator=(const StripeDcScope&) = delete;
    // Null without a window.
    CDC* GetDC();
    bool ShowTime(TimePoint time);

  private:
    DbuGraphStripe& stripe_;
    DbuStripeOwner* window_;
    CDC* dc_ = nullptr;
    int saved_ = 0;
  };

  // Either may be null: a stripe made without a window.
  DbuGraphStripe(DbuStripeOwner* window, TimeInfoI* timeInfo);
  virtual ~DbuGraphStripe();
  DbuGraphStripe(const DbuGraphStripe&) = delete;
  DbuGraphStripe& operator=(const DbuGraphStripe&) = delete;

  virtual void GetTitle(std::wstring& title) = 0;
  virtual void GetId(std::string& id) = 0;
  // The names of the stripe's rows, top to bottom; none for a stripe without rows.
  virtual void GetRowNames(std::vector<std::string>& names) { names.clear(); }
  virtual int32_t GetHeight() = 0;
  virtual int32_t GetLabelWidth() = 0;
  // True when the stripe must be drawn again.
  virtual bool Update();
  // rect: in-out, the area the tooltip of what lies under (x, y) belongs to.
  virtual bool HitTest(int32_t x, int32_t y, RECT& rect);
  virtual void GetTooltip(int32_t x, int32_t y, std::string& text);
  virtual void Draw(CDC* dc, const RECT& rect) = 0;
  virtual void OnFontChanged();
  virtual int32_t AppendMenuItems(int32_t x, int32_t y, std::vector<MenuEntry>& items) = 0;
  virtual void ExecuteMenuCommand(int32_t x, int32_t y, int32_t id) = 0;
  virtual void OnDoubleClick(int32_t x, int32_t y);
  virtual void TimeAtPixel(TimePoint& time, int32_t x);
  virtual bool FindNext(TimePoint from, TimePoint& found) = 0;
  virtual bool FindPrevious(TimePoint from, TimePoint& found) = 0;

  // kind 1 the proportional three-quarter font, 2 the half one, any other the full one.
  CFont* GetGdiObject(int32_t kind) const;
  static SIZE MeasureText(CDC* dc, CFont* font, const std::string& text);
  SelectionSpan GetSelectionSpan();
  bool GetDataRange(TimePoint& first, TimePoint& last);
  void CheckViewAndData(bool* viewChanged, bool* dataChanged);
  void MarkDataChanged();
  bool TakeDataChanged(bool clear);

  // Written by the window after each layout: where the value area starts.
  int32_t labelWidth = 0;
  // Set by the window on the stripe the user selected.
  bool selected = false;

protected:
  DbuStripeOwner* Window() const { return window_; }
  TimeInfoI* timeInfo_;

private:
  void BuildFonts();

  bool viewCacheValid_ = false;
  TimePoint cachedViewStart_;
  TimePoint cachedViewEnd_;
  // Fixed full, three-quarter, half; then proportional in the same heights.
  std::array<std::unique_ptr<CFont>, 6> fonts_;
  bool fontsStale_ = true;
  bool dataChanged_ = false;
  GeMutex lock_;
  DbuStripeOwner* window_;
};
