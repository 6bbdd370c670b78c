// The main trace provider's registration, settings, feature and kernel events.
#include "driver/ui/trace/DbuTraceSetup.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkNotify.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <memory>

namespace {

const char kStorage[] = "Debug";
const char kMainSection[] = "Trace1";
const char kEnabledKey[] = "Enabled";
const char kShowSourceKey[] = "ShowSource";
constexpr unsigned kTraceTitleText = 25678;
constexpr unsigned kFunctionTraceTitleText = 25679;
constexpr unsigned kFindInTraceTitleText = 25711;

std::unique_ptr<DbuTraceDataProvider2> mainProvider;
std::unique_ptr<DbuFeatureClient> mainClient;

// The full trace runs while anybody needs it: the trace list, the instruction
// counter, the profilers, the call-stack log.
class FullTraceClientManager final : public DbuFeatureManager {
public:
  FullTraceClientManager() : DbuFeatureManager("FULL_TRACE1", "Full Trace") {}

protected:
  void OnActiveChanged(bool active) override {
    if (mainProvider)
      mainProvider->SetEnabled(active);
  }
};

// Event 2 (the program is loaded again) starts the trace over; the rest is the
// windows' (browsing, the menu's readiness).
class TraceNotifySubscriber final : public DkNotifySubscriber {
public:
  void Notify(uint8_t code) override {
    if (code == 2 && mainProvider)
      mainProvider->Clear();
  }
};

std::unique_ptr<FullTraceClientManager> fullTrace;
std::unique_ptr<TraceNotifySubscriber> notifySubscriber;

}  // namespace

void RegisterMainTraceProvider(DbuTraceDataProvider2* provider, const std::string& listTitle, const std::string&,
                               const std::string&) {
  if (!fullTrace)
    fullTrace = std::make_unique<FullTraceClientManager>();
  // The client of an earlier registration goes first: it would take the new one's record
  // with it.
  mainClient.reset();
  mainClient = std::make_unique<DbuFeatureClient>("FULL_TRACE1", "TRACE_FOR_TRACE1", listTitle);
  mainProvider.reset(provider);
  provider->RefreshColumns();
  bool mixed = true;
  if (const IfPersistentStorage* storage = IfPersistentStorage::Open(kStorage)) {
    int64_t value = 0;
    if (storage->ReadNumber(kMainSection, kEnabledKey, value)) {
      mainClient->Enable(value != 0);
      provider->SetActive(value != 0);
    }
    if (storage->ReadNumber(kMainSection, kShowSourceKey, value))
      mixed = value != 0;
  }
  provider->SetMixedMode(mixed);
  if (!notifySubscriber)
    notifySubscriber = std::make_unique<TraceNotifySubscriber>();
}

void RegisterSimulatorTrace(DbuTraceDataProvider2* provider) {
  RegisterMainTraceProvider(provider, LoadResourceString(kTraceTitleText), LoadResourceString(kFunctionTraceTitleText),
                            LoadResourceString(kFindInTraceTitleText));
}

void ShutDownTraceWindows() {
  if (mainProvider) {
    if (IfPersistentStorage* storage = IfPersistentStorage::Open(kStorage)) {
      storage->DeleteSection(kMainSection);
      storage->WriteNumber(kMainSection, kEnabledKey, mainClient->IsActive() ? 1 : 0);
      storage->WriteNumber(kMainSection, kShowSourceKey, mainProvider->IsMixedMode() ? 1 : 0);
    }
    mainProvider->Stop();
    mainProvider.reset();
  }
  // Its end switches its use of the full trace off.
  mainClient.reset();
  notifySubscriber.reset();
}

DbuTraceDataProvider2* GetMainTraceProvider() { return mainProvider.get(); }

bool IsTraceEnabled(const DbuTraceDataProvider2* provider) {
  return provider && provider == mainProvider.get() && mainClient && mainClient->IsActive();
}

void SetTraceEnabled(DbuTraceDataProvider2* provider, bool on) {
  if (!provider || provider != mainProvider.get() || !mainClient)
    return;
  mainClient->Enable(on);
  provider->SetActive(on);
}

bool ShowMainTraceAtCycle(uint64_t cycles, DkLocation& location) {
  uint64_t row = 0;
  return mainProvider && mainProvider->FindRowAtCycle(cycles, row, &location);
}
