// The main trace provider's registration, settings, feature and kernel events.
#include "driver/ui/trace/DbuTraceSetup.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkNotify.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/trace/DbuTraceFeed.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceEditorView.h"
#include "driver/ui/trace/DbuTraceFindList.h"
#include "driver/ui/trace/DbuTraceListWindows.h"
#include "driver/ui/trace/DbuTraceMfcWindow.h"
#include "driver/ui/trace/DbuViewFactory.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfListWindows.h"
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

// The menu offers the trace windows once a debug session started (event 7).
bool kernelReady = false;

// Events 1 and 15 (the target runs; browsing is over) end browsing; event 2 (the program
// is loaded again) starts the trace and its find results over; event 7 follows a
// download, after which an address may hold other code.
class TraceNotifySubscriber final : public DkNotifySubscriber {
public:
  void Notify(uint8_t code) override {
    if ((code == 1 || code == 15) && mainProvider && mainProvider->IsBrowsing()) {
      mainProvider->SetBrowsing(false);
      UpdateTraceList(mainProvider.get(), -1);
      UpdateCallList(mainProvider.get(), -1);
    }
    if (code == 2 && mainProvider) {
      mainProvider->SetBrowsing(false);
      mainProvider->Clear();
    }
    if (code == 7) {
      kernelReady = true;
      ForgetFlowKinds();
    }
  }
};

// The driver menu's "Trace" and "Function Trace" open their windows through the
// commands the windows' specifications carry; the editor's "Find in Trace" searches.
class TraceCmdHandler final : public IfGlobalCmdTarget {
public:
  static constexpr UINT kTraceItem = 37407;
  static constexpr UINT kFunctionTraceItem = 37416;

  bool OnCommand(UINT id) override {
    if (id == kFindInTraceCommand) {
      FindLocationsInTrace(mainProvider.get());
      return true;
    }
    if (id != kTraceItem && id != kFunctionTraceItem)
      return false;
    IfRouteGlobalCommand(id == kTraceItem ? kTraceWindowCommand : kFunctionTraceWindowCommand);
    return true;
  }
  bool OnUpdateCommand(UINT id, bool& enabled) override {
    if (id == kFindInTraceCommand) {
      enabled = HasEditorLocations();
      return true;
    }
    if (id != kTraceItem && id != kFunctionTraceItem)
      return false;
    enabled = kernelReady && mainProvider && (mainProvider->IsAvailable() || IsTraceEnabled(mainProvider.get())) &&
              (id == kTraceItem || mainProvider->HasFlowKinds());
    return true;
  }

  static constexpr UINT kTraceWindowCommand = 37428;
  static constexpr UINT kFunctionTraceWindowCommand = 37429;
};

std::unique_ptr<TraceCmdHandler> commandHandler;

// Made with the first registration and gone at the shutdown: without a main provider
// it would offer nothing anyway, and the editor is only there in the IDE mode, which
// a session sets before it registers.
std::unique_ptr<DbuEditorInterface::Editor<TraceEditorView>> editorPlugIn;

std::unique_ptr<FullTraceClientManager> fullTrace;
std::unique_ptr<TraceNotifySubscriber> notifySubscriber;

const char kTraceWindow[] = "Driver-Trace";
const char kFunctionTraceWindow[] = "Function-Trace";
const char kExtraTraceWindow[] = "Extra-Trace";
const char kFindWindow[] = "Find-In-Trace";
const char kExtraFindWindow[] = "Find-In-Trace-Extra";

// Made once and bound to the provider of each registration: the framework keeps
// what it was given first.
DbuTraceListWindowFactory& TraceListFactory() {
  static auto* factory = new DbuTraceListWindowFactory(kTraceWindow, "");
  return *factory;
}

DbuTraceFindListWindowFactory& FindListFactory() {
  static auto* factory = new DbuTraceFindListWindowFactory(kFindWindow, "");
  return *factory;
}

DbuTraceFuncListWindowFactory& FunctionTraceFactory() {
  static auto* factory = new DbuTraceFuncListWindowFactory(kFunctionTraceWindow, "");
  return *factory;
}

// The specifications bind the commands to the windows for the rest of the process.
void DescribeWindows() {
  [[maybe_unused]] static const IfListWinFactorySpec* const specs[] = {
      new IfListWinFactorySpec(kTraceWindow, TraceCmdHandler::kTraceWindowCommand, "", GetResourceInstance(), 3),
      new IfListWinFactorySpec(kFunctionTraceWindow, TraceCmdHandler::kFunctionTraceWindowCommand, "",
                               GetResourceInstance(), 3),
      new IfListWinFactorySpec(kExtraTraceWindow, 37434, "", GetResourceInstance(), 3),
      new IfListWinFactorySpec(kFindWindow, 37424, "", GetResourceInstance(), 3),
      new IfListWinFactorySpec(kExtraFindWindow, 37439, "", GetResourceInstance(), 3),
  };
}

void RegisterMainWindows(DbuTraceDataProvider2* provider, const std::string& listTitle,
                         const std::string& functionTitle, const std::string& findTitle) {
  DescribeWindows();
  TraceListFactory().Bind(provider, listTitle);
  FunctionTraceFactory().Bind(provider, functionTitle);
  FindListFactory().Bind(provider, findTitle);
  const std::vector<std::string> group = {kTraceWindow, kFunctionTraceWindow, kExtraTraceWindow};
  const std::vector<std::string> findGroup = {kFindWindow, kExtraFindWindow};
  if (IfUsingModeIsOW()) {
    // The IDE shows both lists in the trace view with its tool strip; made once, as the
    // framework keeps the first factory of a name.
    [[maybe_unused]] static const auto* const traceView = new DbuViewFactory<DbuTraceMfcWindow>(&TraceListFactory(), group);
    [[maybe_unused]] static const auto* const callView =
        new DbuViewFactory<DbuTraceMfcWindow>(&FunctionTraceFactory(), group);
  } else {
    RegisterListWindow(&TraceListFactory(), &group);
    RegisterListWindow(&FunctionTraceFactory(), &group);
  }
  RegisterListWindow(&FindListFactory(), &findGroup);
  SetTraceWindowNames(provider, kTraceWindow, kFunctionTraceWindow);
  SetFindListName(provider, kFindWindow);
  StartTraceWindowChore([] { return mainProvider && mainProvider->IsFiling(); });
}

// The windows read the provider: they go before it.
void CloseMainWindows(DbuTraceDataProvider2* provider) {
  for (const char* name : {kTraceWindow, kFunctionTraceWindow, kFindWindow})
    IfDesktop::Instance().CloseWnd(name);
  ForgetTraceWindows(provider);
  SetFindListName(provider, "");
  TraceListFactory().Bind(nullptr, "");
  FunctionTraceFactory().Bind(nullptr, "");
  FindListFactory().Bind(nullptr, "");
}

}  // namespace

void RegisterMainTraceProvider(DbuTraceDataProvider2* provider, const std::string& listTitle,
                               const std::string& functionTitle, const std::string& findTitle) {
  if (!fullTrace)
    fullTrace = std::make_unique<FullTraceClientManager>();
  // The client of an earlier registration goes first: it would take the new one's record
  // with it.
  mainClient.reset();
  mainClient = std::make_unique<DbuFeatureClient>("FULL_TRACE1", "TRACE_FOR_TRACE1", listTitle);
  if (!commandHandler)
    commandHandler = std::make_unique<TraceCmdHandler>();
  mainProvider.reset(provider);
  provider->SetMainTrace(true);
  SetCallAnalysisZone(provider->GetZone());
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
  if (!editorPlugIn)
    editorPlugIn = std::make_unique<DbuEditorInterface::Editor<TraceEditorView>>();
  RegisterMainWindows(provider, listTitle, functionTitle, findTitle);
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
    CloseMainWindows(mainProvider.get());
    mainProvider->Stop();
    // What the worker posted until it ended is dropped with the chore.
    StopTraceWindowChore();
    mainProvider.reset();
  }
  // Its end switches its use of the full trace off.
  mainClient.reset();
  notifySubscriber.reset();
  commandHandler.reset();
  editorPlugIn.reset();
  ForgetEditorLocations();
  // The next session's start tells again.
  kernelReady = false;
}

DbuTraceDataProvider2* GetMainTraceProvider() { return mainProvider.get(); }

bool IsTraceKernelReady() { return kernelReady; }

namespace {
bool expressionsSupported = false;
}  // namespace

void SetTraceExpressionsSupported() { expressionsSupported = true; }
bool AreTraceExpressionsSupported() { return expressionsSupported; }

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
  if (!mainProvider || !mainProvider->FindRowAtCycle(cycles, row, &location))
    return false;
  ShowRowInCallList(mainProvider.get(), row, false);
  ShowRowInTraceList(mainProvider.get(), row, true);
  return true;
}
