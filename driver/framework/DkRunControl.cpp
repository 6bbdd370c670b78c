// Executors, run-control requests and the synchronous stop.
#include "driver/framework/DkRunControl.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/SourcePosition.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

DkExecutor& DefaultExecutor() {
  static DkExecutor executor;
  return executor;
}

template <int Slot>
int16_t FlagRequest(uint8_t flag, DkExecutor* executor) {
  return KernelCall<Slot>(flag, GetPluginId(), static_cast<void*>(executor));
}

template <int Slot>
int16_t PlainRequest(DkExecutor* executor) {
  return KernelCall<Slot>(GetPluginId(), static_cast<void*>(executor));
}

}  // namespace

int32_t ExecutorResultToKernel(int result) {
  if (result == 0 || result == 1) return result;
  if (result >= 2 && result <= 7) return result + 1;
  return 1;
}

int16_t DkExecutor::Request22(uint8_t flag) { return FlagRequest<DK_KERNEL_ExecutionRequest22>(flag, this); }
int16_t DkExecutor::Request23(uint8_t flag) { return FlagRequest<DK_KERNEL_ExecutionRequest23>(flag, this); }
int16_t DkExecutor::Request24(uint8_t flag) { return FlagRequest<DK_KERNEL_ExecutionRequest24>(flag, this); }
int16_t DkExecutor::Request25(uint8_t flag) { return FlagRequest<DK_KERNEL_ExecutionRequest25>(flag, this); }
int16_t DkExecutor::Request26() { return PlainRequest<DK_KERNEL_ExecutionRequest26>(this); }
int16_t DkExecutor::Request27() { return PlainRequest<DK_KERNEL_ExecutionRequest27>(this); }
int16_t DkExecutor::RequestStop() { return PlainRequest<DK_KERNEL_RequestStop>(this); }

int16_t ExecutionRequest22(uint8_t flag) { return DefaultExecutor().Request22(flag); }
int16_t ExecutionRequest23(uint8_t flag) { return DefaultExecutor().Request23(flag); }
int16_t ExecutionRequest24(uint8_t flag) { return DefaultExecutor().Request24(flag); }
int16_t ExecutionRequest25(uint8_t flag) { return DefaultExecutor().Request25(flag); }
int16_t ExecutionRequest26() { return DefaultExecutor().Request26(); }
int16_t ExecutionRequest27() { return DefaultExecutor().Request27(); }
int16_t RequestStop() { return DefaultExecutor().RequestStop(); }

int16_t ExecutionRequestAt(const DkLocation& location) {
  DkKernelLocation record = location.ToRecord();
  return KernelCall<DK_KERNEL_ExecutionRequestAt>(1, &record);
}

int16_t ExecutionRequestAt(const std::vector<DkLocation>& locations) {
  std::vector<DkKernelLocation> records;
  records.reserve(locations.size());
  for (const DkLocation& location : locations) records.push_back(location.ToRecord());
  return KernelCall<DK_KERNEL_ExecutionRequestAt>(static_cast<int32_t>(records.size()), records.data());
}

int16_t ExecutionRequestAtSource(const SourcePosition& position) {
  std::string file = position.GetFileName();
  DkSourcePositionRecord record{static_cast<int32_t>(position.GetLine()), static_cast<int32_t>(position.GetColumn()),
                                file.c_str()};
  return KernelCall<DK_KERNEL_ExecutionRequestAtSource>(&record);
}

int64_t KernelCall21(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query21>(a, b); }
int32_t KernelCall31(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query31>(a, b); }
bool KernelIsTargetRunning() { return KernelCall<DK_KERNEL_IsTargetRunning>() != 0; }
bool KernelQuery33() { return KernelCall<DK_KERNEL_Query33>() != 0; }
void GetExecutionCounter(uint64_t* counter) { KernelCall<DK_KERNEL_GetExecutionCounter>(counter); }

uint64_t GetExecutionCounter2() {
  uint64_t counter = 0;
  KernelCall<DK_KERNEL_GetExecutionCounter2>(&counter);
  return counter;
}

// The executor the kernel reports the stop to. It keeps itself alive for the
// kernel until the report arrives or the kernel says none will come.
class SyncronousStopper::Report : public DkExecutor {
public:
  void HoldForKernel(std::shared_ptr<Report> self) {
    std::lock_guard<std::mutex> hold(lock_);
    kernelHold_ = std::move(self);
  }
  void ReleaseForKernel() {
    std::shared_ptr<Report> last;
    std::lock_guard<std::mutex> hold(lock_);
    last.swap(kernelHold_);
    // last goes after the lock: it may be the final reference.
  }
  int Callback1() override {
    stopped_.store(true);
    std::shared_ptr<Report> keepUntilReturn;
    {
      std::lock_guard<std::mutex> hold(lock_);
      keepUntilReturn.swap(kernelHold_);
    }
    return 1;
  }
  bool Stopped() const { return stopped_.load(); }

private:
  std::atomic<bool> stopped_{false};
  std::mutex lock_;
  std::shared_ptr<Report> kernelHold_;
};

SyncronousStopper::SyncronousStopper() : report_(std::make_shared<Report>()) {}
SyncronousStopper::~SyncronousStopper() = default;

bool SyncronousStopper::IsStopped() const { return report_->Stopped(); }

int SyncronousStopper::Stop(int timeoutMs) {
  report_->HoldForKernel(report_);
  int16_t answer = report_->RequestStop();
  // -1: nothing to stop, and no report will come; any other failure sends none either.
  if (answer == -1) {
    report_->ReleaseForKernel();
    return 0;
  }
  if (answer != 0) report_->ReleaseForKernel();
  for (int remaining = timeoutMs; !report_->Stopped() && remaining > 0; remaining -= 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return report_->Stopped() ? 0 : -1;
}

int StopTargetAndWait(int seconds) {
  SyncronousStopper stopper;
  return stopper.Stop(seconds * 1000);
}
