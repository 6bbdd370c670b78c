// The simple trace provider's buffer and the process-wide installation.
#include "driver/ui/trace/DbuSimpleTrace.h"

#include <algorithm>
#include <stdexcept>

namespace {

DbuSimpleTraceDataProvider* installed = nullptr;
bool paused = false;
bool startsPaused = false;

}  // namespace

DbuSimpleTraceDataProvider::DbuSimpleTraceDataProvider(uint32_t zone, uint32_t entries)
    : zone_(zone), capacity_(std::max<uint32_t>(entries, 1)) {}

void DbuSimpleTraceDataProvider::Add(uint64_t address, uint64_t cycles) {
  if (records_.size() < capacity_)
    records_.push_back({address, cycles});
  else
    records_[count_ % capacity_] = {address, cycles};
  ++count_;
}

void DbuSimpleTraceDataProvider::Clear() {
  count_ = 0;
  records_.clear();
}

const DbuSimpleTraceDataProvider::Record& DbuSimpleTraceDataProvider::At(uint64_t index) const {
  if (index >= Count())
    throw std::out_of_range("DbuSimpleTraceDataProvider: no record " + std::to_string(index));
  const uint64_t oldest = count_ - Count();
  return records_[(oldest + index) % capacity_];
}

bool DbuSimpleTraceDataProvider::GetRecordLocation(uint64_t index, TdLocation& location) const {
  if (index >= Count())
    return false;
  location = {zone_, At(index).address};
  return true;
}

void DbuInstallSimpleTraceProvider(DbuSimpleTraceDataProvider* provider) {
  installed = provider;
  paused = startsPaused;
}

DbuSimpleTraceDataProvider* DbuInstalledSimpleTraceProvider() { return installed; }

void DbuRemoveSimpleTraceProvider(const DbuSimpleTraceDataProvider* provider) {
  if (installed == provider)
    installed = nullptr;
}

void DbuAddSimpleTraceRecord(uint64_t address, uint64_t cycles) {
  if (installed && !paused)
    installed->Add(address, cycles);
}

void DbuPauseSimpleTrace() { paused = true; }
void DbuResumeSimpleTrace() { paused = false; }

void SetTraceStartsPaused(bool on) { startsPaused = on; }

void TraceProviderReset(DbuSimpleTraceDataProvider& provider) {
  provider.Clear();
  if (installed == &provider)
    paused = startsPaused;
}

void TraceProviderStopped(DbuSimpleTraceDataProvider& provider, int16_t result) {
  if (result == 0 || result == 2)
    provider.ProcessRunEnd();
}
