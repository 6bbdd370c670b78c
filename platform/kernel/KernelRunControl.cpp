// Run control in the kernel: execution requests recorded, stops reported to the
// waiting executors, breakpoints placed and cleared.
#include "platform/kernel/KernelRunControl.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBodies.h"

#include <algorithm>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }

int16_t Record(int32_t slot, int32_t flag, int32_t pluginId, void* executor) {
  if (!K().PluginCallbacks(pluginId) || !executor) {
    K().Misuse("execution request " + std::to_string(slot) + " without a registered plug-in and executor");
    return -1;
  }
  K().RunControl().AddRequest({slot, flag, pluginId, executor, {}, {}, 0, 0});
  return 0;
}

}  // namespace

int RunControlState::DeliverStops() {
  std::vector<std::pair<int32_t, void*>> waiting;
  {
    std::lock_guard<std::mutex> hold(lock_);
    waiting.swap(waiting_);
  }
  for (const auto& [pluginId, executor] : waiting) {
    if (const DkPluginCallbacks* callbacks = K().PluginCallbacks(pluginId)) {
      KernelCallout out;
      callbacks->ExecutorCallback2(executor);
    }
  }
  return static_cast<int>(waiting.size());
}

void RunControlState::AddWaitingStop(int32_t pluginId, void* executor) {
  std::lock_guard<std::mutex> hold(lock_);
  waiting_.emplace_back(pluginId, executor);
}

std::vector<ExecutionRequest> RunControlState::Requests() const {
  std::lock_guard<std::mutex> hold(lock_);
  return requests_;
}

void RunControlState::AddRequest(ExecutionRequest request) {
  std::lock_guard<std::mutex> hold(lock_);
  requests_.push_back(std::move(request));
}

int32_t RunControlState::Place(const DkBreakpointRequest& request, int32_t pluginId, void* executor) {
  std::lock_guard<std::mutex> hold(lock_);
  int32_t handle = nextHandle_++;
  PlacedBreakpoint& placed = breakpoints_[handle];
  placed = {request, request.name ? request.name : "", pluginId, executor};
  placed.request.name = nullptr;  // the driver's text is gone after the call
  return handle;
}

bool RunControlState::Remove(int32_t handle) {
  std::lock_guard<std::mutex> hold(lock_);
  return breakpoints_.erase(handle) == 1;
}

std::map<int32_t, PlacedBreakpoint> RunControlState::Breakpoints() const {
  std::lock_guard<std::mutex> hold(lock_);
  return breakpoints_;
}

void RunControlState::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  timing_ = StopTiming::AtOnce;
  waiting_.clear();
  requests_.clear();
  breakpoints_.clear();
  nextHandle_ = 1;
  counter_ = 0;
}

int64_t KernelBodies::Query21(intptr_t, intptr_t) { return 0; }
int32_t KernelBodies::Query31(intptr_t, intptr_t) { return 0; }
int32_t KernelBodies::Query33() { return 0; }

int16_t KernelBodies::ExecutionRequest22(uint8_t flag, int32_t pluginId, void* executor) {
  return Record(22, flag, pluginId, executor);
}
int16_t KernelBodies::ExecutionRequest23(uint8_t flag, int32_t pluginId, void* executor) {
  return Record(23, flag, pluginId, executor);
}
int16_t KernelBodies::ExecutionRequest24(uint8_t flag, int32_t pluginId, void* executor) {
  return Record(24, flag, pluginId, executor);
}
int16_t KernelBodies::ExecutionRequest25(uint8_t flag, int32_t pluginId, void* executor) {
  return Record(25, flag, pluginId, executor);
}
int16_t KernelBodies::ExecutionRequest26(int32_t pluginId, void* executor) { return Record(26, 0, pluginId, executor); }
int16_t KernelBodies::ExecutionRequest27(int32_t pluginId, void* executor) { return Record(27, 0, pluginId, executor); }

int16_t KernelBodies::ExecutionRequestAt(int32_t count, const DkKernelLocation* locations) {
  if (count <= 0 || !locations) return -1;
  ExecutionRequest request{28, 0, 0, nullptr, {locations, locations + count}, {}, 0, 0};
  K().RunControl().AddRequest(std::move(request));
  return 0;
}

int16_t KernelBodies::ExecutionRequestAtSource(const DkSourcePositionRecord* position) {
  if (!position || !position->file) return -1;
  K().RunControl().AddRequest({29, 0, 0, nullptr, {}, position->file, position->line, position->column});
  return 0;
}

int16_t KernelBodies::RequestStop(int32_t pluginId, void* executor) {
  if (!K().running_) return -1;
  if (!K().PluginCallbacks(pluginId) || !executor) {
    K().Misuse("RequestStop without a registered plug-in and executor");
    return -2;
  }
  K().RunControl().AddWaitingStop(pluginId, executor);
  if (K().RunControl().GetStopTiming() == RunControlState::StopTiming::AtOnce) {
    K().running_ = false;
    K().RunControl().DeliverStops();
  }
  return 0;
}

int32_t KernelBodies::IsTargetRunning() { return K().running_ ? 1 : 0; }

void KernelBodies::GetExecutionCounter(uint64_t* counter) {
  if (counter) *counter = K().RunControl().ExecutionCounter();
}

void KernelBodies::GetExecutionCounter2(uint64_t* counter) { GetExecutionCounter(counter); }

int16_t KernelBodies::SetBreakpoint(const DkBreakpointRequest* request, int32_t pluginId, void* executor,
                                    int32_t* handle) {
  if (!request || !handle) return -1;
  if (!IsBreakpointCodeSupported(request->code)) return -2;
  const DkZoneInfo* zone = K().FindZone(request->zone);
  if (!zone || request->address < zone->lowest || request->address > zone->highest) return -3;
  *handle = K().RunControl().Place(*request, pluginId, executor);
  return 0;
}

int16_t KernelBodies::ClearBreakpoint(int32_t handle) {
  if (K().RunControl().Remove(handle)) return 0;
  K().Misuse("ClearBreakpoint: no breakpoint " + std::to_string(handle));
  return -1;
}

}  // namespace platform::kernel
