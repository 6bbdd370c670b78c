// The current simple provider and the run loop's calls into it.
#include "driver/ui/trace/DbuSimpleTrace.h"

#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceSetup.h"

#include <atomic>

namespace {

// Set and cleared on the UI thread, read by the run thread.
std::atomic<DbuSimpleTraceDataProvider*> current{nullptr};

}  // namespace

void CreateSimpleTraceProvider(int32_t zone, uint32_t bufferLimit) {
  AttachSimpleTraceProvider(new DbuSimpleTraceDataProvider(zone, bufferLimit));
}

void AttachSimpleTraceProvider(DbuSimpleTraceDataProvider* provider) {
  current = provider;
  RegisterSimulatorTrace(provider);
}

void DetachSimpleTraceProvider() {
  if (!current.load())
    return;
  current = nullptr;
  ShutDownTraceWindows();
}

DbuSimpleTraceDataProvider* CurrentSimpleTraceProvider() { return current.load(); }

void AddTraceRecord(uint32_t pc, uint64_t cycles) {
  if (DbuSimpleTraceDataProvider* provider = current.load())
    provider->AddRecord(pc, cycles);
}

void FlushAfterRun(int16_t result) {
  DbuSimpleTraceDataProvider* provider = current.load();
  if (provider && (result == 0 || result == 2))
    provider->EndRun();
}

void SetTraceRecording(bool on) {
  if (DbuSimpleTraceDataProvider* provider = current.load())
    provider->SetSuspended(!on);
}

void ResetTraceRun() {
  if (DbuSimpleTraceDataProvider* provider = current.load())
    provider->ResetRun();
}

void ClearSimpleTrace() {
  if (DbuSimpleTraceDataProvider* provider = current.load())
    provider->Clear();
}

void HurryTraceFlush() {
  if (DbuSimpleTraceDataProvider* provider = current.load())
    provider->Hurry();
}
