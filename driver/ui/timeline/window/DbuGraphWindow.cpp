// The timeline view: its stripes, selection, data range, refresh and the windows of the process.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// Keeps the stripes, the selection and the shared time axis in step. Refresh drives the periodic
// work: it rebuilds the stripes if their kinds or visibility changed, follows the end of the data,
// updates the stripes, and then evens out label widths and repaints if needed. The selection is an
// anchor and a tail, equal for a single time, and the selected stripe is marked on the stripe
// itself. The interval and the clock are shared by all windows.
int32_t refreshInterval = 200;
std::function<int32_t()> clockSource;

}  // namespace

int32_t DbuGraphWindow::RefreshInterval() { return refreshInterval; }

void DbuGraphWindow::SetRefreshInterval(int32_t paintMilliseconds) {
  // A paint of 50 ms gives 200, one of 350 stays 350 and one of 4000 gives 1000.
  refreshInterval = paintMilliseconds < 0 ? 200 : std::clamp(paintMilliseconds, 200, 1000);
}

int32_t DbuGraphWindow::Now() {
  if (clockSource)
    return clockSource();
  return static_cast<int32_t>(std::clock() * 1000 / CLOCKS_PER_SEC);
}

void DbuGraphWindow::SetClockSource(std::function<int32_t()> clock) { clockSource = std::move(clock); }

DbuGraphWindow::DbuGraphWindow(bool wallClock) : wallClock_(wallClock) {
  AddStripeKindListener(this);
  SetCurrentTimeline(wallClock, this);
}

// Unregistering comes first, so nothing is announced to this window while its stripes go.
DbuGraphWindow::~DbuGraphWindow() {
  ForgetTimeline(this);
  RemoveStripeKindListener(this);
  // The stripes save their settings while the axis they map through still exists.
  stripes_.clear();
  timeAxis_.reset();
}

// Takes ownership and deletes the previous axis. The time and pixel mapping goes straight through
// this pointer, so an axis must be set before it is used.
void DbuGraphWindow::SetTimeAxis(TimeAxis* axis) { timeAxis_.reset(axis); }

const std::vector<StripeFactoryBase*>& DbuGraphWindow::Registry() const {
  return wallClock_ ? WallTimelineStripeFactories() : TimelineStripeFactories();
}

void DbuGraphWindow::GetSelection(TimelineSelection& selection) {
  selection = {hasSelection_, isRange_, anchor_, tail_};
}

// Joins the ranges of the stripes that have data: 100 to 400 and 50 to 300 give 50 to 400. Without
// data it returns false and leaves both arguments as they were.
bool DbuGraphWindow::GetDataRange(TimePoint& first, TimePoint& last) {
  bool any = false;
  for (const auto& stripe : stripes_) {
    if (!stripe->HasData())
      continue;
    TimePoint stripeFirst;
    TimePoint stripeLast;
    stripe->GetFirstTime(stripeFirst);
    stripe->GetLastTime(stripeLast);
    if (!any || stripeFirst.time < first.time)
      first = stripeFirst;
    if (!any || stripeLast.time > last.time)
      last = stripeLast;
    any = true;
  }
  return any;
}

bool DbuGraphWindow::ShowTime(TimePoint time, const std::string& ownerId) {
  TimePoint first;
  TimePoint last;
  // Checked before anything changes, so a refused time leaves selection and view alone. Both ends
  // of the data count as inside.
  if (!GetDataRange(first, last) || time.time < first.time || time.time > last.time)
    return false;
  SetPointSelection(time);
  SelectStripeById(ownerId, true);
  ShowTimes(time, std::nullopt, true, false);
  Invalidate(FALSE);
  return true;
}

void DbuGraphWindow::SetPointSelection(TimePoint time) {
  // The tail follows the anchor, so a later SetSelectionTail extends the range from this time.
  anchor_ = tail_ = time;
  hasSelection_ = true;
  isRange_ = selecting_ = false;
}

std::pair<TimePoint, TimePoint> DbuGraphWindow::SelectionBounds() const {
  return anchor_.time <= tail_.time ? std::pair{anchor_, tail_} : std::pair{tail_, anchor_};
}

void DbuGraphWindow::SetSelectionTail(TimePoint time) {
  tail_ = time;
  // Moving the tail back onto the anchor makes a single time again, and ZoomToSelection then
  // declines.
  isRange_ = time.time != anchor_.time;
}

void DbuGraphWindow::SelectStripe(Stripe* stripe) {
  std::string id;
  if (stripe)
    stripe->GetId(id);
  // Null leaves the id empty, and without the fallback the first stripe is not picked in its
  // place.
  SelectStripeById(id, false);
}

void DbuGraphWindow::SelectStripeById(const std::string& id, bool fallback) {
  bool matched = false;
  // Runs through to the last stripe even after a match, since it also clears the old mark.
  for (const auto& stripe : stripes_) {
    std::string own;
    stripe->GetId(own);
    stripe->selected = own == id;
    matched = matched || stripe->selected;
  }
  if (!matched && fallback && !stripes_.empty())
    stripes_.front()->selected = true;
}

// The pointer belongs to stripes_ and dies with the next RebuildStripes.
DbuGraphWindow::Stripe* DbuGraphWindow::GetSelectedStripe() {
  for (const auto& stripe : stripes_)
    if (stripe->selected)
      return stripe.get();
  return nullptr;
}

int32_t DbuGraphWindow::PixelDistanceToAnchor(TimePoint time) {
  return std::abs(TimeToPixel(time).x - TimeToPixel(anchor_).x);
}

bool DbuGraphWindow::ZoomToSelection() { return hasSelection_ && isRange_ && ShowTimes(anchor_, tail_, true, true); }

void DbuGraphWindow::RebuildStripes() {
  // Filled only when empty, so an existing list keeps its order and its hidden entries.
  if (visibility_.empty())
    for (StripeFactoryBase* factory : Registry())
      visibility_.push_back({factory->GetId(), true});
  // Rebuilding destroys the stripe objects, so the selection is carried over by id. If that stripe
  // is now hidden, none is selected.
  std::string selectedId;
  for (const auto& stripe : stripes_)
    if (stripe->selected) {
      stripe->GetId(selectedId);
      break;
    }
  stripes_.clear();
  for (const StripeVisibility& entry : visibility_) {
    if (!entry.visible)
      continue;
    const auto& registry = Registry();
    auto factory = std::find_if(registry.begin(), registry.end(), [&](StripeFactoryBase* f) { return f->GetId() == entry.id; });
    // An id without a factory gives no stripe, but its entry stays in the visibility list.
    if (factory != registry.end())
      stripes_.emplace_back((*factory)->Create(this, this));
  }
  for (const auto& stripe : stripes_) {
    std::string id;
    stripe->GetId(id);
    stripe->selected = !selectedId.empty() && id == selectedId;
  }
}

void DbuGraphWindow::UpdateLabelWidths() {
  // Starts from 0 so the column can also shrink. Widths of 40, 65 and 50 give 65 to each stripe
  // and to the axis's left edge, which keeps them aligned.
  labelWidth_ = 0;
  for (const auto& stripe : stripes_)
    labelWidth_ = std::max(labelWidth_, stripe->GetLabelWidth());
  for (const auto& stripe : stripes_)
    stripe->labelWidth = labelWidth_;
  if (timeAxis_)
    timeAxis_->left = labelWidth_;
}

void DbuGraphWindow::OnFontChanged() {
  for (const auto& stripe : stripes_)
    stripe->OnFontChanged();
  if (timeAxis_)
    timeAxis_->InvalidateHeight();
  Repaint();
}

void DbuGraphWindow::Repaint() {
  Invalidate(FALSE);
  UpdateScrollBars();
}

bool DbuGraphWindow::Refresh() {
  // With an interval of 200 and the last paint at 1000, a call at 1150 does nothing and one at
  // 1200 goes on.
  if (Now() - lastPaintClock_ < refreshInterval)
    return false;
  bool relabel = false;
  bool repaint = false;
  if (rebuildStripes_ || visibilityChanged_) {
    // Cleared before the rebuild, so a change announced during it is kept for the next refresh.
    rebuildStripes_ = visibilityChanged_ = false;
    RebuildStripes();
    relabel = repaint = true;
  }
  if (autoScroll_) {
    TimePoint first;
    TimePoint last;
    const bool hasData = GetDataRange(first, last);
    // A single time at the old end, or a visible end without a selection, follows the data.
    const bool follow = hasSelection_ ? !isRange_ && anchor_.time >= lastDataEnd_.time : IsTimeVisible(lastDataEnd_);
    if (hasData) {
      // With the old end at 900 and new data up to 1000, a single time at 900 is dropped and the
      // view moves to 1000; one at 400 stays put.
      if (last.time != lastDataEnd_.time && follow) {
        hasSelection_ = isRange_ = selecting_ = false;
        ShowTimes(last, std::nullopt, true, false);
      }
      // Stored even when the view did not follow, so the next comparison is against the latest
      // end.
      lastDataEnd_ = last;
    }
  }
  // Each stripe has to take in its own changes, so the loop does not stop at the first that
  // reports one.
  for (const auto& stripe : stripes_)
    if (stripe->Update())
      relabel = repaint = true;
  if (!repaint)
    repaint = timeAxis_->HasViewChanged();
  // Before the repaint, so drawing uses the new widths.
  if (relabel)
    UpdateLabelWidths();
  if (repaint)
    Repaint();
  return false;
}

bool DbuGraphWindow::ZoomIn(int32_t levels) { return AfterZoom(timeAxis_->ZoomIn(levels)); }

bool DbuGraphWindow::ZoomOut(int32_t levels) { return AfterZoom(timeAxis_->ZoomOut(levels)); }

// A zoom keeps the selection in view.
bool DbuGraphWindow::AfterZoom(bool zoomed) {
  // The zoom is not fitted here, which would undo the level just chosen.
  if (zoomed && hasSelection_)
    ShowTimes(anchor_, isRange_ ? std::optional<TimePoint>(tail_) : std::nullopt, false, true);
  Repaint();
  return zoomed;
}

SIZE DbuGraphWindow::GetClientSize() {
  RECT client;
  GetClientRect(&client);
  return {client.right - client.left, client.bottom - client.top};
}

CDC* DbuGraphWindow::GetStripeDC() {
  // One context at a time: a second request destroys the first, so its pointer must not be kept.
  stripeDc_ = std::make_unique<CDC>();
  return stripeDc_.get();
}

void DbuGraphWindow::ReleaseStripeDC(CDC*) { stripeDc_.reset(); }
