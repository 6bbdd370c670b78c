// The timeline view's geometry: the layout of the stack over the axis, painting, the scroll
// bars, resizing and the stripe under a point.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include <algorithm>

namespace {

// ComputeLayout derives the whole geometry from the client size, the stripe heights and
// verticalPos, and nothing is cached: painting, hit tests and scroll bars each compute it afresh.
// The stack sits directly above the axis when it fits, and otherwise is shifted up by verticalPos.
// That position is shared state, pulled back into range when the view is painted or resized and
// reset to 0 once the stack fits. Mouse handlers find their stripe through StripeIndexAt and
// StripeAt, which test the same visible rectangles that painting uses.
constexpr int32_t kGap = 4;
constexpr UINT kVerticalBarId = 1000;

// Rectangles that do not overlap give all zeros, which IsEmpty reports as empty and which no point
// can hit.
RECT Intersection(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (out.left >= out.right || out.top >= out.bottom)
    return RECT{};
  return out;
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

void DbuGraphWindow::ComputeLayout(GraphLayout& layout) {
  GetClientRect(&layout.client);
  const RECT& client = layout.client;
  const int32_t axisTop = client.bottom - timeAxis_->GetHeight();
  layout.axisRect = {client.left, axisTop, client.right, client.bottom};
  layout.stripeRects.clear();
  layout.visibleRects.clear();
  int32_t y = 0;
  int32_t stackHeight = 0;
  // The first pass stacks the stripes from 0 because their final place depends on the total
  // height. Two stripes of 100 take 0 to 100 and 104 to 204; the height is 204, without a gap
  // after the last.
  for (const auto& stripe : Stripes()) {
    const int32_t h = stripe->GetHeight();
    layout.stripeRects.push_back({0, y, client.right, y + h});
    stackHeight = y + h;
    y += h + kGap;
  }
  layout.stripesArea = {client.left, axisTop - kGap - stackHeight, client.right, axisTop - kGap};
  layout.visibleArea = layout.stripesArea;
  layout.visibleArea.top = std::max<LONG>(layout.visibleArea.top, 0);
  // With the axis at 360 and a stack of 204, the area runs from 152 to 356 and the stripes move
  // down by 152 to rest on the axis. A stack of 458 would start at -102, so it is laid from the
  // top and moved up by verticalPos instead.
  const int32_t offset = verticalPos == 0 && layout.stripesArea.top > 0 ? layout.stripesArea.top : -verticalPos;
  for (RECT& rect : layout.stripeRects) {
    rect.top += offset;
    rect.bottom += offset;
    // Both lists keep the stripes' order, so one index serves stripe, full rectangle and visible
    // part.
    layout.visibleRects.push_back(Intersection(rect, layout.visibleArea));
  }
}

// In a band of 4 pixels this gives one light line, two of face colour and one dark line.
void DbuGraphWindow::DrawSeparator(CDC* dc, const RECT& band) {
  dc->FillSolidRect({band.left, band.top, band.right, band.top + 1}, GetSysColor(COLOR_3DLIGHT));
  dc->FillSolidRect({band.left, band.top + 1, band.right, band.bottom - 1}, GetSysColor(COLOR_BTNFACE));
  dc->FillSolidRect({band.left, band.bottom - 1, band.right, band.bottom}, GetSysColor(COLOR_3DDKSHADOW));
}

void DbuGraphWindow::OnDraw(CDC* dc) {
  const int32_t t0 = Now();
  GraphLayout layout;
  GetClientRect(&layout.client);
  // The axis learns the current width before the layout asks for its height and before it is
  // drawn.
  timeAxis_->right = layout.client.right;
  ComputeLayout(layout);
  // The stack may have become shorter since the last scroll; without a second layout this paint
  // would still use the old offset.
  if (verticalPos > layout.Overflow()) {
    verticalPos = layout.Overflow();
    ComputeLayout(layout);
  }
  const RECT& client = layout.client;
  const int32_t axisTop = layout.axisRect.top;
  // Leaves kGap free above the first stripe for the separator drawn with it.
  if (layout.stripesArea.top > kGap)
    dc->FillSolidRect({client.left, client.top, client.right, layout.stripesArea.top - kGap}, GetSysColor(COLOR_WINDOW));
  timeAxis_->Draw(dc, RECT(layout.axisRect));
  DrawSeparator(dc, {client.left, axisTop - kGap, client.right, axisTop});
  const bool barShown = verticalBar_.GetSafeHwnd() && verticalBar_.IsShown();
  const int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int saved = dc->SaveDC();
  // The axis and its separator are already drawn and are now cut out of the clip region, as is the
  // scroll bar below. Stripes get their full rectangle even when partly hidden, so without this
  // they could paint over both.
  dc->ExcludeClipRect({client.left, axisTop - kGap, client.right, client.bottom});
  if (barShown)
    dc->ExcludeClipRect({client.right - barWidth, 0, client.right, axisTop - kGap});
  for (size_t i = 0; i < Stripes().size(); ++i) {
    RECT r = layout.stripeRects[i];
    if (barShown)
      r.right = client.right - barWidth;
    // A stripe whose top is at or above the window's edge has no visible gap over it.
    if (r.top > 0)
      DrawSeparator(dc, {r.left, r.top - kGap, r.right, r.top});
    if (!IsEmpty(layout.visibleRects[i]))
      Stripes()[i]->Draw(dc, RECT(r));
  }
  dc->RestoreDC(saved);
  const int32_t t1 = Now();
  // The time this paint took sets the refresh interval, so the view's refresh rate follows its
  // drawing cost.
  SetRefreshInterval(t1 - t0);
  lastPaintClock_ = t1;
}

void DbuGraphWindow::UpdateScrollBars() {
  // Resizing can reach this before InitView has created the bar.
  if (!verticalBar_.GetSafeHwnd())
    return;
  GraphLayout layout;
  ComputeLayout(layout);
  const LONG stackHeight = layout.stripesArea.bottom - layout.stripesArea.top;
  const RECT& client = layout.client;
  if (stackHeight > layout.visibleArea.bottom - layout.visibleArea.top) {
    verticalBar_.ShowScrollBar(TRUE);
    const int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
    verticalBar_.MoveWindow({client.right - barWidth, client.top, client.right, layout.visibleArea.bottom}, TRUE);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Windows lets a thumb go up to nMax - nPage + 1, so the page is the visible height and not
    // the full client height, which includes the axis.
    info.nMax = stackHeight;
    info.nPage = static_cast<UINT>(layout.visibleArea.bottom - client.top);
    info.nPos = verticalPos;
    verticalBar_.SetScrollInfo(&info, TRUE);
  } else {
    // A stack that fits has nothing to scroll, and position 0 is what lets ComputeLayout rest it
    // on the axis.
    verticalPos = 0;
    verticalBar_.ShowScrollBar(FALSE);
  }
  SCROLLINFO horizontal;
  horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  horizontal.nMin = 0;
  TimePoint first;
  TimePoint last;
  if (GetDataRange(first, last)) {
    int32_t maximum = 0, page = 0, position = 0;
    timeAxis_->GetScrollInfo(first, last, maximum, page, position);
    horizontal.nMax = maximum;
    horizontal.nPage = static_cast<UINT>(page);
    horizontal.nPos = position;
  } else {
    // Without data the page covers the whole range: 99 - 100 + 1 = 0 leaves the thumb no travel.
    horizontal.nMax = 99;
    horizontal.nPage = 100;
    horizontal.nPos = 0;
  }
  SetScrollInfo(SB_HORZ, &horizontal, TRUE);
}

void DbuGraphWindow::OnSize(UINT, int, int) {
  GraphLayout layout;
  ComputeLayout(layout);
  // A taller window leaves less to scroll, so the position is cut before the bars are set from it.
  verticalPos = std::min(verticalPos, layout.Overflow());
  Invalidate(FALSE);
  UpdateScrollBars();
}

void DbuGraphWindow::InitView() {
  // The bar starts with an empty rectangle; UpdateScrollBars places it once the stack needs it.
  verticalBar_.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{}, this, kVerticalBarId);
  ShowScrollBar(SB_HORZ, TRUE);
  Refresh();
}

// `out` is filled even when the answer is -1. Gaps between stripes and parts scrolled out of sight
// hit nothing.
int32_t DbuGraphWindow::StripeIndexAt(int32_t x, int32_t y, bool outsideLabels, GraphLayout* out) {
  GraphLayout local;
  GraphLayout& layout = out ? *out : local;
  ComputeLayout(layout);
  if (outsideLabels && x < labelWidth_)
    return -1;
  for (size_t i = 0; i < layout.visibleRects.size(); ++i) {
    const RECT& r = layout.visibleRects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// `time` is left untouched when no stripe is hit, so callers must check the result before using
// it.
DbuGraphWindow::Stripe* DbuGraphWindow::StripeAt(int32_t x, int32_t y, TimePoint* time, bool outsideLabels) {
  const int32_t index = StripeIndexAt(x, y, outsideLabels, nullptr);
  if (index < 0)
    return nullptr;
  Stripe* stripe = Stripes()[static_cast<size_t>(index)].get();
  if (time)
    stripe->TimeAtPixel(*time, x);
  return stripe;
}

const AFX_MSGMAP* DbuGraphWindow::GetMessageMap() const {
  // Each signature code tells MFC how to unpack the message for its handler and must match the
  // handler's parameters. The AfxSig_end row closes the table, and messages not listed go on to
  // CView's map.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_SIZE, 0, 0, 0, AfxSig_vwii, AfxHandler(&DbuGraphWindow::OnSize)},
      {WM_LBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuGraphWindow::OnLButtonDown)},
      {WM_MOUSEMOVE, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuGraphWindow::OnMouseMove)},
      {WM_LBUTTONUP, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuGraphWindow::OnLButtonUp)},
      {WM_RBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuGraphWindow::OnRButtonDown)},
      {WM_VSCROLL, 0, 0, 0, AfxSig_vww, AfxHandler(&DbuGraphWindow::OnVScroll)},
      {WM_HSCROLL, 0, 0, 0, AfxSig_vww, AfxHandler(&DbuGraphWindow::OnHScroll)},
      {WM_LBUTTONDBLCLK, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuGraphWindow::OnLButtonDblClk)},
      {WM_MOUSEWHEEL, 0, 0, 0, AfxSig_bwsp, AfxHandler(&DbuGraphWindow::OnMouseWheel)},
      {WM_CONTEXTMENU, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuGraphWindow::OnContextMenu)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CView::GetMessageMap(), entries};
  return &map;
}
