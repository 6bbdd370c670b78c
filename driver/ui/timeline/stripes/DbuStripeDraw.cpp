// A keeper's stripe: drawing its rows off screen, its label when it has no rows, the
// selection's cursor lines and the marks of flagged records, and the hit test of tooltips.
#include "driver/ui/timeline/stripes/DbuStripe.h"

#include "driver/framework/DbuResources.h"

#include <algorithm>
#include <climits>

namespace {

constexpr UINT kCentred = DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER;

}  // namespace

bool DbuStripe::QueryRowData(bool force, int32_t index, bool wantLimits, bool& limitsTaken) {
  StripeRow& row = rows_[static_cast<size_t>(index)];
  const uint64_t dataTime = keeper_->GetLastTime();
  const uint64_t start = timeInfo_->GetStartTime().time;
  const uint64_t end = timeInfo_->GetEndTime().time;
  if (index == 0) {
    viewChanged_ = start != viewStart_ || end != viewEnd_ || dataTime != lastDataTime_;
    viewStart_ = start;
    viewEnd_ = end;
    lastDataTime_ = dataTime;
  }
  const uint64_t entryTime = keeper_->GetEntryLastTime(static_cast<uint32_t>(row.entry));
  const bool entryMoved = entryTime != row.entryLastTime;
  row.entryLastTime = entryTime;
  if (!force && !viewChanged_ && !entryMoved && !row.dirty)
    return false;
  DbuLogKeeper::KeeperLock hold(*keeper_);
  items_.clear();
  MarkRequest request{static_cast<uint32_t>(row.entry), start, end, &items_, 0};
  keeper_->CollectMarks(request);
  firstItemIndex_ = static_cast<int32_t>(request.start);
  if (wantLimits) {
    keeper_->GetEntryGraphLimits(static_cast<uint32_t>(row.entry), row.graphLimits);
    limitsTaken = row.graphLimits.set;
  }
  return true;
}

void DbuStripe::PrepareSurface(CDC* dc, const RECT& rect) {
  const SIZE client = Window() ? Window()->GetClientSize() : SIZE{rect.right, rect.bottom};
  const bool sizeMoved = offscreenBitmap_ && (offscreenBitmap_->Width() != client.cx || offscreenBitmap_->Height() != client.cy);
  const bool rectMoved = rect != offscreenRect_;
  if (!sizeMoved && !rectMoved && (offscreenBitmap_ || surfaceFailed_))
    return;
  offscreenRect_ = rect;
  if (offscreenDc_ && previousBitmap_)
    offscreenDc_->SelectObject(previousBitmap_);
  previousBitmap_ = nullptr;
  offscreenBitmap_.reset();
  offscreenDc_ = std::make_unique<CDC>();
  auto bitmap = std::make_unique<CBitmap>();
  surfaceFailed_ = !offscreenDc_->CreateCompatibleDC(nullptr) || !bitmap->CreateCompatibleBitmap(dc, client.cx, client.cy);
  if (surfaceFailed_) {
    offscreenDc_.reset();
    return;
  }
  offscreenBitmap_ = std::move(bitmap);
}

void DbuStripe::Draw(CDC* dc, const RECT& rect) {
  if (!attached_)
    return;
  RebuildRowsIfChanged();
  const bool force = rect != lastRect_;
  lastRect_ = rect;
  changed_ = false;
  firstItemIndex_ = 0;
  PrepareSurface(dc, rect);
  CDC* target = dc;
  if (offscreenDc_) {
    previousBitmap_ = offscreenDc_->SelectObject(offscreenBitmap_.get());
    target = offscreenDc_.get();
  }
  const int oldMode = target->GetBkMode();
  const COLORREF oldText = target->GetTextColor();
  CFont* oldFont = target->SelectObject(GetGdiObject(0));
  const SelectionSpan span = GetSelectionSpan();
  if (graphEnabled_ && !rows_.empty()) {
    int32_t y = rect.top;
    for (auto& [index, graph] : graphs_) {
      StripeRow& row = rows_[static_cast<size_t>(index)];
      const auto h = static_cast<int32_t>(graph->GetHeight());
      bool limitsTaken = false;
      const bool fresh = QueryRowData(force, index, row.setup.limitMode == 0, limitsTaken);
      if (fresh)
        graph->SetFirstItemIndex(firstItemIndex_);
      if (limitsTaken)
        graph->SetObservedRange(row.graphLimits.lower, row.graphLimits.upper);
      const RECT valueArea{labelWidth, y, rect.right, y + h};
      if (fresh || row.dirty) {
        row.dirty = false;
        graph->Render(target, valueArea, *timeInfo_, items_);
      }
      graph->DrawRow(target, RECT{rect.left, y, labelWidth, y + h}, valueArea, span);
      y += h;
    }
    DrawRecordMarks(target, rect.left, rect.top, rect.right, rect.bottom, span);
    DrawCursorLines(target, rect.left, rect.top, rect.right, rect.bottom, span);
  } else {
    DrawLabel(target, rect.left, rect.top, rect.right, rect.bottom, span);
  }
  target->SetBkMode(oldMode);
  target->SetTextColor(oldText);
  target->SelectObject(oldFont);
  if (offscreenDc_) {
    dc->BitBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, offscreenDc_.get(), rect.left,
               rect.top, SRCCOPY);
    offscreenDc_->SelectObject(previousBitmap_);
    previousBitmap_ = nullptr;
  }
}

void DbuStripe::DrawLabel(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const SelectionSpan& span) {
  dc->FillSolidRect(RECT{left, top, labelWidth, bottom}, labelBackColour_);
  CBrush frame(labelFrameColour_);
  dc->FrameRect(RECT{left, top, labelWidth, bottom + 1}, &frame);
  dc->SetTextColor(labelTextColour_);
  RECT titleRect{left, top, labelWidth - 2, bottom + 1};
  dc->DrawText(LoadResourceString(static_cast<unsigned>(titleResourceId_)), &titleRect,
               DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  RECT valueArea{labelWidth, top, right, bottom};
  dc->FillSolidRect(valueArea, valueBackColour_);
  dc->SetBkMode(TRANSPARENT);
  if (span.hasRange)
    dc->FillSolidRect(RECT{span.leftX, top, span.rightX, bottom}, SelectionShade(valueBackColour_, span.stripeSelected));
  dc->SetTextColor(valueTextColour_);
  dc->DrawText(graphEnabled_ ? "<no data>" : "OFF", &valueArea, kCentred);
  DrawCursorLines(dc, labelWidth, top, right, bottom, span);
}

void DbuStripe::DrawCursorLines(CDC* dc, int32_t, int32_t top, int32_t, int32_t bottom, const SelectionSpan& span) {
  const COLORREF colour = span.stripeSelected ? RGB(0, 0, 128) : ScaledColour(valueBackColour_, 0.85);
  if (span.leftInside)
    dc->FillSolidRect(RECT{span.leftX, top, span.leftX + 1, bottom}, colour);
  if (span.rightInside)
    dc->FillSolidRect(RECT{span.rightX, top, span.rightX + 1, bottom}, colour);
}

void DbuStripe::DrawRecordMarks(CDC* dc, int32_t, int32_t top, int32_t, int32_t bottom, const SelectionSpan& span) {
  if (keeper_->GetFlaggedCount() == 0)
    return;
  std::vector<uint64_t> times;
  keeper_->CollectFlaggedTimes(timeInfo_->GetStartTime().time, timeInfo_->GetEndTime().time, times);
  if (times.empty())
    return;
  CPen pen(PS_SOLID, 1, markColour_);
  CPen* oldPen = dc->SelectObject(&pen);
  int32_t previous = INT32_MIN;
  for (uint64_t time : times) {
    const int32_t x = timeInfo_->TimeToPixel({0, time}).x;
    const bool onCursor = (span.leftInside && x == span.leftX) || (span.rightInside && x == span.rightX);
    if (x == previous || onCursor)
      continue;
    previous = x;
    dc->MoveTo(x, top);
    dc->LineTo(x, bottom);
  }
  dc->SelectObject(oldPen);
}

bool DbuStripe::HitTest(int32_t x, int32_t y, RECT& rect) {
  if (!attached_ || !graphEnabled_ || rows_.empty())
    return false;
  TimePoint first;
  TimePoint last;
  if (!GetDataRange(first, last))
    return false;
  TimePoint time;
  TimeAtPixel(time, x);
  if (time.time > last.time)
    return false;
  const uint32_t records = keeper_->GetRecordCount();
  if (records == 0 || records == keeper_->GetFlaggedCount())
    return false;
  const int32_t row = RowAtPosition(y);
  const int32_t entry = rows_[static_cast<size_t>(row)].entry;
  if (keeper_->GetEntryQueueSize(static_cast<uint32_t>(entry)) == 0)
    return false;
  int32_t item = -1;
  if (!FindItemAt(first, last, row, time, rect, item))
    return false;
  rect.top = lastRect_.top;
  for (auto it = graphs_.begin(); it != graphs_.end() && it->first < row; ++it)
    rect.top += static_cast<LONG>(it->second->GetHeight());
  rect.bottom = rect.top + static_cast<LONG>(graphs_[row]->GetHeight());
  // A new item answers only at the second look, so a tooltip waits until the pointer rests.
  const bool same = entry == lastHitEntry_ && item == lastHitItem_;
  lastHitEntry_ = entry;
  lastHitItem_ = item;
  return same;
}
