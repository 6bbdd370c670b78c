// The renderer of one stripe row: the label area on the left (name, scale, limits) and the
// values of the visible span over the time axis. The common part here holds the row's setup,
// range and value axis and draws the label, background and grid; each style lays out and
// paints its own segments. Renderers run on the GUI thread while their stripe draws.
#pragma once

#include "driver/ui/logs/DbuLogKeeper.h"
#include "driver/ui/timeline/axis/DbuTimeInfo.h"
#include "driver/ui/timeline/graphs/DbuRowSetup.h"
#include "driver/ui/timeline/graphs/DbuStripeGraphValues.h"

#include "platform/mfc/CDC.h"

#include <string>
#include <vector>

// What a renderer asks of its stripe, always with its row index.
class DbuStripeGraphHost {
public:
  virtual void GetRowName(std::string& name, int32_t row) = 0;
  virtual void FormatRowValue(std::string& text, int32_t row, int64_t value) = 0;
  // which: 0 a lowest value, 1 a highest value.
  virtual void ToDialogValue(int32_t which, int32_t row, int64_t& value) = 0;
  virtual void FromDialogValue(int32_t row, int64_t& value) = 0;
  virtual TimePoint GetDataEnd() = 0;
  virtual CFont* GetValueFont() = 0;

protected:
  ~DbuStripeGraphHost() = default;
};

class DbuStripeGraph {
public:
  DbuStripeGraph(int32_t row, const RowSetup& setup, const DataLogSymbol& symbol, DbuStripeGraphHost* stripe);
  virtual ~DbuStripeGraph() = default;
  DbuStripeGraph(const DbuStripeGraph&) = delete;
  DbuStripeGraph& operator=(const DbuStripeGraph&) = delete;

  virtual uint32_t GetHeight() { return height_; }
  virtual void Render(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items);
  virtual void DrawRow(CDC* dc, const RECT& labelRect, const RECT& valueRect, const SelectionSpan& selection);
  virtual bool CanDrawSolid() { return false; }
  virtual bool HasGrid() { return false; }
  virtual bool HasLogScale() { return false; }

  void ApplySetup(const RowSetup& setup);
  void SetObservedRange(int64_t low, int64_t high);
  void SetLineHeights(uint32_t titleLineHeight, uint32_t valueLineHeight);
  void SetColours(const StripeGraphColours& colours) { colours_ = colours; }
  // Answers whether the range holds limits.
  bool GetLabelTexts(std::string& name, std::string& scaleText, std::string& lowText, std::string& highText) const;
  void SetFirstItemIndex(int32_t index) { firstItemIndex_ = index; }

protected:
  virtual void Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) = 0;
  virtual void Paint(CDC* dc) = 0;
  virtual uint32_t ComputeHeight();
  virtual void PrepareLabels();
  virtual void DrawLabelArea(CDC* dc, const RECT& rect);

  static constexpr UINT kCentredText = DT_SINGLELINE | DT_NOPREFIX | DT_CENTER;

  // The item's value, and its text when values are shown ("?" without a valid value).
  int64_t Value(const EntryMark& item) const { return DbuStripeGraphValues::ItemValue(item, symbol_); }
  std::string ValueText(const EntryMark& item);
  std::string FormatValue(int64_t value);
  // The background of a span of the value area, with the selected part and the grid.
  void DrawBackground(CDC* dc, const RECT& rect, bool shaded);
  // The value's row in the value area, over the range in use.
  DbuStripeGraphValues::ValueY MapValue(int64_t value, DbuStripeGraphValues::Clip clip) const;
  int32_t Top() const { return valueRect_.top; }
  int32_t Bottom() const { return valueRect_.top + static_cast<int32_t>(height_); }

  int32_t row_;
  RowSetup setup_;
  DataLogSymbol symbol_;
  DbuStripeGraphHost* stripe_;
  RECT valueRect_{};
  DbuStripeGraphValues::ZeroLine zero_;
  uint32_t height_ = 0;
  int32_t zeroY_ = 0;
  uint32_t titleLineHeight_ = 0;
  uint32_t valueLineHeight_ = 0;
  StripeGraphColours colours_;
  SelectionSpan selection_;
  bool nameOnly_ = true;
  UINT nameFormat_ = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  std::string name_;
  std::string scaleText_;
  bool showZeroMark_ = false;
  int32_t firstItemIndex_ = 0;
  bool hasRange_ = false;
  bool valid_ = false;
  int64_t low_ = 0;
  int64_t high_ = 0;
  int64_t observedLow_ = 0;
  int64_t observedHigh_ = 0;
  int64_t logLow_ = 0;
  int64_t logHigh_ = 0;
  std::string lowText_;
  std::string highText_;
  bool decadeLabels_ = false;
  int32_t decades_ = 0;
  double topDecade_ = 0;
  int32_t twoOffset_ = 0;
  int32_t fiveOffset_ = 0;
  std::string twoText_;
  std::string fiveText_;

private:
  void SetRange(int64_t low, int64_t high);
  void LayOutValueAxis();
};
