// A keeper's stripe: the menu of the row under the pointer and its commands.
#include "driver/ui/timeline/stripes/DbuStripe.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/timeline/stripes/DbuLogLimitDlg.h"
#include "platform/orvikcore/IfText.h"

namespace {

enum : int32_t {
  kTitle = 0,
  kEnable = 1,
  kClear = 2,
  kRowName = 3,
  kViewingRange = 4,
  kSmall = 6,
  kMedium = 7,
  kLarge = 8,
  kSizeEnd = 9,
  kFirstStyle = 257,
  kStyleEnd = 262,
  kSolid = 512,
  kShowValues = 513,
  kHexadecimal = 514,
  kGoToSource = 515,
};

constexpr unsigned kRangeCaptionText = 25859;

// The texts in menu order: Enable, Clear, Viewing Range..., Size, Small, Medium, Large, Style,
// the five styles, Solid Graph, Show Numerical Values, Hexadecimal, Go To Source.
constexpr unsigned kMenuTextIds[] = {26300, 26301, 26302, 26303, 26304, 26305, 26306, 26307, 26308,
                                     26309, 26310, 26311, 25869, 26312, 26313, 26314, 26315};
enum MenuText : size_t {
  kEnableText, kClearText, kRangeText, kSizeText, kSmallText, kMediumText, kLargeText, kStyleText,
  kLevelsText, kSolidText = kLevelsText + 5, kShowValuesText, kHexText, kSourceText,
};

// Levels, Columns and Linear draw over a value range of their own.
bool HasValueRange(int32_t style) { return style == 0 || style == 2 || style == 4; }

}  // namespace

const std::vector<std::wstring>& DbuStripe::MenuTexts() {
  static const std::vector<std::wstring> texts = [] {
    std::vector<std::wstring> loaded;
    for (unsigned id : kMenuTextIds)
      loaded.push_back(LoadResourceStringW(id));
    return loaded;
  }();
  return texts;
}

int32_t DbuStripe::AppendMenuItems(int32_t, int32_t y, std::vector<MenuEntry>& items) {
  if (!attached_)
    return 0;
  const auto& texts = MenuTexts();
  items.push_back({LoadTitle(), kTitle, false, false});
  items.push_back({texts[kEnableText], kEnable, true, graphEnabled_});
  items.push_back({texts[kClearText], kClear, graphEnabled_ && !rows_.empty(), false});
  if (graphEnabled_ && !rows_.empty())
    AppendRowItems(RowAtPosition(y), items);
  return 0;
}

void DbuStripe::AppendRowItems(int32_t row, std::vector<MenuEntry>& items) {
  const auto& texts = MenuTexts();
  const RowSetup& setup = rows_[static_cast<size_t>(row)].setup;
  DbuStripeGraph* graph = graphs_.count(row) ? graphs_[row].get() : nullptr;
  std::string name;
  GetRowName(name, row);
  items.push_back({IfM2U(name + ":"), kRowName, false, false});
  if (HasValueRange(setup.style))
    items.push_back({texts[kRangeText], kViewingRange, true, false});
  items.push_back({L">" + texts[kSizeText], 0, true, false});
  items.push_back({texts[kSmallText], kSmall, true, setup.size == 1});
  items.push_back({texts[kMediumText], kMedium, true, setup.size == 2});
  items.push_back({texts[kLargeText], kLarge, true, setup.size == 4});
  items.push_back({L"<", kSizeEnd, true, false});
  if (!(setup.allowedStyles & (1 << 15))) {
    items.push_back({L">" + texts[kStyleText], 0, true, false});
    for (int32_t style = 0; style < 5; ++style)
      if (setup.allowedStyles & (1 << style))
        items.push_back({texts[kLevelsText + static_cast<size_t>(style)], kFirstStyle + style, true, setup.style == style});
    items.push_back({L"<", kStyleEnd, true, false});
  }
  if (HasValueRange(setup.style))
    items.push_back({texts[kSolidText], kSolid, graph && graph->CanDrawSolid(), setup.solid});
  items.push_back({texts[kShowValuesText], kShowValues, setup.style <= 2, setup.showValues});
  if (setup.hexAvailable)
    items.push_back({texts[kHexText], kHexadecimal, true, rows_[static_cast<size_t>(row)].info.hexFormat});
  if (!noSourceNavigation_)
    items.push_back({texts[kSourceText], kGoToSource, true, false});
}

void DbuStripe::ToggleGraph() {
  keeper_->SetGraphEnabled(!graphEnabled_);
  graphEnabled_ = keeper_->IsGraphEnabled();
  changed_ = true;
}

void DbuStripe::ExecuteMenuCommand(int32_t x, int32_t y, int32_t id) {
  if (!attached_)
    return;
  if (rows_.empty()) {
    ToggleGraph();
    return;
  }
  const int32_t index = RowAtPosition(y);
  StripeRow& row = rows_[static_cast<size_t>(index)];
  const RowSetup before = row.setup;
  const bool hexBefore = row.info.hexFormat;
  RowSetup setup = before;
  bool hex = hexBefore;
  bool counts = false;
  if (id == kEnable) {
    ToggleGraph();
    counts = true;
  } else if (id == kClear) {
    keeper_->ClearLog();
  } else if (id == kViewingRange) {
    OpenViewingRange(index, setup);
  } else if (id == kSmall || id == kMedium || id == kLarge) {
    setup.size = id == kSmall ? 1 : id == kMedium ? 2 : 4;
  } else if (id >= kFirstStyle && id < kStyleEnd) {
    setup.style = id - kFirstStyle;
  } else if (id == kSolid) {
    setup.solid = !setup.solid;
  } else if (id == kShowValues) {
    setup.showValues = !setup.showValues;
  } else if (id == kHexadecimal) {
    hex = !hex;
  } else if (id == kGoToSource) {
    TimePoint time;
    TimeAtPixel(time, x);
    GoToSource(time, x, y);
  }
  row.setup = setup;
  row.info.hexFormat = hex;
  const bool setupChanged = setup.style != before.style || setup.size != before.size ||
                            setup.limitMode != before.limitMode || setup.showValues != before.showValues ||
                            setup.solid != before.solid || setup.logarithmic != before.logarithmic ||
                            setup.low != before.low || setup.high != before.high || hex != hexBefore;
  if (setupChanged) {
    for (auto& saved : savedSetups_)
      if (saved.title == row.info.text) {
        saved.setup = setup;
        break;
      }
    if (graphs_.count(index))
      graphs_[index]->ApplySetup(setup);
  }
  if (setup.hexAvailable && hex != hexBefore)
    keeper_->SetEntryHexFormat(static_cast<uint32_t>(row.entry), hex);
  changed_ = counts || setupChanged;
  row.dirty = changed_;
  if (setup.style != before.style) {
    GeRecursiveMutexLock hold(graphLock_);
    CreateRowGraph(index, row);
  }
}

void DbuStripe::OpenViewingRange(int32_t index, RowSetup& setup) {
  const StripeRow& row = rows_[static_cast<size_t>(index)];
  const auto entry = static_cast<uint32_t>(row.entry);
  EntryGraphLimits limits;
  keeper_->GetEntryGraphLimits(entry, limits);
  std::string name;
  GetRowName(name, index);
  DbuStripeGraph* graph = graphs_.count(index) ? graphs_[index].get() : nullptr;
  ViewingRangeRequest request;
  request.hexadecimal = keeper_->IsEntryHexFormat(entry);
  request.noLogScale = !graph || !graph->HasLogScale();
  request.scale = setup.logarithmic ? 1 : 0;
  request.limitMode = setup.limitMode;
  request.observedLow = limits.lower;
  request.observedHigh = limits.upper;
  request.factoryLow = row.info.factoryMin;
  request.factoryHigh = row.info.factoryMax;
  request.customLow = setup.low;
  request.customHigh = setup.high;
  for (int64_t* low : {&request.observedLow, &request.factoryLow, &request.customLow})
    ToDialogValue(0, index, *low);
  for (int64_t* high : {&request.observedHigh, &request.factoryHigh, &request.customHigh})
    ToDialogValue(1, index, *high);
  request.caption = (MessageFormat(kRangeCaptionText) % ("'" + name + "'")).Str();
  DbuLogLimitDlg dialog(request);
  dialog.DoModal();
  setup.limitMode = dialog.limitMode;
  setup.logarithmic = dialog.scale == 1;
  setup.low = dialog.customLow;
  setup.high = dialog.customHigh;
  FromDialogValue(index, setup.low);
  FromDialogValue(index, setup.high);
}
