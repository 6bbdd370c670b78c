// The band of the cycle timeline's axis: its height, the tick marks every 10 pixels with a
// longer mark every 5 and 10 ticks, and the labels, spaced so that the widest fits.
#include "driver/ui/timeline/axis/TimeAxisStandard.h"

#include "platform/orvikcore/IfFontDb.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kShadow = RGB(225, 225, 225);

// The decimal point of the runtime's number formatting, fixed at first use.
char DecimalPoint() {
  static const char point = [] {
    char text[32];
    std::snprintf(text, sizeof text, "%f", 1.0);
    return text[1];
  }();
  return point;
}

SIZE MeasureFixed(CWnd* window, const std::string& text) {
  CClientDC dc(window);
  CFont* old = dc.SelectObject(IfFontDb::GetFont("DefaultFixed"));
  const SIZE size = dc.GetTextExtent(text);
  dc.SelectObject(old);
  return size;
}

}  // namespace

int32_t TimeAxisStandard::GetHeight() {
  if (heightDirty_) {
    // Line 4 below the top, two 2-pixel gaps, and the text with its 2-pixel shadow room.
    height_ = 4 + 2 * 2 + 2 + MeasureFixed(window_ ? window_->MeasuringWindow() : nullptr, "0123456789.,").cy;
    heightDirty_ = false;
  }
  return height_;
}

std::string TimeAxisStandard::FormatCyclesLabel(int32_t tick) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRIu64, originCycles_ + static_cast<uint64_t>(tick) * Step());
  return text;
}

std::string TimeAxisStandard::FormatSecondsLabel(int32_t tick) {
  const ZoomLevel& row = SecondZoomTable()[static_cast<size_t>(GetZoomLevel())];
  const size_t digits = static_cast<size_t>(9 - row.digits);
  const uint64_t ns = originNs_ + static_cast<uint64_t>(tick) * row.step;
  const double seconds = static_cast<double>(ns) * 1e-9 + 5e-10;
  const double whole = std::floor(seconds);
  char intText[32];
  std::snprintf(intText, sizeof intText, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(whole)));
  std::string text = intText;
  if (digits > 0) {
    char fracText[32];
    std::snprintf(fracText, sizeof fracText, "%.9f", seconds - whole);
    text += fracText + 1;
  }
  const size_t point = text.find(DecimalPoint());
  if (point == std::string::npos) {
    if (digits > 0) text += DecimalPoint() + std::string(digits, '0');
  } else {
    const size_t after = text.size() - point - 1;
    if (after > digits)
      text.resize(point + 1 + digits);
    else
      text.append(digits - after, '0');
  }
  return text + "s";
}

std::string TimeAxisStandard::TickLabel(int32_t tick) {
  return IsUnitSeconds() ? FormatSecondsLabel(tick) : FormatCyclesLabel(tick);
}

void TimeAxisStandard::Draw(CDC* dc, const RECT& band) {
  dc->FillSolidRect(band, kWhite);
  const int32_t x0 = band.left + left;
  const int32_t y = band.top + 4;
  CPen shadowPen(PS_SOLID, 1, kShadow);
  CPen linePen(PS_SOLID, 1, kBlack);
  CPen* oldPen = dc->SelectObject(&shadowPen);
  dc->MoveTo(x0 + 1, y + 1);
  dc->LineTo(band.right + 1, y + 1);
  dc->SelectObject(&linePen);
  dc->MoveTo(x0, y);
  dc->LineTo(band.right, y);
  dc->SelectObject(oldPen);

  const int32_t nTicks = (band.right - x0) / 10 + 1;
  const LONG widest = MeasureFixed(window_ ? window_->MeasuringWindow() : nullptr, TickLabel(nTicks)).cx;
  int32_t g = (widest + 10) / 100 + 1;
  if (g > 2) g = 5;
  const int32_t every = 10 * g;
  const auto k = static_cast<int32_t>((Origin() / Step()) % static_cast<uint64_t>(every));
  const int32_t off = (every - k) % every;

  for (int32_t i = 0, x = x0; x <= band.right; ++i, x += 10) {
    const bool labelled = i % every == off;
    const bool half = i % 5 == off % 5;
    dc->MoveTo(x, labelled ? y - 2 : y - 1);
    dc->LineTo(x, labelled ? y + 4 : half ? y + 2 : y);
  }

  CFont* oldFont = dc->SelectObject(IfFontDb::GetFont("DefaultFixed"));
  for (int32_t t = off; t < nTicks; t += every) {
    const std::string label = TickLabel(t);
    const int32_t x = x0 + 10 * t - (static_cast<int32_t>(dc->GetTextExtent(label).cx) >> 1);
    const int32_t textY = y + 6;
    dc->SetBkMode(TRANSPARENT);
    dc->SetBkColor(kWhite);
    dc->SetTextColor(kShadow);
    dc->TextOut(x + 1, textY + 1, label);
    dc->SetTextColor(kBlack);
    dc->TextOut(x, textY, label);
    dc->SetBkMode(OPAQUE);
  }
  dc->SelectObject(oldFont);
}
