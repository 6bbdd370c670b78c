// The profiling manager's state, shared by its files.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/framework/util/GeThread.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/profiling/DbuInstructionCounts.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/profiling/DbuSamplingSymbiont.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

struct DbuProfilingManager::Impl final : DkNotifySubscriber, DbuInstrCountFeatureManager, GeThread::Start {
  explicit Impl(DbuProfilingManager& manager);
  ~Impl() override;

  // The updater runs and kernel events arrive from here on.
  void Start();
  void Notify(uint8_t code) override;
  void OnActiveChanged(bool active) override;
  // The updater's loop.
  void Run() override;
  void StopUpdater();
  void JoinUpdater();

  // The source's switch; switching off answers false.
  bool SwitchSource(int32_t which, bool on);
  // Off, with the flat sources' exclusions kept.
  void SwitchCurrentOff();
  // On, with the flat sources' exclusions applied; answers the switch's result.
  bool SwitchCurrentOn();
  void StartProfilingForLog();
  void ResetSource();

  DbuProfilingManager& owner;
  bool initialised = false;
  bool enabled = false;
  bool graph = false;
  // Read by the trace worker.
  std::atomic<bool> countRunning{false};
  bool settingsLoaded = false;
  std::atomic<bool> countFromTrace{true};
  int32_t codeZone = 0;
  int32_t source = 0;
  int32_t defaultSource = 0;
  std::multiset<int32_t> availableKinds;
  std::vector<DbuProfiler*> snapshot;
  // The clock's total when the snapshot was taken: what its percentages refer to.
  uint64_t snapshotTotal = 0;
  std::mutex snapshotLock;
  std::atomic<bool> refreshRequested{false};
  std::atomic<bool> refreshing{false};
  std::atomic<bool> running{true};
  GeThread updaterThread;
  std::map<int32_t, InstructionCountStore> counts;
  // Made when the driver announces trace (kind 2).
  std::unique_ptr<DbuFeatureClient> traceProfilingClient;
  DbuFeatureClient codeCoverageClient{"INSTRUCTION_COUNT", "IC_FOR_CC", "Code Coverage"};
  DbuFeatureClient instrProfilingClient{"INSTRUCTION_COUNT", "IC_FOR_IP", "Instruction Profiling"};
  std::unique_ptr<DbuSamplingSymbiont> symbiont;
  // The stored switch of a partner that is not there yet.
  bool symbiontEnabled = false;
  std::set<std::string> exclusions;
  bool logRequested = false;
  std::string logFile;
};
