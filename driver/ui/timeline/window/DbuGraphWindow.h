// The view of a timeline window: a stack of stripes, one per kind of log the driver offers,
// above one time axis they share. It lays the stack out and scrolls it, draws it, follows
// new data in a periodic refresh and offers its stripes the mapping of times to pixels, the
// selection and the data range of all of them. Everything here runs on the GUI thread.
#pragma once

#include "driver/ui/logs/DbuTimelineJump.h"
#include "driver/ui/timeline/axis/DbuTimeAxis.h"
#include "driver/ui/timeline/stripes/DbuGraphStripe.h"
#include "driver/ui/timeline/stripes/DbuStripeFactory.h"

#include "platform/mfc/CScrollBar.h"
#include "platform/mfc/CView.h"
#include "platform/orvikcore/IfTimelineView.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DbuGraphWindow : public CView,
                       public TimeInfoI,
                       public DbuStripeOwner,
                       public DbuTimeAxisOwner,
                       public DbuStripeKindListener,
                       public DbuTimelineJumpTarget,
                       public IfTimelineView {
public:
  using Stripe = DbuGraphStripe;
  using TimeAxis = DbuTimeAxis;

  struct StripeVisibility {
    std::string id;
    bool visible = true;
  };
  // The geometry of one task, in client coordinates.
  struct GraphLayout {
    std::vector<RECT> stripeRects;
    std::vector<RECT> visibleRects;
    RECT client{};
    RECT axisRect{};
    RECT stripesArea{};
    RECT visibleArea{};
    int32_t Overflow() const { return visibleArea.top - stripesArea.top; }
  };

  explicit DbuGraphWindow(bool wallClock);
  ~DbuGraphWindow() override;

  void SetTimeAxis(TimeAxis* axis);
  TimeAxis* GetTimeAxis() const { return timeAxis_.get(); }
  void GetSelection(TimelineSelection& selection) override;
  bool GetDataRange(TimePoint& first, TimePoint& last) override;
  bool ShowTime(TimePoint time, const std::string& ownerId) override;
  void ComputeLayout(GraphLayout& layout);
  void UpdateScrollBars();
  void RebuildStripes();
  void UpdateLabelWidths();
  void OnFontChanged();
  bool Refresh();
  int32_t StripeIndexAt(int32_t x, int32_t y, bool outsideLabels, GraphLayout* layout);
  Stripe* StripeAt(int32_t x, int32_t y, TimePoint* time, bool outsideLabels);
  void OnDraw(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy);
  // The view's part of its initial update: the vertical bar, the horizontal bar, a refresh.
  void InitView();

  // The selection: one time, or the tail of a range from the anchor.
  void SetPointSelection(TimePoint time);
  void SetSelectionTail(TimePoint time);
  // Null selects no stripe.
  void SelectStripe(Stripe* stripe);
  // With the fallback, the first stripe when none has the id.
  void SelectStripeById(const std::string& id, bool fallback);
  Stripe* GetSelectedStripe();
  int32_t PixelDistanceToAnchor(TimePoint time);
  // False without a range.
  bool ZoomToSelection();
  void PageUp();
  void PageDown();
  void OnLButtonDown(UINT keys, POINT point);
  void OnMouseMove(UINT keys, POINT point);
  void OnLButtonUp(UINT keys, POINT point);
  void OnRButtonDown(UINT keys, POINT point);
  // On a stripe's values (not its label), the stripe's own double click at its own point.
  void OnLButtonDblClk(UINT keys, POINT point);
  BOOL OnMouseWheel(UINT keys, short delta, POINT point);
  // The stack's bar, and the view's own bar that moves the axis.
  void OnVScroll(UINT code, UINT position);
  void OnHScroll(UINT code, UINT position);
  // The view's keys, taken before the frame's accelerators see them.
  BOOL PreTranslateMessage(MSG* message) override;
  // The context menu at a screen point: the window's commands, the axis's (from 9000) and
  // the stripe's under the point (from 10000).
  void OnContextMenu(UINT, POINT screen);
  struct MenuTarget {
    int32_t stripe = -1;
    // The point in the stripe's own coordinates.
    int32_t x = 0;
    int32_t y = 0;
  };
  std::vector<MenuEntry> BuildContextMenu(POINT client, MenuTarget& target);
  // The window's own commands of the context menu; another id does nothing.
  void ExecuteCommand(int32_t id);
  // The measurement tooltip's text at a time: the selected range when the time lies in it.
  virtual void GetMeasurementText(TimePoint time, std::string& text);
  // The view's state with the desktop's; both answer true.
  bool SaveViewSettings(IfContentStorage& storage);
  bool RestoreViewSettings(IfContentStorage& storage);

  const std::vector<std::unique_ptr<Stripe>>& Stripes() const { return stripes_; }
  std::vector<StripeVisibility>& Visibility() { return visibility_; }
  CScrollBar& VerticalBar() { return verticalBar_; }
  int32_t verticalPos = 0;

  // TimeInfoI, through the axis.
  TimePoint GetStartTime() override { return timeAxis_->GetStartTime(); }
  TimePoint GetEndTime() override { return timeAxis_->GetEndTime(); }
  bool IsTimeVisible(TimePoint time) override { return timeAxis_->IsTimeVisible(time); }
  bool ZoomIn(int32_t levels) override;
  bool ZoomOut(int32_t levels) override;
  int32_t GetZoomLevel() override { return timeAxis_->GetZoomLevel(); }
  void SetZoomLevel(int32_t level) override { timeAxis_->SetZoomLevel(level); }
  TimePixel TimeToPixel(TimePoint time) override { return timeAxis_->TimeToPixel(time); }
  TimePixel TimeToPixelUnclipped(TimePoint time) override { return timeAxis_->TimeToPixelUnclipped(time); }
  bool ShowTimes(std::optional<TimePoint> first, std::optional<TimePoint> second, bool fitZoom, bool recentre) override {
    return timeAxis_->ShowTimes(first, second, fitZoom, recentre);
  }
  TimePoint PixelToTime(int32_t x) override { return timeAxis_->PixelToTime(x); }

  // DbuStripeOwner and DbuTimeAxisOwner.
  SIZE GetClientSize() override;
  CDC* GetStripeDC() override;
  void ReleaseStripeDC(CDC* dc) override;
  CWnd* MeasuringWindow() override { return this; }
  void OnStripeKindsChanged() override { rebuildStripes_ = true; }
  bool ShowTimeFor(uint64_t time, const std::string& ownerId) override { return ShowTime({0, time}, ownerId); }

  // IfTimelineView.
  void UseClock(std::function<int32_t()> milliseconds) override { SetClockSource(std::move(milliseconds)); }
  bool ZoomBy(int32_t levels) override;
  void ZoomTo(int32_t level) override;
  int32_t ZoomLevel() override { return GetZoomLevel(); }
  bool ScrollBy(int64_t cycles) override;
  std::vector<std::string> DescribeStripes() override;
  std::string TipAt(int32_t x, int32_t y) override;
  std::vector<TimelineMenuItem> MenuAt(int32_t x, int32_t y) override;
  std::string MeasureAt(int32_t x, int32_t y) override;

  const AFX_MSGMAP* GetMessageMap() const override;

  // The refresh interval of every window, in milliseconds.
  static int32_t RefreshInterval();
  // The clock of paints and refreshes in milliseconds; null restores clock().
  static void SetClockSource(std::function<int32_t()> clock);

protected:
  bool rebuildStripes_ = true;
  bool visibilityChanged_ = true;
  bool hasSelection_ = false;
  bool isRange_ = false;
  bool selecting_ = false;
  TimePoint anchor_;
  TimePoint tail_;
  bool autoScroll_ = true;
  TimePoint lastDataEnd_;

private:
  static int32_t Now();
  // The next refresh waits as long as the last paint took, within 200 to 1000 ms.
  static void SetRefreshInterval(int32_t paintMilliseconds);
  const std::vector<StripeFactoryBase*>& Registry() const;
  void DrawSeparator(CDC* dc, const RECT& band);
  void Repaint();
  bool AfterZoom(bool zoomed);
  void ClearSelection();
  // The selection's two ends, the earlier first.
  std::pair<TimePoint, TimePoint> SelectionBounds() const;
  void EndAxisDrag();
  // Moves verticalPos to the position within 0 and the overflow; false when it stayed.
  bool ScrollStackTo(int32_t position);

  std::vector<StripeVisibility> visibility_;
  CScrollBar verticalBar_;
  std::vector<std::unique_ptr<Stripe>> stripes_;
  int32_t labelWidth_ = 0;
  std::unique_ptr<TimeAxis> timeAxis_;
  int32_t lastPaintClock_ = 0;
  bool wallClock_;
  std::unique_ptr<CDC> stripeDc_;
  bool axisDragging_ = false;
  int32_t dragStartX_ = 0;
  std::unique_ptr<TimeAxis::Snapshot> dragSnapshot_;
};
