// Code coverage for a driver whose only record of what ran is its trace: a provider
// that wraps the trace's own, passes every question through, and adds the code address
// of every row the wrapped provider delivers to its coverage store. Rows are collected
// when the target stops and when the wrapper's reader polls; the rows a stop took are
// reported to the reader at its next poll, so that it sees them too.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/ui/coverage/DbuCodeCoverage.h"
#include "driver/ui/trace/DbuTraceDataProviderBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DbuTraceDataProviderWithCodeCoverage final : public DbuTraceDataProvider, public DkNotifySubscriber {
public:
  static constexpr unsigned kProgressText = 25707;

  // Takes the wrapped provider, and becomes the driver's current wrapper; its
  // coverage starts disabled.
  explicit DbuTraceDataProviderWithCodeCoverage(DbuTraceDataProvider* wrapped);
  ~DbuTraceDataProviderWithCodeCoverage() override;

  DbuCodeCoverage& Coverage() { return coverage_; }

  int32_t PollChanges(int32_t& added, int32_t& removed) override;
  void Notify(uint8_t code) override;

  uint64_t GetRowCount() override { return wrapped_->GetRowCount(); }
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) override {
    return wrapped_->GetRow(row, location, cells, noLocation);
  }
  void GetSettingsInfo(TraceSettingsInfo& info) override { wrapped_->GetSettingsInfo(info); }
  void Clear() override { wrapped_->Clear(); }
  bool IsAvailable() const override { return wrapped_->IsAvailable(); }
  bool IsEnabled() const override { return wrapped_->IsEnabled(); }
  bool SetEnabled(bool on) override { return wrapped_->SetEnabled(on); }
  DbuSimpleTraceRemapper* GetRemapper() override { return wrapped_->GetRemapper(); }
  bool SelectRow(uint64_t row) override { return wrapped_->SelectRow(row); }
  int32_t GetColumns(std::vector<TraceColumn>& columns) const override { return wrapped_->GetColumns(columns); }
  void GetLayout(TraceLayout& layout, int32_t& textColumn, std::string& title, int32_t& width) const override {
    wrapped_->GetLayout(layout, textColumn, title, width);
  }
  bool HasFlowKinds() const override { return wrapped_->HasFlowKinds(); }
  int32_t GetRowFlowKind(uint64_t row) override { return wrapped_->GetRowFlowKind(row); }
  DkSymbol FindFunction(const DkLocation& location) override { return wrapped_->FindFunction(location); }
  bool IsExcludedFunction(const std::string& name) override { return wrapped_->IsExcludedFunction(name); }
  uint64_t NextLocatedRow(uint64_t row) override { return wrapped_->NextLocatedRow(row); }
  uint64_t PreviousLocatedRow(uint64_t row) override { return wrapped_->PreviousLocatedRow(row); }
  bool CustomFind() override { return wrapped_->CustomFind(); }
  bool CustomSave() override { return wrapped_->CustomSave(); }
  bool ShowSettingsDialog() override { return wrapped_->ShowSettingsDialog(); }
  void SaveSettings(IfPersistentStorage* storage) override { wrapped_->SaveSettings(storage); }
  void LoadSettings(IfPersistentStorage* storage) override { wrapped_->LoadSettings(storage); }

private:
  // Collects what the target's stop added to the wrapped provider.
  void UpdateCoverage();
  // Polls the wrapped provider and collects its new rows; a start over counts every
  // row as added. Answers the wrapped provider's status.
  int32_t CollectChanges(int32_t& added, int32_t& removed);
  void CollectRows(int64_t from, int64_t to);

  std::unique_ptr<DbuTraceDataProvider> wrapped_;
  DbuCodeCoverage coverage_{false};
  bool resetPending_ = false;
  // Leading rows of the wrapped provider already collected.
  int32_t consumedRows_ = 0;
  int32_t addedSinceUpdate_ = 0;
  int32_t removedSinceUpdate_ = 0;
};

DbuTraceDataProviderWithCodeCoverage* CreateTraceProviderWithCodeCoverage(DbuTraceDataProvider* wrapped);
// The current wrapper's coverage; null while there is no wrapper.
DbuCodeCoverage* GetCurrentCodeCoverage();
