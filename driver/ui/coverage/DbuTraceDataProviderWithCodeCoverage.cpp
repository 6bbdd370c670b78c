/*
 * Passes a wrapped trace provider's change reports on to a reader and records the address of each
 * new row as covered while coverage is enabled. Rows are collected both when the reader polls and
 * when the target stops. A collection at a stop uses up the wrapped provider's report, so its
 * counts and any start-over are held back and added to the reader's next poll. The count of
 * consumed rows, shared by both paths, tells where the unread rows begin.
 */
#include "driver/ui/coverage/DbuTraceDataProviderWithCodeCoverage.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/timeline/DelayedProgress.h"

#include <algorithm>

namespace {

// One of each per driver.
DbuTraceDataProviderWithCodeCoverage* currentWrapper = nullptr;

// A short collection shows no progress at all.
constexpr uint32_t kProgressDelaySeconds = 1;
constexpr uint64_t kProgressStep = 10;

}  // namespace

DbuTraceDataProviderWithCodeCoverage::DbuTraceDataProviderWithCodeCoverage(DbuTraceDataProvider* wrapped)
    : DkNotifySubscriber(Deferred{}), wrapped_(wrapped) {
  currentWrapper = this;
  Subscribe();
}

DbuTraceDataProviderWithCodeCoverage::~DbuTraceDataProviderWithCodeCoverage() {
  Unsubscribe();
  // A wrapper created later may have taken the place already and then stays current.
  if (currentWrapper == this)
    currentWrapper = nullptr;
}

DbuTraceDataProviderWithCodeCoverage* CreateTraceProviderWithCodeCoverage(DbuTraceDataProvider* wrapped) {
  return new DbuTraceDataProviderWithCodeCoverage(wrapped);
}

DbuCodeCoverage* GetCurrentCodeCoverage() { return currentWrapper ? &currentWrapper->Coverage() : nullptr; }

void DbuTraceDataProviderWithCodeCoverage::CollectRows(int64_t from, int64_t to) {
  DelayedProgress progress(LoadResourceString(kProgressText), static_cast<uint64_t>(std::max<int64_t>(from, 0)),
                           static_cast<uint64_t>(std::max<int64_t>(to, 0)), kProgressDelaySeconds, kProgressStep);
  // Covers from up to but not including to; a negative start is raised to row 0.
  for (int64_t row = std::max<int64_t>(from, 0); row < to; ++row) {
    DkLocation location;
    bool noLocation = true;
    // Rows without a location are skipped but still count as consumed.
    if (wrapped_->GetRow(static_cast<uint64_t>(row), location, nullptr, &noLocation) && !noLocation)
      coverage_.Record(location.GetAddress(), 1);
    DelayedProgress::Update(static_cast<uint64_t>(row + 1));
  }
}

int32_t DbuTraceDataProviderWithCodeCoverage::CollectChanges(int32_t& added, int32_t& removed) {
  const int32_t status = wrapped_->PollChanges(added, removed);
  if (status == kTraceUnchanged)
    return status;
  if (status == kTraceStartOver) {
    // After a start-over all present rows count as added, and counts held from earlier stops are
    // dropped because they describe rows of the old trace.
    added = static_cast<int32_t>(wrapped_->GetRowCount());
    removed = 0;
    consumedRows_ = addedSinceUpdate_ = removedSinceUpdate_ = 0;
  }
  // Removals shift the unread rows down. With 100 consumed, 20 removed and 30 added, rows 80 to
  // 109 are read and 110 are consumed.
  consumedRows_ -= removed;
  CollectRows(consumedRows_, int64_t{consumedRows_} + added);
  consumedRows_ += added;
  return status;
}

int32_t DbuTraceDataProviderWithCodeCoverage::PollChanges(int32_t& added, int32_t& removed) {
  if (!coverage_.IsEnabled()) {
    const int32_t status = wrapped_->PollChanges(added, removed);
    // While disabled, the position still follows the trace, so enabling coverage later does not
    // collect the rows that passed meanwhile.
    if (status == kTraceRowsChanged)
      consumedRows_ += added - removed;
    else if (status == kTraceStartOver)
      consumedRows_ = 0;
    return status;
  }
  int32_t status = CollectChanges(added, removed);
  if (status == kTraceUnchanged) {
    // Rows a stop collected are news to the reader even when nothing changed since.
    if (addedSinceUpdate_ == 0 && removedSinceUpdate_ == 0 && !resetPending_)
      return status;
    // If a stop collected 40 added and 10 removed rows, an unchanged poll now reports a change
    // with exactly those counts.
    added = removed = 0;
    status = kTraceRowsChanged;
  }
  added += addedSinceUpdate_;
  removed += removedSinceUpdate_;
  addedSinceUpdate_ = removedSinceUpdate_ = 0;
  // A start-over seen at a stop outranks the present status, since the reader has not heard of it
  // yet.
  if (resetPending_) {
    resetPending_ = false;
    return kTraceStartOver;
  }
  return status;
}

void DbuTraceDataProviderWithCodeCoverage::UpdateCoverage() {
  if (!coverage_.IsEnabled())
    return;
  int32_t added = 0;
  int32_t removed = 0;
  const int32_t status = CollectChanges(added, removed);
  if (status == kTraceUnchanged)
    return;
  if (status == kTraceStartOver)
    resetPending_ = true;
  // Summed rather than assigned, as several stops may pass between two polls.
  addedSinceUpdate_ += added;
  removedSinceUpdate_ += removed;
}

void DbuTraceDataProviderWithCodeCoverage::Notify(uint8_t code) {
  if (code == kDkEventTargetStopped)
    UpdateCoverage();
}
