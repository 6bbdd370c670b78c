// The part every stripe shares.
#include "driver/ui/timeline/stripes/DbuGraphStripe.h"

#include "platform/orvikcore/IfFontDb.h"

namespace {

// A font of the database at a share of its height; an empty font when the database lacks it.
std::unique_ptr<CFont> ScaledFont(const char* name, int numerator, int denominator) {
  auto font = std::make_unique<CFont>();
  LOGFONT described;
  CFont* base = IfFontDb::GetFont(name);
  if (base && base->GetLogFont(&described)) {
    // Multiplying first matters in integer arithmetic: a height of -13 at 3/4 gives -39 / 4 = -9,
    // whereas 3 / 4 alone would be 0.
    described.lfHeight = described.lfHeight * numerator / denominator;
    font->CreateFontIndirect(&described);
  }
  return font;
}

}  // namespace

// A scope whose GetDC was never called, or got nothing, has nothing to undo. The state is restored
// while the context is still held, before it goes back to the window.
DbuGraphStripe::StripeDcScope::~StripeDcScope() {
  if (!dc_)
    return;
  dc_->RestoreDC(saved_);
  window_->ReleaseStripeDC(dc_);
}

CDC* DbuGraphStripe::StripeDcScope::GetDC() {
  // The context is fetched on first use and then reused, so there is one saved state to restore
  // however often this is called.
  if (!dc_ && window_) {
    dc_ = window_->GetStripeDC();
    if (dc_)
      saved_ = dc_->SaveDC();
  }
  return dc_;
}

bool DbuGraphStripe::StripeDcScope::ShowTime(TimePoint time) {
  if (!window_)
    return false;
  std::string id;
  stripe_.GetId(id);
  return window_->ShowTime(time, id);
}

DbuGraphStripe::DbuGraphStripe(DbuStripeOwner* window, TimeInfoI* timeInfo) : timeInfo_(timeInfo), window_(window) {
  BuildFonts();
}

DbuGraphStripe::~DbuGraphStripe() = default;

void DbuGraphStripe::BuildFonts() {
  // The order of names and shares fixes the indices GetGdiObject relies on: family 1 at size 1 is
  // index 4, the proportional three-quarter font.
  const char* names[2] = {"DefaultFixed", "DefaultProportional"};
  const int quarters[3] = {4, 3, 2};
  for (size_t family = 0; family < 2; ++family)
    for (size_t size = 0; size < 3; ++size)
      fonts_[family * 3 + size] = ScaledFont(names[family], quarters[size], 4);
}

// Carries out the rebuild that OnFontChanged only requested. The flag starts out true, so the
// first call also rebuilds and asks for a redraw. The old fonts are destroyed here, so pointers
// from GetGdiObject must not be kept across it.
bool DbuGraphStripe::Update() {
  if (!fontsStale_)
    return false;
  fontsStale_ = false;
  BuildFonts();
  return true;
}

bool DbuGraphStripe::HitTest(int32_t, int32_t, RECT&) { return false; }

void DbuGraphStripe::GetTooltip(int32_t, int32_t, std::string& text) { text = "Missing 'GetTooltip' override in stripe"; }

void DbuGraphStripe::OnFontChanged() { fontsStale_ = true; }

void DbuGraphStripe::OnDoubleClick(int32_t, int32_t) {}

void DbuGraphStripe::TimeAtPixel(TimePoint& time, int32_t x) {
  if (timeInfo_)
    time = timeInfo_->PixelToTime(x);
}

CFont* DbuGraphStripe::GetGdiObject(int32_t kind) const {
  switch (kind) {
  case 1:
    return fonts_[4].get();
  case 2:
    return fonts_[5].get();
  default:
    return fonts_[3].get();
  }
}

SIZE DbuGraphStripe::MeasureText(CDC* dc, CFont* font, const std::string& text) {
  CFont* previous = dc->SelectObject(font);
  const SIZE extent = dc->GetTextExtent(text);
  dc->SelectObject(previous);
  return extent;
}

SelectionSpan DbuGraphStripe::GetSelectionSpan() {
  SelectionSpan span;
  // Set before the early returns, so it holds even without a window or a selection.
  span.stripeSelected = selected;
  if (!window_ || !timeInfo_)
    return span;
  TimelineSelection selection;
  window_->GetSelection(selection);
  if (!selection.hasSelection)
    return span;
  const TimePixel anchor = timeInfo_->TimeToPixel(selection.anchor);
  if (!selection.isRange) {
    // A single time uses only the left fields and leaves hasRange false; outside the view it
    // leaves no position at all.
    if (anchor.placement == TimePixel::kInside) {
      span.leftInside = true;
      span.leftX = anchor.x;
    }
    return span;
  }
  const TimePixel tail = timeInfo_->TimeToPixel(selection.tail);
  // Both ends past the same side of the view: nothing of the range shows.
  if (anchor.placement != TimePixel::kInside && anchor.placement == tail.placement)
    return span;
  // Ends on opposite sides of the view also get here, since the range then covers all of it. An
  // end outside the view still supplies its pixel, but its inside flag stays false, which tells a
  // real end from a cut one.
  span.hasRange = true;
  span.anchorIsLeft = anchor.x < tail.x;
  const bool anchorLeft = anchor.x <= tail.x;
  const TimePixel& left = anchorLeft ? anchor : tail;
  const TimePixel& right = anchorLeft ? tail : anchor;
  span.leftX = left.x;
  span.rightX = right.x;
  span.leftInside = left.placement == TimePixel::kInside;
  span.rightInside = right.placement == TimePixel::kInside;
  return span;
}

bool DbuGraphStripe::GetDataRange(TimePoint& first, TimePoint& last) {
  return window_ && window_->GetDataRange(first, last);
}

// Compares the view with the one seen at the last call and consumes the data flag. A change is
// therefore reported once, even when the caller passes null for it.
void DbuGraphStripe::CheckViewAndData(bool* viewChanged, bool* dataChanged) {
  const TimePoint start = timeInfo_ ? timeInfo_->GetStartTime() : TimePoint{};
  const TimePoint end = timeInfo_ ? timeInfo_->GetEndTime() : TimePoint{};
  // The first look sees everything as new.
  const bool first = !viewCacheValid_;
  const bool moved = first || start.time != cachedViewStart_.time || end.time != cachedViewEnd_.time;
  viewCacheValid_ = true;
  cachedViewStart_ = start;
  cachedViewEnd_ = end;
  // TakeDataChanged must stand first: after a true left operand it would be skipped, the flag
  // would stay set and the next call would report the same change again.
  const bool data = TakeDataChanged(true) || first;
  if (viewChanged)
    *viewChanged = moved;
  if (dataChanged)
    *dataChanged = data;
}

void DbuGraphStripe::MarkDataChanged() {
  GeMutexLock hold(lock_);
  dataChanged_ = true;
}

// Reading and clearing happen under one lock, so a change marked from another thread in between
// cannot be lost. With clear false it only looks.
bool DbuGraphStripe::TakeDataChanged(bool clear) {
  GeMutexLock hold(lock_);
  const bool changed = dataChanged_;
  if (clear)
    dataChanged_ = false;
  return changed;
}
