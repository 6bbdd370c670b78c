// The common part of the row renderers: the range in use (observed, factory or custom
// limits, or none), the value axis with its zero line, the label texts, and the label area,
// background and grid every style draws under its values.
#include "driver/ui/timeline/graphs/DbuStripeGraph.h"

#include "driver/framework/DbuResources.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps what a row needs whatever its style and turns it into pixels in two passes. Changes of
// setup, observed limits or line heights end in LayOutValueAxis, which settles the height, the
// zero line and the label texts. For drawing, Render stores the value area and lets the style lay
// out its segments; DrawRow then puts down label area, background and grid before Paint adds the
// values. Render has to come before DrawRow, since Paint works from the stored segments. Names and
// value texts come from the stripe, held as a plain pointer, so it must outlive the renderer.
constexpr unsigned kLinearText = 25869;
constexpr unsigned kLogarithmicText = 25870;
constexpr UINT kSingleLine = DT_SINGLELINE | DT_NOPREFIX;

// 10^(hundredths / 100) as the integer the labels show.
int64_t DecadeValue(int64_t hundredths) { return static_cast<int64_t>(std::pow(10.0, static_cast<double>(hundredths / 100))); }

// LineTo leaves out its end pixel, so the line covers rect.left to rect.right - 1, the same
// columns as a fill of rect.
void HorizontalLine(CDC* dc, const RECT& rect, int32_t y) {
  dc->MoveTo(rect.left, y);
  dc->LineTo(rect.right, y);
}

}  // namespace

// The stripe is already called from here, for the row name and the limits, so it must be able to
// answer. Virtual calls made during this constructor reach the versions of this class: a style
// that overrides ComputeHeight or PrepareLabels has to run them again in its own constructor.
DbuStripeGraph::DbuStripeGraph(int32_t row, const RowSetup& setup, const DataLogSymbol& symbol,
                               DbuStripeGraphHost* stripe)
    : row_(row), symbol_(symbol), stripe_(stripe) {
  // No limit mode yet, so that the first setup takes its range.
  setup_.limitMode = -1;
  ApplySetup(setup);
}

// A new range is taken when the limit mode changes, or within Custom when a limit does. A change
// of size or scale keeps low_ and high_ but still lays the axis out again. Example: in mode 2,
// going from 0..100 to 0..200 takes the new pair; in mode 1 the same edit leaves the range alone.
void DbuStripeGraph::ApplySetup(const RowSetup& setup) {
  bool taken = false;
  int64_t low = 0;
  int64_t high = 0;
  if (setup.limitMode != setup_.limitMode) {
    switch (setup.limitMode) {
      case 0: low = observedLow_, high = observedHigh_, taken = true; break;
      case 1: low = symbol_.factoryMin, high = symbol_.factoryMax, taken = true; break;
      case 2: low = setup.low, high = setup.high, taken = true; break;
      default: hasRange_ = valid_ = false; break;
    }
  } else if (setup.limitMode == 2 && (setup.low != setup_.low || setup.high != setup_.high)) {
    low = setup.low, high = setup.high, taken = true;
  }
  // Set before SetRange, which returns at once without a range.
  if (taken) hasRange_ = valid_ = true;
  // Stored after the comparisons above, which need the old setup, and before the layout, which
  // reads the new size and scale.
  setup_ = setup;
  if (taken) SetRange(low, high);
  LayOutValueAxis();
}

// The limits are kept in the other modes too, so that a later switch to Auto finds the latest
// pair. In Auto, unchanged limits skip the layout and its calls for label texts.
void DbuStripeGraph::SetObservedRange(int64_t low, int64_t high) {
  const bool changed = low != observedLow_ || high != observedHigh_;
  observedLow_ = low;
  observedHigh_ = high;
  if (setup_.limitMode != 0) return;
  valid_ = true;
  SetRange(low, high);
  if (changed) LayOutValueAxis();
}

// low_ and high_ hold what comes back from the trip through the dialog form, which may differ from
// the arguments. The decades are taken from the arguments themselves.
void DbuStripeGraph::SetRange(int64_t low, int64_t high) {
  if (!hasRange_) return;
  int64_t lo = low;
  int64_t hi = high;
  stripe_->ToDialogValue(0, row_, lo);
  stripe_->ToDialogValue(1, row_, hi);
  stripe_->FromDialogValue(row_, lo);
  stripe_->FromDialogValue(row_, hi);
  low_ = lo;
  high_ = hi;
  const DbuStripeGraphValues::LogRange decades = DbuStripeGraphValues::LogDecades(low, high);
  logLow_ = decades.low;
  logHigh_ = decades.high;
}

void DbuStripeGraph::SetLineHeights(uint32_t titleLineHeight, uint32_t valueLineHeight) {
  titleLineHeight_ = titleLineHeight;
  valueLineHeight_ = valueLineHeight;
  LayOutValueAxis();
}

uint32_t DbuStripeGraph::ComputeHeight() {
  height_ = DbuStripeGraphValues::RowHeight(setup_.size);
  return height_;
}

// The height comes first: the zero line is placed within it, and PrepareLabels derives label
// offsets from it. On a logarithmic scale the limits passed on are in hundredths of a decade, not
// values.
void DbuStripeGraph::LayOutValueAxis() {
  ComputeHeight();
  const int64_t a = setup_.logarithmic ? logLow_ : low_;
  const int64_t b = setup_.logarithmic ? logHigh_ : high_;
  zero_ = DbuStripeGraphValues::PlaceZeroLine(valid_, a, b, height_);
  PrepareLabels();
}

std::string DbuStripeGraph::FormatValue(int64_t value) {
  std::string text;
  stripe_->FormatRowValue(text, row_, value);
  return text;
}

std::string DbuStripeGraph::ValueText(const EntryMark& item) {
  return DbuStripeGraphValues::HasValue(item) ? FormatValue(Value(item)) : "?";
}

// Without a range only the name is prepared and the other texts keep their last content, so a
// caller of GetLabelTexts must go by its answer.
void DbuStripeGraph::PrepareLabels() {
  stripe_->GetRowName(name_, row_);
  if (!hasRange_) {
    nameOnly_ = true;
    nameFormat_ = kSingleLine | DT_VCENTER;
    return;
  }
  nameOnly_ = false;
  // In a small row the name goes to the bottom, leaving the top line to the scale text.
  nameFormat_ = kSingleLine | (setup_.size == 1 ? DT_BOTTOM : DT_VCENTER);
  scaleText_ = LoadResourceString(setup_.logarithmic ? kLogarithmicText : kLinearText);
  showZeroMark_ = false;
  lowText_.clear();
  highText_.clear();
  if (valid_ && setup_.logarithmic) {
    lowText_ = FormatValue(DecadeValue(logLow_));
    highText_ = FormatValue(DecadeValue(logHigh_));
    topDecade_ = std::pow(10.0, static_cast<double>(logHigh_ / 100));
  } else if (valid_) {
    lowText_ = FormatValue(low_);
    highText_ = FormatValue(high_);
    showZeroMark_ = low_ != high_ && symbol_.signedVal && high_ > 0 && low_ < 0;
  }
  decadeLabels_ = setup_.size == 4 && setup_.logarithmic;
  // Whole decades between the limits. With 200 and 300 the result is 1, and the labels 500 and 200
  // are prepared between 100 and 1000. At a height of 100 they lie 69 and 30 pixels above the
  // bottom, from log10(5) = 0.699 and log10(2) = 0.301.
  decades_ = static_cast<int32_t>((logHigh_ - logLow_) / 100);
  if (decades_ == 1) {
    const int64_t p = DecadeValue(logLow_);
    fiveOffset_ = static_cast<int32_t>(std::log10(5.0) * height_);
    fiveText_ = FormatValue(5 * p);
    twoOffset_ = static_cast<int32_t>(std::log10(2.0) * height_);
    twoText_ = FormatValue(2 * p);
  }
}

bool DbuStripeGraph::GetLabelTexts(std::string& name, std::string& scaleText, std::string& lowText,
                                   std::string& highText) const {
  name = name_;
  scaleText = scaleText_;
  lowText = lowText_;
  highText = highText_;
  return valid_;
}

void DbuStripeGraph::Render(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) {
  // Set before Layout, because Top, Bottom and MapValue read it there.
  valueRect_ = valueRect;
  zeroY_ = valueRect.top + zero_.offset;
  Layout(dc, valueRect, time, items);
}

void DbuStripeGraph::DrawRow(CDC* dc, const RECT& labelRect, const RECT& valueRect, const SelectionSpan& selection) {
  selection_ = selection;
  DrawLabelArea(dc, labelRect);
  // Keeps values that run past the left edge, such as the unclipped lines of "Linear", off the
  // label area just drawn.
  dc->ExcludeClipRect(labelRect);
  DrawBackground(dc, valueRect, false);
  dc->SetBkMode(TRANSPARENT);
  Paint(dc);
}

// The logarithmic limits apply to kColumns alone, and the caller must then pass a value already
// converted with LogValue. With another clip mode the value is mapped over the linear limits, even
// if the setup is logarithmic.
DbuStripeGraphValues::ValueY DbuStripeGraph::MapValue(int64_t value, DbuStripeGraphValues::Clip clip) const {
  const bool log = setup_.logarithmic && clip == DbuStripeGraphValues::Clip::kColumns;
  return DbuStripeGraphValues::MapValue(value, log ? logLow_ : low_, log ? logHigh_ : high_, Top(), height_, zero_,
                                        clip);
}

void DbuStripeGraph::DrawBackground(CDC* dc, const RECT& rect, bool shaded) {
  dc->FillSolidRect(rect, shaded ? ScaledColour(colours_.valueBackColour, 0.96) : colours_.valueBackColour);
  if (selection_.hasRange) {
    // The selection is cut to this span; one that lies wholly outside gives left >= right and is
    // not filled.
    const RECT selected{std::max<LONG>(rect.left, selection_.leftX), rect.top,
                        std::min<LONG>(rect.right, selection_.rightX), rect.bottom};
    if (selected.left < selected.right)
      dc->FillSolidRect(selected, SelectionShade(colours_.valueBackColour, selection_.stripeSelected));
  }
  if (!HasGrid()) return;
  const int32_t t = rect.top;
  const auto h = static_cast<int32_t>(height_);
  const int32_t b = t + h;
  CPen grid(PS_SOLID, 1, colours_.gridColour);
  CPen zeroPen(PS_SOLID, 1, colours_.labelBackColour);
  CPen* old = dc->SelectObject(&grid);
  if (setup_.logarithmic) {
    const auto d = static_cast<int32_t>((logHigh_ - logLow_) / 100);
    if (d <= 0) HorizontalLine(dc, rect, t + h / 2);
    if (d == 1) {
      HorizontalLine(dc, rect, b - static_cast<int32_t>(std::log10(5.0) * h));
      HorizontalLine(dc, rect, b - static_cast<int32_t>(std::log10(2.0) * h));
    }
    // The step is a whole number of pixels: height 100 with 3 decades gives lines at 33 and 66,
    // and the remainder falls to the last decade.
    for (int32_t k = 1; d >= 2 && k < d; ++k) HorizontalLine(dc, rect, t + k * (h / d));
  } else if (zero_.inside) {
    dc->SelectObject(&zeroPen);
    HorizontalLine(dc, rect, t + zero_.offset);
    dc->SelectObject(&grid);
    const int32_t above = zero_.offset;
    const int32_t below = b - t - zero_.offset;
    // When one side of the zero line is more than twice the other, the larger is cut in thirds and
    // the smaller gets no line. With 80 pixels above and 20 below, lines fall at 26 and 53; with
    // 60 and 40, each side is halved instead.
    if (2 * below < above) {
      HorizontalLine(dc, rect, t + above / 3);
      HorizontalLine(dc, rect, t + 2 * above / 3);
    } else if (2 * above < below) {
      HorizontalLine(dc, rect, b - below / 3);
      HorizontalLine(dc, rect, b - 2 * below / 3);
    } else {
      HorizontalLine(dc, rect, t + above / 2);
      HorizontalLine(dc, rect, b - below / 2);
    }
  } else {
    const int32_t q = h / 4;
    for (int32_t k = 1; k <= 3; ++k) HorizontalLine(dc, rect, t + k * q);
  }
  // The local pens are destroyed on return, so neither may still be selected then.
  dc->SelectObject(old);
}

void DbuStripeGraph::DrawLabelArea(CDC* dc, const RECT& rect) {
  dc->FillSolidRect(rect, colours_.labelBackColour);
  CBrush frame(colours_.labelFrameColour);
  // FrameRect draws inside its rectangle; the extra pixel puts the lower edge on the row of pixels
  // just under the label area.
  dc->FrameRect(RECT{rect.left, rect.top, rect.right, rect.bottom + 1}, &frame);
  dc->SetTextColor(colours_.labelTextColour);
  RECT text{rect.left + 2, rect.top, rect.right, rect.bottom};
  dc->DrawText(name_, &text, nameFormat_);
  if (nameOnly_) return;
  if (HasLogScale()) dc->DrawText(scaleText_, &text, kSingleLine | DT_LEFT | DT_TOP);
  if (!valid_) return;
  RECT limits{text.left, text.top, text.right - 2, text.bottom - 2};
  // Equal limits would print the same text twice, so it stands once, centred.
  if (low_ == high_) {
    dc->DrawText(lowText_, &limits, kSingleLine | DT_RIGHT | DT_VCENTER);
  } else {
    dc->DrawText(highText_, &limits, kSingleLine | DT_RIGHT | DT_TOP);
    dc->DrawText(lowText_, &limits, kSingleLine | DT_RIGHT | DT_BOTTOM);
  }
  const int32_t zeroY = rect.top + zero_.offset;
  // The "0" needs more than one and a half title lines on both sides to stay clear of the limit
  // texts: with a line height of 12, more than 18 pixels above and below.
  if (showZeroMark_ && titleLineHeight_ * 1.5 < zero_.offset && titleLineHeight_ * 1.5 < zero_.below) {
    const auto half = static_cast<int32_t>(titleLineHeight_ / 2);
    RECT mark{limits.left, zeroY - half, limits.right, zeroY + static_cast<int32_t>(titleLineHeight_) - half};
    dc->DrawText("0", &mark, kSingleLine | DT_RIGHT);
  }
  if (!decadeLabels_) return;
  const int32_t b = rect.top + static_cast<int32_t>(height_);
  auto around = [&](const std::string& label, int32_t y) {
    RECT box{limits.left, y - 20, limits.right, y + 20};
    dc->DrawText(label, &box, kSingleLine | DT_RIGHT | DT_VCENTER);
  };
  if (decades_ == 1) {
    around(fiveText_, b - fiveOffset_);
    around(twoText_, b - twoOffset_);
  }
  // The limits already label both ends, so k runs over the decades between. For 1 to 1000
  // topDecade_ is 1000 and the labels are 100 and 10, at one and two thirds of the height.
  for (int32_t k = 1; decades_ >= 2 && k < decades_; ++k)
    around(FormatValue(static_cast<int64_t>(topDecade_ / std::pow(10.0, k))),
           rect.top + k * (static_cast<int32_t>(height_) / decades_));
}
