// The function table, the registry, the clock and the call stack of profiling.
#include "driver/ui/profiling/DbuProfiling.h"

#include "driver/framework/DkSymbols.h"

#include <atomic>
#include <map>
#include <memory>

namespace {

// Holds the state that the profiling sources share: the function table, the registered profilers,
// the clock and the stack of open calls. BuildFunctionTable fills the table once and publishes it
// through an atomic flag; sources then register profilers, advance the clock and push and pop
// calls. SnapshotProfilers clones the profilers for readers. Few functions here lock for
// themselves, so callers hold ProfilingLock around the rest.
struct FunctionTable {
  ProfiledFunctionLister lister;
  // Records live until the module unloads: profilers and clones point at them.
  std::vector<std::unique_ptr<ProfiledFunction>> records;
  // Holds only functions with a location; when two share an address, the one created later
  // replaces the earlier.
  std::map<uint32_t, ProfiledFunction*> byAddress;
  ProfiledFunction* other = nullptr;
  // Set once the records and the map are filled: after that they never change (but for
  // the tests' forgetting), so a reader that sees it set may read them without the lock.
  std::atomic<bool> built = false;
};

struct CallEntry {
  DbuFullProfiler* profiler;
  int32_t depth;
};

struct ProfilingState {
  FunctionTable table;
  // Owned: DeleteAllProfilers deletes them.
  std::vector<DbuProfiler*> profilers;
  int32_t nextId = 0;
  uint64_t total = 0;
  uint64_t last = 0;
  std::vector<CallEntry> stack;
  DbuFullProfiler* root = nullptr;
};

// The map puts the symbols in handle order, which fixes the creation numbers whatever order the
// kernel lists them in. Of symbols with the same handle, the first is kept.
std::vector<ProfiledFunction> KernelFunctions() {
  std::vector<DkFunctionSymbol> symbols;
  GetSymbolsOfKind(symbols);
  std::map<int32_t, ProfiledFunction> byHandle;
  for (const DkFunctionSymbol& symbol : symbols) {
    ProfiledFunction function;
    function.handle = symbol.GetHandle();
    function.keyName = symbol.GetQualifiedName();
    function.name = symbol.GetName();
    DkLocation location;
    function.hasLocation = symbol.GetLocation(location);
    function.address = static_cast<uint32_t>(location.GetAddress());
    byHandle.emplace(function.handle, function);
  }
  std::vector<ProfiledFunction> out;
  for (auto& [handle, function] : byHandle)
    out.push_back(function);
  return out;
}

ProfilingState& State() {
  // Never destroyed: a worker may still feed while the module's statics go.
  static ProfilingState* state = new ProfilingState;
  return *state;
}

}  // namespace

// Recursive because holders call functions that lock again, as WriteProfilingLog does with
// SnapshotProfilers.
std::recursive_mutex& ProfilingLock() {
  static std::recursive_mutex* lock = new std::recursive_mutex;
  return *lock;
}

void SetProfiledFunctionLister(ProfiledFunctionLister lister) { State().table.lister = std::move(lister); }

void BuildFunctionTable() {
  std::lock_guard guard(ProfilingLock());
  FunctionTable& table = State().table;
  if (table.built.load(std::memory_order_acquire))
    return;
  for (ProfiledFunction& function : table.lister ? table.lister() : KernelFunctions()) {
    // The order is the record's index, whatever the lister put there, and FunctionById relies on
    // it: with three functions they get 0 to 2 and "<Other>" gets 3.
    function.order = static_cast<int32_t>(table.records.size());
    function.profiler = nullptr;
    table.records.push_back(std::make_unique<ProfiledFunction>(function));
    if (function.hasLocation)
      table.byAddress[function.address] = table.records.back().get();
  }
  auto other = std::make_unique<ProfiledFunction>();
  other->keyName = "<Other>";
  other->order = static_cast<int32_t>(table.records.size());
  table.other = other.get();
  table.records.push_back(std::move(other));
  // Stored last, with release order, so that a reader that sees the flag without the lock also
  // sees the filled map.
  table.built.store(true, std::memory_order_release);
}

int32_t ListProfiledFunctions(std::vector<ProfiledFunction*>& out) {
  BuildFunctionTable();
  for (auto& record : State().table.records)
    out.push_back(record.get());
  return static_cast<int32_t>(State().table.records.size());
}

ProfiledFunction* FindFunctionAtAddress(uint32_t address) {
  const auto& byAddress = State().table.byAddress;
  auto found = byAddress.find(address);
  return found == byAddress.end() ? nullptr : found->second;
}

ProfiledFunction* FindFunctionContaining(uint32_t address) {
  // The call-stack log asks with its own lock held, which the feed takes after the
  // profiling lock: taking that here would invert the order.
  if (!State().table.built.load(std::memory_order_acquire))
    return nullptr;
  const auto& byAddress = State().table.byAddress;
  // With starts at 0x100 and 0x200, address 0x1ff gives the first function and 0x200 the second,
  // because upper_bound looks for a start strictly above. Address 0x50 lies below both and gives
  // null.
  auto after = byAddress.upper_bound(address);
  return after == byAddress.begin() ? nullptr : std::prev(after)->second;
}

ProfiledFunction* FunctionById(uint32_t id) {
  const auto& records = State().table.records;
  return id < records.size() ? records[id].get() : nullptr;
}

ProfiledFunction* GetOtherFunction() { return State().table.other; }

void ForgetFunctionTableForTest() {
  std::lock_guard guard(ProfilingLock());
  // Done before the records go, because a live profiler's destructor writes to its function
  // record.
  DeleteAllProfilers();
  FunctionTable& table = State().table;
  table.records.clear();
  table.byAddress.clear();
  table.other = nullptr;
  table.built = false;
}

// Passes ownership to the registry. Ids start at 0 again after DeleteAllProfilers, so an id does
// not name a profiler across a source switch that rebuilds the list.
void RegisterProfiler(DbuProfiler* profiler) {
  ProfilingState& state = State();
  profiler->id = state.nextId++;
  state.profilers.push_back(profiler);
}

void DeleteAllProfilers() {
  ProfilingState& state = State();
  for (DbuProfiler* profiler : state.profilers)
    delete profiler;
  state.profilers.clear();
  state.nextId = 0;
  // The entries pointed at deleted profilers.
  state.stack.clear();
}

void ResetAllProfilers() {
  ProfilingState& state = State();
  for (DbuProfiler* profiler : state.profilers)
    profiler->Reset();
  state.stack.clear();
  // Reset stopped the root's clock and the stack is empty, so the root is put back and runs from
  // the last known time. The clock itself stays where it is.
  if (state.root) {
    state.stack.push_back({state.root, 0});
    state.root->StartRunning(state.last);
  }
  state.total = 0;
}

int32_t CopyProfilerList(std::vector<DbuProfiler*>& out) {
  out.insert(out.end(), State().profilers.begin(), State().profilers.end());
  return static_cast<int32_t>(State().profilers.size());
}

int32_t SnapshotProfilers(std::vector<DbuProfiler*>& out, uint64_t* total) {
  std::lock_guard guard(ProfilingLock());
  const ProfilingState& state = State();
  if (total)
    *total = state.total;
  for (const DbuProfiler* profiler : state.profilers) {
    DbuProfiler* clone = profiler->Clone();
    clone->Update(state.last);
    out.push_back(clone);
  }
  return static_cast<int32_t>(state.profilers.size());
}

// The comparison keeps the unsigned difference from wrapping. From a last time of 100, the times
// 150, 20 and 30 add 50, 0 and 10.
void AdvanceProfilingTime(uint64_t now) {
  ProfilingState& state = State();
  if (now > state.last)
    state.total += now - state.last;
  state.last = now;
}

uint64_t GetProfilingTotal() { return State().total; }
void ResetProfilingTotal() { State().total = 0; }
void SetProfilingLast(uint64_t value) { State().last = value; }
uint64_t GetProfilingLast() { return State().last; }

DbuFullProfiler* GetRootProfiler() { return State().root; }
void SetRootProfiler(DbuFullProfiler* root) { State().root = root; }

void PushCall(DbuFullProfiler* profiler, int32_t depth) { State().stack.push_back({profiler, depth}); }

DbuFullProfiler* TopCall(int32_t* depth) {
  const auto& stack = State().stack;
  if (stack.empty())
    return nullptr;
  if (depth)
    *depth = stack.back().depth;
  return stack.back().profiler;
}

DbuFullProfiler* PopCall(int32_t* depth) {
  auto& stack = State().stack;
  if (stack.empty())
    return nullptr;
  const CallEntry top = stack.back();
  stack.pop_back();
  if (depth)
    *depth = top.depth;
  return top.profiler;
}

void ReplaceTopDepth(int32_t depth) {
  if (!State().stack.empty())
    State().stack.back().depth = depth;
}

// Open calls are dropped without being closed, so their current run is not credited;
// UnwindCallStack is the one that credits it.
void RestartCallStack() {
  ProfilingState& state = State();
  state.last = 0;
  state.stack.clear();
  if (state.root) {
    state.stack.push_back({state.root, 0});
    state.root->StartRunning(0);
  }
}

void UnwindCallStack() {
  ProfilingState& state = State();
  if (!state.root)
    return;
  const uint64_t t = state.last;
  auto& stack = state.stack;
  if (!stack.empty()) {
    DbuFullProfiler* above = stack.back().profiler;
    above->Leave(t);
    stack.pop_back();
    // Each caller was suspended when its callee began. It gets the callee's time, then is resumed
    // and left at the same t, which closes its activation and adds no run time. If A was entered
    // at 400 and B at 450, unwinding at 500 gives B 50, A's entry for B 50 and the root's entry
    // for A 100.
    while (!stack.empty()) {
      DbuFullProfiler* entry = stack.back().profiler;
      entry->CalleeLeft(&above->Function(), t);
      entry->Resume(t);
      entry->Leave(t);
      stack.pop_back();
      above = entry;
    }
  }
  stack.push_back({state.root, 0});
  state.root->StartRunning(t);
}

void ResetCallTracking() {
  UnwindCallStack();
  // The root was just restarted at the old last time. It has to start again from 0 with the clock,
  // or the next difference would wrap.
  State().last = 0;
  if (DbuFullProfiler* top = TopCall())
    top->StartRunning(0);
}
