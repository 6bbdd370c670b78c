// Switching profiling sources, the snapshot and its background updater, the kernel
// events and the instruction counts.
#include "driver/ui/profiling/DbuProfilingManagerImpl.h"

#include "driver/framework/DkKernelWrappers.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/util/GePublishedInstance.h"
#include "driver/ui/profiling/DbuBreakpointProfiling.h"
#include "driver/ui/profiling/DbuCallsProfiling.h"
#include "driver/ui/profiling/DbuFlatProfiling.h"
#include "driver/ui/profiling/DbuFlatColumns.h"
#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfilerLess.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingLog.h"

#include <stdexcept>

namespace {

// Ties the profiling sources, the instruction counts and the kernel events together in one
// published manager. Switching a source on builds the function table and starts that source, whose
// figures gather in the live profilers. RefreshSnapshot clones these into a second list under its
// own lock, and GetSnapshot serves readers from there without holding up the feeds. It runs
// directly after a clear, or on the updater thread after RequestRefresh. Instruction counts bypass
// the profilers and sit in stores kept per zone under the profiling lock.
[[noreturn]] void NotBuilt(const std::string& routine) { throw std::logic_error(routine + ": not built yet"); }

// Read by the trace worker under the profiling lock, made and deleted on the GUI thread.
GePublishedInstance<DbuProfilingManager>& TheManager() {
  static GePublishedInstance<DbuProfilingManager> manager;
  return manager;
}

// The window is told under this lock, so it cannot go while it is being told.
std::mutex& WindowListenerLock() {
  static std::mutex lock;
  return lock;
}
DbuProfilingWindowListener*& WindowListener() {
  static DbuProfilingWindowListener* listener = nullptr;
  return listener;
}

}  // namespace

DbuProfilingManager::Impl::Impl(DbuProfilingManager& manager) : DkNotifySubscriber(Deferred{}), owner(manager) {
  updaterThread.SetName("Profiler bg updater");
}

DbuProfilingManager::Impl::~Impl() {
  // Events end first, so that none can ask for a refresh while the updater is stopped; the
  // snapshot's clones go only after the thread that replaces them is joined.
  Unsubscribe();
  StopUpdater();
  JoinUpdater();
  std::lock_guard guard(snapshotLock);
  for (DbuProfiler* profiler : snapshot)
    delete profiler;
}

// Kept apart from the constructor because the updater and the event handler reach back through
// owner to impl_, which is not assigned until Impl is fully constructed.
void DbuProfilingManager::Impl::Start() {
  updaterThread.Launch(*this);
  Subscribe();
}

// Only tells the loop to end; JoinUpdater waits for it. Dropping the request as well keeps
// IsRefreshPending from reporting a refresh that will not come.
void DbuProfilingManager::Impl::StopUpdater() {
  running = false;
  refreshRequested = false;
}

void DbuProfilingManager::Impl::JoinUpdater() { updaterThread.Join(); }

void DbuProfilingManager::Impl::Run() {
  while (running) {
    GeSleep(100);
    if (!running || !refreshRequested)
      continue;
    // Pending until the snapshot is new, though a request made meanwhile is kept.
    refreshing = true;
    refreshRequested = false;
    if (running)
      owner.RefreshSnapshot();
    refreshing = false;
    if (running)
      KernelRequest24();
    // The longer pause after a refresh limits how often the profilers are cloned when requests
    // arrive in quick succession.
    GeSleep(500);
  }
}

// The result is the state the source ends in, which callers store in enabled, and not a success
// flag: after a switch off, false is the normal answer. Sources 1 and 2 share the trace client,
// which exists only once kind 2 has been registered.
bool DbuProfilingManager::Impl::SwitchSource(int32_t which, bool on) {
  switch (which) {
    case 0:
      return SwitchBreakpointSource(on, codeZone);
    case 1:
      if (traceProfilingClient)
        traceProfilingClient->Enable(on);
      return SwitchTraceCallsSource(on);
    case 2:
      if (traceProfilingClient)
        traceProfilingClient->Enable(on);
      return SwitchTraceFlatSource(on);
    case 3:
      return SwitchSamplingSource(on);
    default:
      return false;
  }
}

void DbuProfilingManager::Impl::SwitchCurrentOff() {
  // Read before the switch, because the exclusion flags sit on the live profilers, which go with
  // their source.
  if (source == 2 || source == 3)
    owner.CollectExclusions();
  enabled = SwitchSource(source, false);
}

bool DbuProfilingManager::Impl::SwitchCurrentOn() {
  // Built before the source goes on, so that functions and "<Other>" can be found; later calls
  // return at once.
  BuildFunctionTable();
  const bool on = SwitchSource(source, true);
  // The flags can only be set once the source has made its profilers. ApplyExclusions also
  // refreshes the snapshot.
  if (source == 2 || source == 3)
    owner.ApplyExclusions();
  return on;
}

void DbuProfilingManager::Impl::StartProfilingForLog() {
  if (enabled)
    SwitchCurrentOff();
  // The tests run left to right, so the source is switched on only if it is in range and
  // supported.
  if (source < 0 || source > 3 || !owner.IsSourceSupported(source) || !SwitchCurrentOn()) {
    KernelWarning("Cannot enable function profiling for the default source.");
    return;
  }
  enabled = true;
}

void DbuProfilingManager::Impl::ResetSource() {
  if (source == 1)
    ResetCallDepthMarker();
}

void DbuProfilingManager::Impl::Notify(uint8_t code) {
  switch (code) {
  case kDkEventTargetStopped:
    // Only a request: the cloning happens on the updater thread and the event returns at once.
    if (initialised && enabled)
      owner.RequestRefresh();
    break;
  case kDkEventCountsReset:
    if (initialised && enabled) {
      // Before the lock: the worker takes it to count what is still queued.
      if (source == 3)
        WaitForSamplesAndClear();
      std::lock_guard guard(ProfilingLock());
      // The figures gathered so far stay. Open calls are closed into them at the last time, then
      // the clock goes back to 0.
      ResetCallTracking();
      ResetSource();
    }
    break;
  case kDkEventSessionStarted:
    if (logRequested)
      StartProfilingForLog();
    else if (initialised && enabled)
      BuildFunctionTable();
    break;
  case kDkEventSettingsSave:
    // Stopped first: the loop ends only when told, and the session may end after the save.
    StopUpdater();
    JoinUpdater();
    if (logRequested)
      WriteProfilingLog(logFile);
    break;
  case kDkEventSessionEnded:
    // The storage may be gone by the time the library unloads.
    StopUpdater();
    // A session that writes a log leaves the stored profiling settings as they were.
    if (!logRequested)
      owner.SaveProfilingSettings();
    break;
  default:
    break;
  }
}

void DbuProfilingManager::Impl::OnActiveChanged(bool active) {
  // Trace is preferred when both kinds are registered: kinds 2 and 3 together count from
  // "FULL_TRACE1", kind 3 alone from "PC_SAMPLING". CountStore uses this choice to turn the other
  // feed away.
  countFromTrace = availableKinds.count(2) != 0;
  const bool featureOn = countFromTrace ? EnableFeatureClient("FULL_TRACE1", "TRACE_FOR_IC", active)
                                        : EnableFeatureClient("PC_SAMPLING", "SAMPLING_FOR_IC", active);
  // The underlying feature may run on for others; counting stops when switched off.
  countRunning = active && featureOn;
}

DbuProfilingManager& DbuProfilingManager::Instance() {
  // Made on first use and kept to the module's end; the manager publishes itself.
  return TheManager().GetOrMake([] { new DbuProfilingManager; });
}

DbuProfilingManager* DbuProfilingManager::IfExists() { return TheManager().Get(); }

void DbuProfilingManager::Shutdown() { delete TheManager().Get(); }

DbuProfilingManager::DbuProfilingManager() : impl_(std::make_unique<Impl>(*this)) {
  TheManager().Publish(this);
  impl_->Start();
}

DbuProfilingManager::~DbuProfilingManager() {
  // Once withdrawn, no fragment still holds the manager.
  TheManager().Withdraw(this, ProfilingLock());
  // Joined while impl_ still holds the state the updater's refresh reads.
  impl_->StopUpdater();
  impl_->JoinUpdater();
  // The source's profilers, ranges and feature client go with their owner; a source left
  // on would count into them for whoever comes next.
  if (impl_->enabled)
    impl_->SwitchCurrentOff();
  // A hit after this would reach profilers nobody owns.
  RemoveProfilerBreakpoints();
  impl_.reset();
}

// Comes before RegisterSourceKind, which makes the count store for the zone set at that moment. If
// the zone changed afterwards, CountStore would look under the new zone and find no store.
void DbuProfilingManager::InitProfiling(int32_t zone) {
  impl_->initialised = true;
  impl_->codeZone = zone;
}

// Registering a kind twice changes nothing: the set ignores it, try_emplace keeps the existing
// counts, and the feature and the client are made once.
void DbuProfilingManager::RegisterSourceKind(int32_t kind) {
  impl_->availableKinds.insert(kind);
  if (kind == 3) {
    MakePcSamplingFeature();
    std::lock_guard guard(ProfilingLock());
    impl_->counts.try_emplace(impl_->codeZone);
  }
  if (kind == 2) {
    if (!impl_->traceProfilingClient)
      impl_->traceProfilingClient =
          std::make_unique<DbuFeatureClient>("FULL_TRACE1", "TRACE_FOR_PROF", "Trace-based profiling");
    std::lock_guard guard(ProfilingLock());
    impl_->counts.try_emplace(impl_->codeZone);
  }
}

void DbuProfilingManager::SetDefaultSource(int32_t source) { impl_->defaultSource = source; }
int32_t DbuProfilingManager::GetDefaultSource() const { return impl_->defaultSource; }

void DbuProfilingManager::StartProfilingSession() {
  impl_->source = impl_->defaultSource;
  // The analysis zone is the main trace's, set when the trace is bound.
  LoadProfilingSettings();
}

// Only notes the wish. Profiling starts with the session-started event and the file is written at
// the settings-save event, so this has to be called before the session starts.
void DbuProfilingManager::SetProfilingLogFile(const std::string& path) {
  impl_->logRequested = true;
  impl_->logFile = path;
}

// The listener runs with the lock held, on the GUI thread or the updater's. It must not set or
// forget a listener from inside ProfilingChanged, because the mutex is not recursive and would
// deadlock.
void DbuProfilingManager::RefreshProfilingWindow(bool full) {
  std::lock_guard guard(WindowListenerLock());
  if (WindowListener())
    WindowListener()->ProfilingChanged(full);
}

void SetProfilingWindowListener(DbuProfilingWindowListener* listener) {
  std::lock_guard guard(WindowListenerLock());
  WindowListener() = listener;
}

void ForgetProfilingWindowListener(const DbuProfilingWindowListener* listener) {
  std::lock_guard guard(WindowListenerLock());
  // A window that goes late must not remove the listener of the window that replaced it.
  if (WindowListener() == listener)
    WindowListener() = nullptr;
}

// The manager takes ownership and the previous symbiont is destroyed, so a pointer obtained from
// GetSymbiont before this call is no longer valid.
void DbuProfilingManager::SetSymbiont(std::unique_ptr<DbuSamplingSymbiont> symbiont) {
  impl_->symbiont = std::move(symbiont);
}

DbuSamplingSymbiont* DbuProfilingManager::GetSymbiont() const { return impl_->symbiont.get(); }

bool DbuProfilingManager::GetFlatColumns(std::vector<ListCell>& columns) const {
  if (impl_->source != 2 && impl_->source != 3)
    return false;
  // GetSortComparator takes the first three columns as the flat ones and passes column - 3 to the
  // symbiont, so the symbiont's columns must follow exactly three here.
  AddFlatColumns(columns);
  if (impl_->source == 3 && impl_->symbiont && impl_->symbiont->IsEnabled())
    impl_->symbiont->AddColumns(columns);
  return true;
}

bool DbuProfilingManager::IsProfilingEnabled() const { return impl_->enabled; }
int32_t DbuProfilingManager::GetSource() const { return impl_->source; }
bool DbuProfilingManager::IsGraphMode() const { return impl_->graph; }
void DbuProfilingManager::SetGraphMode(bool graph) { impl_->graph = graph; }
bool DbuProfilingManager::IsSourceKindAvailable(int32_t kind) const { return impl_->availableKinds.count(kind) != 0; }

// Source numbers and kinds differ: source 0 needs kind 1, the two trace sources 1 and 2 share kind
// 2, and source 3 needs kind 3.
bool DbuProfilingManager::IsSourceSupported(int32_t source) const {
  switch (source) {
    case 0:
      return IsSourceKindAvailable(1);
    case 1:
    case 2:
      return IsSourceKindAvailable(2);
    case 3:
      return IsSourceKindAvailable(3);
    default:
      return false;
  }
}

bool DbuProfilingManager::IsInstructionCountSupported() const {
  return IsSourceKindAvailable(2) || IsSourceKindAvailable(3);
}

// Returns the state reached, not the one asked for: a source that fails to start gives false, and
// a source number outside 0 to 3 changes nothing.
bool DbuProfilingManager::SetProfilingEnabled(bool on) {
  if (impl_->enabled == on)
    return on;
  if (impl_->source < 0 || impl_->source > 3)
    return impl_->enabled;
  if (on)
    impl_->enabled = impl_->SwitchCurrentOn();
  else
    impl_->SwitchCurrentOff();
  RefreshProfilingWindow();
  return impl_->enabled;
}

// Also turns profiling on if it was off. False can mean that nothing was done, for the same or an
// unsupported source, or that the new source did not start; in the latter case it stays selected.
bool DbuProfilingManager::SetSource(int32_t source) {
  if (source == impl_->source || !IsSourceSupported(source))
    return false;
  // Both counting clients pause while the sources change and get back the state they had.
  const bool coverage = impl_->codeCoverageClient.IsActive();
  const bool instructions = impl_->instrProfilingClient.IsActive();
  if (coverage)
    impl_->codeCoverageClient.Enable(false);
  if (instructions)
    impl_->instrProfilingClient.Enable(false);
  if (impl_->enabled) {
    impl_->SwitchCurrentOff();
    RefreshProfilingWindow();
  }
  // Assigned between the two switches, because SwitchCurrentOff and SwitchCurrentOn both act on
  // this field.
  impl_->source = source;
  impl_->enabled = impl_->SwitchCurrentOn();
  // The flat and the call sources have different columns.
  RefreshProfilingWindow(true);
  if (coverage)
    impl_->codeCoverageClient.Enable(true);
  if (instructions)
    impl_->instrProfilingClient.Enable(true);
  ClearProfiling();
  return impl_->enabled;
}

void DbuProfilingManager::ClearProfiling() {
  // Outside the lock: the interval's lock is taken before it.
  if (impl_->source == 3)
    ClearSampling();
  {
    std::lock_guard guard(ProfilingLock());
    switch (impl_->source) {
      case 0:
        ResetAllProfilers();
        break;
      case 1:
        ResetAllProfilers();
        ResetCallDepthMarker();
        break;
      case 2:
        ResetAllProfilers();
        SetProfilingLast(0);
        break;
      default:  // source 3 is cleared above
        break;
    }
  }
  RefreshSnapshot();
  RefreshProfilingWindow();
}

// Marks the live profiler, so the snapshot shows the change only after the next refresh. An
// unknown id does nothing.
void DbuProfilingManager::SetExcluded(int32_t id, bool excluded) {
  std::lock_guard guard(ProfilingLock());
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  for (DbuProfiler* profiler : live)
    if (profiler->id == id) {
      profiler->excluded = excluded;
      return;
    }
}

// Kept by name because ids are handed out afresh when the profilers are made again.
void DbuProfilingManager::CollectExclusions() {
  std::lock_guard guard(ProfilingLock());
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  impl_->exclusions.clear();
  for (const DbuProfiler* profiler : live)
    if (profiler->excluded)
      impl_->exclusions.insert(profiler->GetName());
}

void DbuProfilingManager::ApplyExclusions() {
  {
    std::lock_guard guard(ProfilingLock());
    std::vector<DbuProfiler*> live;
    CopyProfilerList(live);
    for (DbuProfiler* profiler : live)
      profiler->excluded = impl_->exclusions.count(profiler->GetName()) != 0;
  }
  // Called after the lock's block has ended, so that the window's listener does not run under the
  // profiling lock.
  RefreshSnapshot();
}

void DbuProfilingManager::RefreshSnapshot() {
  std::vector<DbuProfiler*> fresh;
  uint64_t total = 0;
  SnapshotProfilers(fresh, &total);
  std::vector<DbuProfiler*> old;
  {
    // Only the swap happens under this lock. The profiling lock was released before it, and the
    // old clones are deleted after it, so readers wait briefly and the two locks are not nested
    // here.
    std::lock_guard guard(impl_->snapshotLock);
    old.swap(impl_->snapshot);
    impl_->snapshot.swap(fresh);
    impl_->snapshotTotal = total;
  }
  for (DbuProfiler* profiler : old)
    delete profiler;
  RefreshProfilingWindow();
}

void DbuProfilingManager::RequestRefresh() {
  if (impl_->running)
    impl_->refreshRequested = true;
}

bool DbuProfilingManager::IsRefreshPending() const {
  return impl_->running && (impl_->refreshRequested || impl_->refreshing);
}

const DbuProfilerLess* DbuProfilingManager::GetSortComparator(int32_t column, bool descending) const {
  switch (impl_->source) {
    case 0:
    case 1:
      return CallTableOrder(column, descending);
    case 3:
      // Column 3 is the symbiont's column 0 and column 4 its column 1. Columns 0 to 2 fall through
      // to the order shared with source 2.
      if (column > 2)
        return impl_->symbiont && impl_->symbiont->IsEnabled() ? impl_->symbiont->GetComparator(column - 3, descending)
                                                               : nullptr;
      [[fallthrough]];
    case 2:
      return FlatTableOrder(column, descending);
    default:
      return nullptr;
  }
}

// Appends clones that the caller must delete; the total is the one taken with this snapshot, so
// the percentages fit the rows even while profiling goes on.
int32_t DbuProfilingManager::GetSnapshot(std::vector<DbuProfiler*>& out, uint64_t* total) {
  std::lock_guard guard(impl_->snapshotLock);
  if (total)
    *total = impl_->snapshotTotal;
  for (const DbuProfiler* profiler : impl_->snapshot)
    out.push_back(profiler->Clone());
  return static_cast<int32_t>(impl_->snapshot.size());
}

bool DbuProfilingManager::IsCodeCoverageClientActive() const { return impl_->codeCoverageClient.IsActive(); }
bool DbuProfilingManager::IsInstrProfilingClientActive() const { return impl_->instrProfilingClient.IsActive(); }

bool DbuProfilingManager::EnableCodeCoverageCounting(bool on) {
  LoadProfilingSettings();
  return impl_->codeCoverageClient.Enable(on);
}

bool DbuProfilingManager::EnableInstrProfilingCounting(bool on) {
  LoadProfilingSettings();
  return impl_->instrProfilingClient.Enable(on);
}

// The stores are emptied but not removed, so reading a known zone still succeeds afterwards.
void DbuProfilingManager::ClearInstructionCounts() {
  std::lock_guard guard(ProfilingLock());
  for (auto& [zone, store] : impl_->counts)
    store.Clear();
}

int32_t DbuProfilingManager::ReadInstructionCounts(int32_t zone, uint64_t from, int32_t count, uint32_t* out) {
  return ReadCounts(zone, [&](const InstructionCountStore& store) { store.Read(from, count, out); });
}

int32_t DbuProfilingManager::ReadExecutedFlags(int32_t zone, uint64_t from, int32_t count, uint8_t* out) {
  return ReadCounts(zone, [&](const InstructionCountStore& store) { store.ReadExecuted(from, count, out); });
}

// Runs the reader under the profiling lock, so a feed cannot change the store halfway. A zone
// without a store gives -1 and the reader is not called, which leaves the output untouched.
int32_t DbuProfilingManager::ReadCounts(int32_t zone, const std::function<void(const InstructionCountStore&)>& read) {
  std::lock_guard guard(ProfilingLock());
  auto store = impl_->counts.find(zone);
  if (store == impl_->counts.end())
    return -1;
  read(store->second);
  return 0;
}

// Gives null unless counting is on and uses the asking feed, so trace and sampling do not both
// count the same execution. No lock is taken here: the caller needs the profiling lock for as long
// as it uses the pointer.
InstructionCountStore* DbuProfilingManager::CountStore(bool fromTrace) {
  if (!impl_->countRunning || impl_->countFromTrace != fromTrace)
    return nullptr;
  auto store = impl_->counts.find(impl_->codeZone);
  return store == impl_->counts.end() ? nullptr : &store->second;
}

InstructionCountStore* DbuProfilingManager::GetTraceCountStore() { return CountStore(true); }
InstructionCountStore* DbuProfilingManager::GetSamplingCountStore() { return CountStore(false); }

void DbuProfilingManager::Notify(uint8_t code) { impl_->Notify(code); }

int16_t DbuProfilingManager::SwitchInstructionProfiling(bool) { NotBuilt("DbuProfilingManager::SwitchInstructionProfiling"); }
uint8_t DbuProfilingManager::InstructionProfilingState() { NotBuilt("DbuProfilingManager::InstructionProfilingState"); }
void DbuProfilingManager::Clear() { NotBuilt("DbuProfilingManager::Clear"); }
int16_t DbuProfilingManager::Read(const TdLocation&, uint32_t, uint8_t*) { NotBuilt("DbuProfilingManager::Read"); }
