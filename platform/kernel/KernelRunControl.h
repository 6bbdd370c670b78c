// What the kernel keeps of run control: the execution requests drivers made,
// the executors waiting for a stop, the breakpoints drivers placed and the
// execution counter. Tests and the host decide when a requested stop happens.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::kernel {

struct ExecutionRequest {
  int32_t slot;
  int32_t flag;  // slots 22 to 25
  int32_t pluginId;
  void* executor;
  std::vector<DkKernelLocation> places;  // slot 28
  std::string file;                      // slot 29
  int32_t line = 0;
  int32_t column = 0;
};

struct PlacedBreakpoint {
  DkBreakpointRequest request;
  std::string name;
  int32_t pluginId;
  void* executor;
};

class RunControlState {
public:
  // How slot 30 answers while the target runs: the stop is reported at once
  // (before the slot returns) or left waiting for DeliverStops. While the target
  // is stopped slot 30 answers -1.
  enum class StopTiming { AtOnce, Later };
  void SetStopTiming(StopTiming timing) { timing_ = timing; }
  StopTiming GetStopTiming() const { return timing_; }

  // Calls slot 1 of every executor waiting for a stop (callback 9 of its
  // plug-in), on the caller's thread; answers how many there were.
  int DeliverStops();
  void AddWaitingStop(int32_t pluginId, void* executor);

  std::vector<ExecutionRequest> Requests() const;
  void AddRequest(ExecutionRequest request);

  int32_t Place(const DkBreakpointRequest& request, int32_t pluginId, void* executor);
  bool Remove(int32_t handle);
  std::map<int32_t, PlacedBreakpoint> Breakpoints() const;

  void SetExecutionCounter(uint64_t counter) { counter_ = counter; }
  uint64_t ExecutionCounter() const { return counter_; }

  void Clear();

private:
  mutable std::mutex lock_;
  StopTiming timing_ = StopTiming::AtOnce;
  std::vector<std::pair<int32_t, void*>> waiting_;
  std::vector<ExecutionRequest> requests_;
  std::map<int32_t, PlacedBreakpoint> breakpoints_;
  int32_t nextHandle_ = 1;
  uint64_t counter_ = 0;
};

}  // namespace platform::kernel
