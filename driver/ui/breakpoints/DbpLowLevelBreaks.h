// The contract every low-level break registry keeps towards the run loop and the driver
// table: per stop a reset, the dispatch of each met break, the stop's verdict and the
// system breaks hit; the host's system breaks; and user breakpoints deleted from inside a
// handler, which wait until the dispatch is over. The registries take no lock of their
// own: their callers hold the target lock.
#pragma once

#include "driver/ui/breakpoints/BpRequest.h"
#include "driver/ui/breakpoints/DbpBreakEvent.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class DbpBreakTarget;
struct DbpPhysicalBreakpoint;
class DkUserBreakpointBase;

// One physical breakpoint as the usage window lists it: its line and the texts of the
// user requests it serves.
struct DbpUsageItem {
  std::string line;
  std::vector<std::string> requests;
};

class DbpLowLevelBreaks {
public:
  DbpLowLevelBreaks() = default;
  DbpLowLevelBreaks(const DbpLowLevelBreaks&) = delete;
  DbpLowLevelBreaks& operator=(const DbpLowLevelBreaks&) = delete;
  virtual ~DbpLowLevelBreaks() = default;

  // The target the registry places physical breakpoints in; null while there is none,
  // and then nothing can be placed.
  void SetTarget(DbpBreakTarget* target) { target_ = target; }
  DbpBreakTarget* GetTarget() const { return target_; }

  virtual void ResetForStop() = 0;
  virtual void DispatchBreak(const TduBreakEvent& event) = 0;
  // 0 and the new break's handle, or -1 (or the target's code).
  virtual int16_t AddSystemBreak(const BpRequest& request, intptr_t& handle) = 0;
  virtual int16_t RemoveSystemBreak(intptr_t handle) = 0;
  virtual int16_t DescribePhysicalBreakpoints(std::vector<DbpUsageItem>& items) = 0;
  // Forgets every registration and system break, as when the target is gone.
  virtual void Clear() = 0;

  // The largest verdict of the stop (Dbp::kGoOn, kSystemBreakHit, kStop).
  int GetVerdict() const { return verdict_; }
  int GetHitSystemBreakCount() const { return static_cast<int>(hitSystemBreaks_.size()); }
  // In hit order; they stay readable until the next stop begins.
  const std::vector<intptr_t>& CopyHitSystemBreaks() const { return hitSystemBreaks_; }
  // While a handler runs, the deletion waits for the end of the dispatch.
  void DeferOrDeleteUserBreakpoint(DkUserBreakpointBase* breakpoint);

protected:
  void ResetStopState();
  void RaiseVerdict(int verdict) {
    if (verdict > verdict_)
      verdict_ = verdict;
  }
  void RecordSystemBreakHit(intptr_t handle) { hitSystemBreaks_.push_back(handle); }
  // Calls `run` with the dispatching flag set.
  template <typename Run>
  int WhileDispatching(Run run) {
    dispatching_ = true;
    const int answer = run();
    dispatching_ = false;
    return answer;
  }
  void DropDeferredDeletions() { deferred_.clear(); }
  // Calls the handlers of the met registrations in `pending` (by creation number) for an
  // event of `kind`: an immediate kind calls each every time and leaves the verdict, any
  // other calls each handler once per stop (`handled` keeps who was called, `keyOf` names
  // the handler, null for none) and raises the verdict to its answer. A registration a
  // handler takes out leaves `pending` and is not called; the user breakpoints a handler
  // deletes go after the last call.
  template <typename Entry, typename Key, typename KeyOf, typename Call>
  void RunPending(uint32_t kind, std::set<std::pair<uint64_t, Entry>>& pending, std::set<Key>& handled, KeyOf keyOf,
                  Call call) {
    DropDeferredDeletions();
    const bool immediate = IsImmediateBreakKind(kind);
    while (!pending.empty()) {
      const Entry entry = pending.begin()->second;
      pending.erase(pending.begin());
      const Key key = keyOf(entry);
      if (!key)
        continue;
      if (immediate)
        WhileDispatching([&] { return call(entry); });
      else if (handled.insert(key).second)
        RaiseVerdict(WhileDispatching([&] { return call(entry); }));
    }
    DeleteDeferred();
  }
  // Deletes what the handlers asked for; one breakpoints-changed notice for all.
  void DeleteDeferred();
  // The usage line of one physical breakpoint.
  static std::string UsageLine(const DbpPhysicalBreakpoint& breakpoint);
  // The usage lines of the physical breakpoints that serve the request.
  void DescribeServing(const BpRequest& request, std::vector<std::string>& lines);
  // One item per physical breakpoint with the texts of the user requests it serves; -1
  // when the target cannot tell.
  int16_t DescribeUsage(const std::vector<const BpRequest*>& userRequests, std::vector<DbpUsageItem>& items);

  DbpBreakTarget* target_ = nullptr;

private:
  int verdict_ = 0;
  bool dispatching_ = false;
  std::vector<intptr_t> hitSystemBreaks_;
  std::vector<DkUserBreakpointBase*> deferred_;
};

// Held by the run loop around each dispatch and by every caller that changes or reads the
// registries from another path (system breaks, enabling, arming).
std::recursive_mutex& TargetLock();

// Set while the simulator exists: its breakpoints and the driver table's system breaks go
// to the request registry.
void SetSimulatorBreakFamily(bool on);
bool SimulatorBreakFamily();
// The registry the family switch selects: the request registry while it is set, else the
// DbuLowLevelBreakHandler registry of the hardware drivers.
DbpLowLevelBreaks& ActiveLowLevelBreaks();
