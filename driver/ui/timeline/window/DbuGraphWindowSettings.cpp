// The view's state kept with the desktop: the stack's scroll position, the selection with its
// stripe, and which kinds are shown. The axis keeps its own first.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include "platform/orvikcore/IfContentStorage.h"

#include <algorithm>

namespace {

// Both methods walk the same names in step, so a name changed in one must change in the other.
// Saving writes the selection only if there is one, and the kinds as a count followed by numbered
// pairs of id and visibility. Restoring gives a default to each value it reads, and sets hidden
// kinds against the current registry rather than taking over the stored list.
constexpr int kViewClass = 1;
constexpr int kKindsClass = 2;
// More entries than this were never written by a view: the storage is taken as damaged.
constexpr int64_t kMostKinds = 64;

}  // namespace

bool DbuGraphWindow::SaveViewSettings(IfContentStorage& storage) {
  timeAxis_->SaveSettings(storage);
  storage.Save(kViewClass, "TimelineVScroll", verticalPos);
  storage.Save(kViewClass, "TimelineHasSel", hasSelection_ ? 1 : 0);
  if (hasSelection_) {
    storage.Save(kViewClass, "TimelineSelAnchor", static_cast<int64_t>(anchor_.time));
    storage.Save(kViewClass, "TimelineSelTail", static_cast<int64_t>(tail_.time));
    // The stripe is kept by its id, since its index depends on which kinds are shown. Without a
    // selected stripe the text stays empty.
    std::string owner;
    if (Stripe* selected = GetSelectedStripe())
      selected->GetId(owner);
    storage.SaveText(kViewClass, "TimelineSelOwner", owner);
  }
  storage.Save(kKindsClass, "TimelineVisCount", static_cast<int64_t>(visibility_.size()));
  for (size_t i = 0; i < visibility_.size(); ++i) {
    storage.SaveText(kKindsClass, "TimelineStripeId" + std::to_string(i), visibility_[i].id);
    storage.Save(kKindsClass, "TimelineStripeVis" + std::to_string(i), visibility_[i].visible ? 1 : 0);
  }
  return true;
}

bool DbuGraphWindow::RestoreViewSettings(IfContentStorage& storage) {
  timeAxis_->RestoreSettings(storage);
  // Clamped in 64 bits before narrowing, so a huge stored value cannot wrap to a negative
  // position. The stack's real limit is applied when the view is painted or resized.
  verticalPos = static_cast<int32_t>(std::clamp<int64_t>(storage.Restore("TimelineVScroll", 0), 0, INT32_MAX));
  hasSelection_ = storage.Restore("TimelineHasSel", 0) != 0;
  if (hasSelection_) {
    anchor_ = {0, static_cast<uint64_t>(storage.Restore("TimelineSelAnchor", 0))};
    tail_ = {0, static_cast<uint64_t>(storage.Restore("TimelineSelTail", 0))};
    // Not stored but derived: anchor and tail both at 500 restore as a point, 500 and 800 as a
    // range.
    isRange_ = tail_.time != anchor_.time;
    selecting_ = false;
    SelectStripeById(storage.RestoreText("TimelineSelOwner", ""), false);
  }
  visibility_.clear();
  // Registered kinds start as shown, so one that the storage does not know stays visible.
  for (StripeFactoryBase* factory : Registry())
    visibility_.push_back({factory->GetId(), true});
  // A negative count simply skips the loop.
  const int64_t count = std::min(storage.Restore("TimelineVisCount", 0), kMostKinds);
  for (int64_t i = 0; i < count; ++i) {
    const std::string id = storage.RestoreText("TimelineStripeId" + std::to_string(i), "");
    if (storage.Restore("TimelineStripeVis" + std::to_string(i), 1) != 0)
      continue;
    // A stored id that is no longer registered finds no entry and is dropped.
    const auto entry = std::find_if(visibility_.begin(), visibility_.end(), [&](const auto& v) { return v.id == id; });
    if (entry != visibility_.end())
      entry->visible = false;
  }
  visibilityChanged_ = true;
  return true;
}
