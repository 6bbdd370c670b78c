// A keeper's stripe: its times, heights, label width, updates and navigation.
#include "driver/ui/timeline/stripes/DbuStripe.h"

#include "driver/framework/DbuResources.h"

#include <algorithm>

DbuStripe::DbuStripe(DbuStripeOwner* window, TimeInfoI* timeInfo) : DbuGraphStripe(window, timeInfo) {}

DbuStripe::~DbuStripe() {
  if (offscreenDc_ && previousBitmap_)
    offscreenDc_->SelectObject(previousBitmap_);
}

void DbuStripe::SetKeeper(DbuLogKeeper* keeper) {
  if (!keeper) {
    attached_ = false;
    return;
  }
  keeper_ = keeper;
  attached_ = true;
  graphEnabled_ = keeper->IsGraphEnabled();
  RebuildRows();
  metricsOutdated_ = true;
  MeasureMetrics();
}

bool DbuStripe::HasData() { return attached_ && keeper_->GetRecordCount() > 0; }

void DbuStripe::GetFirstTime(TimePoint& time) { time = {0, attached_ ? keeper_->GetFirstTime() : 0}; }

void DbuStripe::GetLastTime(TimePoint& time) { time = {0, attached_ ? keeper_->GetLastTime() : 0}; }

bool DbuStripe::FindNext(TimePoint from, TimePoint& found) {
  if (!attached_)
    return false;
  DbuLogKeeper::KeeperLock hold(*keeper_);
  uint64_t time = 0;
  if (!keeper_->FindTimeAfter(from.time, time))
    return false;
  found = {0, time};
  return true;
}

bool DbuStripe::FindPrevious(TimePoint from, TimePoint& found) {
  if (!attached_)
    return false;
  DbuLogKeeper::KeeperLock hold(*keeper_);
  uint64_t time = 0;
  if (!keeper_->FindTimeBefore(from.time, time))
    return false;
  found = {0, time};
  return true;
}

TimePoint DbuStripe::GetDataEnd() {
  TimePoint first;
  TimePoint last;
  if (GetDataRange(first, last))
    return last;
  GetLastTime(last);
  return last;
}

int32_t DbuStripe::GetHeight() {
  if (!attached_)
    return titleLineHeight_;
  RebuildRowsIfChanged();
  if (!graphEnabled_ || rows_.empty())
    return titleLineHeight_;
  int32_t height = 0;
  for (const auto& [index, graph] : graphs_)
    height += static_cast<int32_t>(graph->GetHeight());
  return height;
}

int32_t DbuStripe::GetLabelWidth() {
  if (attached_)
    RebuildRowsIfChanged();
  CDC measuring;
  CFont* font = GetGdiObject(0);
  auto width = [&](const std::string& text) { return static_cast<int32_t>(MeasureText(&measuring, font, text).cx); };
  if (!attached_ || !graphEnabled_ || rows_.empty())
    return 4 + width(LoadResourceString(static_cast<unsigned>(titleResourceId_)));
  int32_t widest = 0;
  for (const auto& [index, graph] : graphs_) {
    std::string name, scale, low, high;
    graph->GetLabelTexts(name, scale, low, high);
    const int32_t n = width(name), s = width(scale), l = width(low), h = width(high);
    const RowSetup& setup = rows_[static_cast<size_t>(index)].setup;
    int32_t row = 0;
    if (setup.limitMode == 0 && low == high)
      row = std::max(l + n + 10, s + 10);
    else if (setup.size == 1)
      row = std::max(l + n + 10, h + s + 10);
    else
      row = std::max({n + 20, h + s + 10, l + 10});
    widest = std::max(widest, row);
  }
  return 4 + widest;
}

bool DbuStripe::Update() {
  if (!attached_)
    return false;
  const bool fonts = DbuGraphStripe::Update();
  const bool records = keeper_->IsRecordsChanged();
  keeper_->ClearRecordsChanged();
  MeasureMetrics();
  return fonts || records || changed_;
}

void DbuStripe::OnFontChanged() {
  DbuGraphStripe::OnFontChanged();
  metricsOutdated_ = true;
}

void DbuStripe::OnDoubleClick(int32_t x, int32_t y) {
  TimePoint time;
  TimeAtPixel(time, x);
  GoToSource(time, x, y);
}

void DbuStripe::ToDialogValue(int32_t, int32_t, int64_t&) {}

void DbuStripe::FromDialogValue(int32_t, int64_t&) {}

void DbuStripe::GetRowName(std::string& name, int32_t row) {
  if (row >= 0 && static_cast<size_t>(row) < rows_.size())
    name = rows_[static_cast<size_t>(row)].info.text;
}

void DbuStripe::GetRowNames(std::vector<std::string>& names) {
  names.clear();
  for (const StripeRow& row : rows_)
    names.push_back(row.info.text);
}

void DbuStripe::FormatRowValue(std::string& text, int32_t row, int64_t value) {
  if (attached_ && row >= 0 && static_cast<size_t>(row) < rows_.size())
    keeper_->FormatValue(text, static_cast<uint32_t>(rows_[static_cast<size_t>(row)].entry), static_cast<uint32_t>(value));
}

void DbuStripe::MeasureMetrics() {
  if (!metricsOutdated_)
    return;
  metricsOutdated_ = false;
  CDC measuring;
  const SIZE title = MeasureText(&measuring, GetGdiObject(0), "ABCDEFGHIJ");
  const SIZE value = MeasureText(&measuring, GetGdiObject(1), "0123456789");
  if (title.cy == titleLineHeight_)
    return;
  titleLineHeight_ = title.cy;
  valueLineHeight_ = value.cy;
  for (auto& [index, graph] : graphs_)
    graph->SetLineHeights(static_cast<uint32_t>(titleLineHeight_), static_cast<uint32_t>(valueLineHeight_));
}

int32_t DbuStripe::RowAtPosition(int32_t y) {
  int32_t before = 0;
  for (const auto& [index, graph] : graphs_) {
    const int32_t after = before + static_cast<int32_t>(graph->GetHeight());
    if (y >= before && y <= after)
      return index;
    before = after;
  }
  return 0;
}

std::wstring DbuStripe::LoadTitle() const { return LoadResourceStringW(static_cast<unsigned>(titleResourceId_)); }
