// A keeper's stripe: its rows following the keeper's entries, their renderers and the row
// setups kept per title between sessions.
#include "driver/ui/timeline/stripes/DbuStripe.h"

#include "driver/ui/timeline/graphs/DbuStripeGraphAnalog.h"
#include "driver/ui/timeline/graphs/DbuStripeGraphBar.h"
#include "driver/ui/timeline/graphs/DbuStripeGraphBinary.h"
#include "driver/ui/timeline/graphs/DbuStripeGraphCube.h"
#include "driver/ui/timeline/graphs/DbuStripeGraphLine.h"

#include "platform/orvikcore/IfPersistentStorage.h"

#include <sstream>

namespace {

// When the keeper reports a change, rows whose entry still carries the same name are kept, other
// entries get a row with a remembered or default setup, and graphs are then made by row position.
// The list savedSetups_ ties a title to its setup, the latest remembered in front: TakeRowSetup
// removes an item and RememberRowSetup puts one in. LoadSettings and SaveSettings move that list
// between memory and storage as text, so SetupText and ParseSetup must agree on the format.
const char kStorageName[] = "Debug";

// The cases match the styles 0 to 4 that ParseSetup lets through, so a new style needs a change in
// both. Another number gives null, which CreateRowGraph takes as no graph.
std::unique_ptr<DbuStripeGraph> MakeGraph(int32_t index, const RowSetup& setup, const DataLogSymbol& info,
                                          DbuStripeGraphHost* host) {
  switch (setup.style) {
  case 0:
    return std::make_unique<DbuStripeGraphLine>(index, setup, info, host);
  case 1:
    return std::make_unique<DbuStripeGraphBar>(index, setup, info, host);
  case 2:
    return std::make_unique<DbuStripeGraphCube>(index, setup, info, host);
  case 3:
    return std::make_unique<DbuStripeGraphBinary>(index, setup, info, host);
  case 4:
    return std::make_unique<DbuStripeGraphAnalog>(index, setup, info, host);
  default:
    return nullptr;
  }
}

std::string SetupText(const RowSetup& setup) {
  std::ostringstream text;
  // The order of these nine values is the stored format; ParseSetup reads them back by position
  // alone. Style 1, size 2, limit mode 0, option and values on, the other flags off and limits 0
  // to 100 give "1 2 0 1 1 0 0 0 100".
  text << setup.style << ' ' << setup.size << ' ' << setup.limitMode << ' ' << int(setup.option) << ' '
       << int(setup.showValues) << ' ' << int(setup.solid) << ' ' << int(setup.logarithmic) << ' ' << setup.low << ' '
       << setup.high;
  return text.str();
}

// The stored setup over the defaults; numbers out of range keep the default.
RowSetup ParseSetup(const std::string& stored, const RowSetup& defaults) {
  std::istringstream text(stored);
  int64_t style = 0, size = 0, limitMode = 0, option = 0, showValues = 0, solid = 0, logarithmic = 0;
  RowSetup setup = defaults;
  text >> style >> size >> limitMode >> option >> showValues >> solid >> logarithmic >> setup.low >> setup.high;
  setup.style = style >= 0 && style < 5 ? static_cast<int32_t>(style) : defaults.style;
  // A stored 3 falls back to the default size, while low and high are taken without a range check.
  setup.size = size == 1 || size == 2 || size == 4 ? static_cast<int32_t>(size) : defaults.size;
  setup.limitMode = limitMode >= 0 && limitMode < 4 ? static_cast<int32_t>(limitMode) : defaults.limitMode;
  setup.option = option != 0;
  setup.showValues = showValues != 0;
  setup.solid = solid != 0;
  setup.logarithmic = logarithmic != 0;
  return setup;
}

}  // namespace

void DbuStripe::RebuildRowsIfChanged() {
  // Testing attached_ first keeps a detached stripe from touching keeper_.
  if (attached_ && keeper_->IsChanged())
    RebuildRows();
}

void DbuStripe::RebuildRows() {
  // Held to the end, so the entries are read and the change mark is cleared under one lock.
  DbuLogKeeper::KeeperLock hold(*keeper_);
  std::vector<StripeRow> old = std::move(rows_);
  rows_.clear();
  if (graphEnabled_) {
    for (auto& row : old) {
      std::string name;
      // An index can come to stand for a different entry, so the name must match too before a row
      // keeps its setup.
      if (keeper_->GetEntryName(static_cast<uint32_t>(row.entry), name) && name == row.info.text)
        rows_.push_back(std::move(row));
    }
    const uint32_t last = keeper_->GetLastEntryIndex();
    for (uint32_t entry = 0; entry < last; ++entry) {
      DataLogSymbol info;
      if (!keeper_->GetEntryInfo(entry, info))
        continue;
      auto kept = std::find_if(rows_.begin(), rows_.end(), [&](const StripeRow& row) { return row.entry == int32_t(entry); });
      if (kept != rows_.end()) {
        // A kept row takes fresh info and limits but keeps its setup and its place ahead of the
        // rows added here.
        kept->info = info;
        keeper_->GetEntryGraphLimits(entry, kept->graphLimits);
        continue;
      }
      StripeRow row;
      row.entry = static_cast<int32_t>(entry);
      row.info = info;
      keeper_->GetEntryGraphLimits(entry, row.graphLimits);
      bool usedDefaults = false;
      row.setup = TakeRowSetup(info.text, usedDefaults);
      // Set before the setup is remembered, so the remembered copy carries the factory range too.
      if (usedDefaults) {
        row.setup.low = info.factoryMin;
        row.setup.high = info.factoryMax;
      }
      // Puts back what TakeRowSetup removed, so a second entry with the same title starts from
      // this setup.
      RememberRowSetup(info.text, row.setup);
      rows_.push_back(std::move(row));
    }
    OnRowsRebuilt();
  }
  // Graphs are keyed by row position. When row 0 goes, row 1 becomes row 0 and needs the even
  // row's colours, so all are made anew.
  graphs_.clear();
  for (size_t index = 0; index < rows_.size(); ++index)
    CreateRowGraph(static_cast<int32_t>(index), rows_[index]);
  keeper_->ClearChanged();
  viewStart_ = 0;
  viewEnd_ = 0;
}

void DbuStripe::CreateRowGraph(int32_t index, StripeRow& row) {
  // Erased first, so a style without a graph leaves none behind instead of the previous one.
  graphs_.erase(index);
  auto graph = MakeGraph(index, row.setup, row.info, this);
  if (!graph)
    return;
  graph->ApplySetup(row.setup);
  GetRowColours(index % 2 == 0, row.colours);
  graph->SetColours(row.colours);
  graph->SetLineHeights(static_cast<uint32_t>(titleLineHeight_), static_cast<uint32_t>(valueLineHeight_));
  graphs_[index] = std::move(graph);
}

RowSetup DbuStripe::TakeRowSetup(const std::string& title, bool& usedDefaults) {
  RowSetup defaults;
  GetDefaultRowSetup(defaults);
  auto saved = std::find_if(savedSetups_.begin(), savedSetups_.end(), [&](const SavedSetup& s) { return s.title == title; });
  usedDefaults = saved == savedSetups_.end();
  if (usedDefaults)
    return defaults;
  RowSetup setup = saved->setup;
  // The copy above must come first, as erasing ends the item that saved refers to.
  savedSetups_.erase(saved);
  // These two are not part of the stored text, so they come from the stripe's current defaults.
  setup.allowedStyles = defaults.allowedStyles;
  setup.hexAvailable = defaults.hexAvailable;
  return setup;
}

// Does not look for the title already in the list; TakeRowSetup has removed it by then. Past the
// limit, the title remembered longest ago drops out.
void DbuStripe::RememberRowSetup(const std::string& title, const RowSetup& setup) {
  savedSetups_.push_front({title, setup});
  while (savedSetups_.size() > kMaxSavedSetups)
    savedSetups_.pop_back();
}

void DbuStripe::LoadSettings(const std::string& section) {
  IfPersistentStorage* storage = IfPersistentStorage::Open(kStorageName);
  if (!storage)
    return;
  savedSetups_.clear();
  RowSetup defaults;
  GetDefaultRowSetup(defaults);
  for (size_t n = 0; n < kMaxSavedSetups; ++n) {
    IfPerIStream title;
    // The first missing title ends the list, whereas a missing setup skips just its own title.
    if (!storage->ReadStream(section, "Title" + std::to_string(n), title))
      break;
    IfPerIStream setup;
    if (!storage->ReadStream(section, "Setup" + std::to_string(n), setup))
      continue;
    std::string titleText;
    std::string setupText;
    title >> titleText;
    setup >> setupText;
    savedSetups_.push_back({titleText, ParseSetup(setupText, defaults)});
  }
}

void DbuStripe::SaveSettings(const std::string& section) {
  IfPersistentStorage* storage = IfPersistentStorage::Open(kStorageName);
  if (!storage)
    return;
  // Numbered by list position without gaps, since loading stops at the first gap; the order of the
  // list survives too.
  size_t n = 0;
  for (const auto& saved : savedSetups_) {
    IfPerOStream title;
    IfPerOStream setup;
    title << saved.title;
    setup << SetupText(saved.setup);
    storage->WriteStream(section, "Title" + std::to_string(n), title);
    storage->WriteStream(section, "Setup" + std::to_string(n), setup);
    ++n;
  }
}
