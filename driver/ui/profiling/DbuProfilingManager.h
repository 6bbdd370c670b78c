// The owner of function profiling in a driver: which data sources the driver offers,
// switching profiling on and off with the chosen source, the snapshot of the figures
// that readers see (refreshed by a background thread at most once per 600 ms), the
// user's settings, the profiling log a driver option asks for, and the per-address
// instruction counts of the "INSTRUCTION_COUNT" feature.
//
// Sources: 0 breakpoints (drivers offering kind 1), 1 calls from full trace and 2 flat
// counts from full trace (kind 2), 3 PC sampling (kind 3).
#pragma once

#include "driver/framework/TdLocation.h"
#include "driver/ui/profiling/DbuProfiler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DbuProfilerLess;
class DbuSamplingSymbiont;
class InstructionCountStore;
struct ListCell;

// The name by which the desktop knows the profiling window.
inline constexpr const char* kProfilingWindowName = "PROFILING2";

// The open profiling window as the manager reaches it. Told from any thread (the updater
// refreshes the snapshot), so it only notes what the GUI thread redraws later.
class DbuProfilingWindowListener {
public:
  virtual void ProfilingChanged(bool full) = 0;

protected:
  ~DbuProfilingWindowListener() = default;
};
// The window that is open; one at a time, the one opened last.
void SetProfilingWindowListener(DbuProfilingWindowListener* listener);
// A window that goes stops listening; a window opened after it keeps its place.
void ForgetProfilingWindowListener(const DbuProfilingWindowListener* listener);

class DbuProfilingManager {
public:
  static DbuProfilingManager& Instance();
  // The manager when one was made, else null (the trace feed makes none).
  static DbuProfilingManager* IfExists();
  // The module's end: the updater stopped and joined, the manager gone (its settings
  // were saved at the session's end, event 20). Idempotent.
  static void Shutdown();

  DbuProfilingManager();
  ~DbuProfilingManager();
  DbuProfilingManager(const DbuProfilingManager&) = delete;
  DbuProfilingManager& operator=(const DbuProfilingManager&) = delete;

  void InitProfiling(int32_t zone);
  void RegisterSourceKind(int32_t kind);
  void SetDefaultSource(int32_t source);
  int32_t GetDefaultSource() const;
  void StartProfilingSession();
  void SetProfilingLogFile(const std::string& path);
  // The sampling source's partner, owned from here on (null for none); set before the
  // session starts, it is switched as the settings say.
  void SetSymbiont(std::unique_ptr<DbuSamplingSymbiont> symbiont);
  DbuSamplingSymbiont* GetSymbiont() const;
  // Tells the profiling window, when one is open, that the figures changed; full when its
  // columns may have changed too. Any thread.
  void RefreshProfilingWindow(bool full = false);

  bool IsProfilingEnabled() const;
  int32_t GetSource() const;
  bool IsGraphMode() const;
  void SetGraphMode(bool graph);
  bool IsSourceKindAvailable(int32_t kind) const;
  bool IsSourceSupported(int32_t source) const;
  bool IsInstructionCountSupported() const;

  bool SetProfilingEnabled(bool on);
  bool SetSource(int32_t source);
  void ClearProfiling();
  void SetExcluded(int32_t id, bool excluded);
  void ApplyExclusions();
  void CollectExclusions();
  void RefreshSnapshot();
  void RequestRefresh();
  // A refresh was asked for and the updater has not finished it.
  bool IsRefreshPending() const;
  // The flat sources' header cells (sources 2 and 3), in source 3 the enabled partner's
  // after them; false with none (sources 0 and 1).
  bool GetFlatColumns(std::vector<ListCell>& columns) const;
  // The order of a window column for the current source; null for none. The sampling
  // partner's columns have the partner's orders while it is enabled.
  const DbuProfilerLess* GetSortComparator(int32_t column, bool descending) const;
  // Clones of the snapshot's profilers, owned by the caller, and the clock's total they
  // were taken at.
  int32_t GetSnapshot(std::vector<DbuProfiler*>& out, uint64_t* total = nullptr);

  bool IsCodeCoverageClientActive() const;
  bool IsInstrProfilingClientActive() const;
  bool EnableCodeCoverageCounting(bool on);
  bool EnableInstrProfilingCounting(bool on);
  void ClearInstructionCounts();
  // -1 when the zone has no counts; the all-ones start answers the largest counter.
  int32_t ReadInstructionCounts(int32_t zone, uint64_t from, int32_t count, uint32_t* out);
  int32_t ReadExecutedFlags(int32_t zone, uint64_t from, int32_t count, uint8_t* out);
  // The store the trace feed counts into, null while trace counting is off. Callers
  // hold ProfilingLock.
  InstructionCountStore* GetTraceCountStore();
  // The store the sampling worker counts into, null while sample counting is off.
  // Callers hold ProfilingLock.
  InstructionCountStore* GetSamplingCountStore();

  void LoadProfilingSettings();
  void SaveProfilingSettings();
  // Kernel events 0, 2, 7, 11 and 20; others are ignored.
  void Notify(uint8_t code);

  // The simulator's instruction-profiling data channel: not offered (the channel's
  // reading of the counts is not built).
  bool OffersInstructionProfiling() const { return false; }
  int16_t SwitchInstructionProfiling(bool on);
  uint8_t InstructionProfilingState();
  void Clear();
  int16_t Read(const TdLocation& location, uint32_t count, uint8_t* buffer);
  // The function table is built once; a download leaves nothing to bring up to date.
  void RefreshAfterDownload() {}

  struct Impl;

private:
  // -1 when the zone has no store; else the store read under the profiling lock, 0.
  int32_t ReadCounts(int32_t zone, const std::function<void(const InstructionCountStore&)>& read);
  // The code zone's store while counting runs fed by the trace (true) or by samples (false).
  InstructionCountStore* CountStore(bool fromTrace);

  std::unique_ptr<Impl> impl_;
};
