// The current simple provider and the run loop's calls into it.
#include "driver/ui/trace/DbuSimpleTrace.h"

#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceExpressions.h"
#include "driver/ui/trace/DbuTraceExpressionsWindow.h"
#include "driver/ui/trace/DbuTraceSetup.h"

#include "driver/framework/DkNotify.h"

#include <atomic>
#include <memory>

namespace {

// Set and cleared on the UI thread, read by the run thread.
std::atomic<DbuSimpleTraceDataProvider*> current{nullptr};

// A run refused at an instruction that cannot execute keeps its records for the
// next; but the next run stops there again before it records anything, so the
// windows would never show how the program got there. Once the target is seen
// stopped (event 0, on the UI thread, while no run goes) they go to the worker.
class StoppedTargetSubscriber final : public DkNotifySubscriber {
public:
  void Notify(uint8_t code) override {
    if (DbuSimpleTraceDataProvider* provider = current.load(); provider && code == 0)
      provider->EndRun();
  }
};

std::unique_ptr<StoppedTargetSubscriber> stoppedTarget;

}  // namespace

void CreateSimpleTraceProvider(int32_t zone, uint32_t bufferLimit) {
  AttachSimpleTraceProvider(new DbuSimpleTraceDataProvider(zone, bufferLimit));
}

void AttachSimpleTraceProvider(DbuSimpleTraceDataProvider* provider) {
  RestoreTraceExpressions();
  current = provider;
  RegisterSimulatorTrace(provider);
  RegisterTraceExpressionsWindow();
  if (!stoppedTarget)
    stoppedTarget = std::make_unique<StoppedTargetSubscriber>();
}

void DetachSimpleTraceProvider() {
  if (!current.load())
    return;
  current = nullptr;
  stoppedTarget.reset();
  SaveTraceExpressions();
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
