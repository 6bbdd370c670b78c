// The base of the hardware driver objects. Its low-level adapters guard every call into
// the driver: the first hard failure (-2, or any exception) marks the driver dead and
// reaches the host as -2, every guarded call after it answers -1 at once. Below them: the
// connection state, the target and run-state locks, write-back caches of the register
// file and the program counter, the run loop of Go and Step over the low-level break
// registry, the run counter and the download progress.
#pragma once

#include "driver/hardware/plugin/DpCriticalSection.h"
#include "driver/hardware/plugin/DpLowLevelDriver.h"
#include "driver/hardware/plugin/DpProgressBar.h"
#include "driver/ui/breakpoints/DbpBreakEvent.h"
#include "driver/hardware/breakpoints/DbuMachineBreak.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A party that may demand that a run ends, asked after every stop.
class DpStopRequest {
public:
  virtual ~DpStopRequest() = default;
  virtual bool DemandsStop() const = 0;
};

using DpHitList = std::vector<TduBreakEvent>;
using DpStopRequestList = std::vector<std::shared_ptr<DpStopRequest>>;

class DpDriver : public DpQvuePlugin, public DpLowLevelDriver {
public:
  DpDriver();
  ~DpDriver() override;

  DpIDEPlugin* GetIDEPlugin() override { return this; }
  DpKernelPlugin* GetKernelPlugin() override { return this; }
  DpLowLevelDriver* GetLowLevelDriver() override { return this; }

  // The low-level adapters.
  int16_t DriverInit() override;
  int16_t DriverSetup(int32_t count, const char* const* arguments) override;
  int16_t DriverStartSession() override;
  int16_t DriverStop() override;
  int32_t DriverIsValidAccessKind(int32_t kind) override { return IsValidAccessKind(kind) ? 1 : 0; }
  int16_t DriverSetLowLevelBreak(const DkLowLevelBreakRequest* record, intptr_t* handle) override;
  int16_t DriverClearLowLevelBreak(intptr_t handle) override;
  int16_t DriverMemoryRead(const DkKernelLocation* at, int32_t count, uint8_t* buffer, uint8_t* status) override;
  int16_t DriverMemoryWrite(const DkKernelLocation* at, int32_t count, const uint8_t* buffer, uint8_t* status) override;
  int16_t DriverGetCycleCounter(uint32_t* words) override;
  int64_t DriverGetClockFrequency(uint32_t* words) override;
  int16_t DriverPrepareSession() override { return PrepareSession(); }
  int16_t DriverLoadApplicationBegin(const char* fileName) override;
  int16_t DriverCheckMemoryModels() override;
  int16_t DriverLoadApplicationEnd(const DkKernelLocation* start) override;
  int16_t DriverReset() override;
  int16_t DriverGo(int32_t* hitCount) override;
  int16_t DriverStep(int32_t* hitCount) override;
  int16_t DriverGetLowLevelBreaks(int32_t count, intptr_t* handles) override;
  int16_t DriverStopExecution() override;
  int16_t DriverGetPc(DkKernelLocation* pc) override;
  int16_t DriverSetPc(const DkKernelLocation* pc) override;
  int16_t DriverSetOption(const char*, int32_t, char*) override { return -1; }
  int32_t DriverMetaGetChannel(const char* name) override { return GetChannel(name ? name : ""); }
  int16_t DriverMetaClear(int32_t channel) override;
  int16_t DriverMetaEnable(int32_t channel, int32_t on) override;
  int32_t DriverMetaIsEnabled(int32_t channel) override;
  int16_t DriverMetaRead(int32_t channel, const DkKernelLocation* at, int32_t count, uint8_t* output) override;
  int32_t DriverMetaQuery(int32_t channel) override { return QueryChannel(channel); }
  int16_t DriverMetaGetValueA(int32_t channel) override;
  int16_t DriverMetaGetValueB(int32_t channel) override;
  int16_t DriverRegisterPsp(void*) override { return -1; }
  int16_t DriverUnregisterPsp(void*) override { return -1; }
  void DriverEnablePcSampling(int32_t on) override { EnablePcSampling(on); }
  bool DriverIsProfilableFunction(int32_t symbol, const DkKernelLocation* at) override {
    return IsProfilableFunction(symbol, at);
  }
  int16_t DriverGetUserBreakpointIds(int32_t, int32_t*) override { return -1; }
  int32_t DriverCreateUserBreakpoint(const char*) override { return -1; }
  int32_t DriverGetUserBreakpointText(int32_t, int32_t, char*) override { return -2; }
  void DriverNoOp() override {}

  // The registry's breakpoint operations: one request per byte to the driver's own.
  int16_t DriverResolveLocation(BpRequest&) override { return 0; }
  int16_t DriverAddBreakpoint(const BpRequest& request, uint32_t count) override;
  int16_t DriverRemoveBreakpoint(const BpRequest& request, uint32_t count) override;
  bool DriverSameBreakpoint(uint32_t placed, uint32_t requested) override { return SameBreakpoint(placed, requested); }
  int16_t DriverDescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) override;

  // Kernel events 10 and 11 load and save the user breakpoints.
  void OnKernelEvent(uint8_t code) override;

  bool IsDead() const { return dead_; }
  bool IsRunning();
  bool IsOpen() const { return isOpen_; }
  bool IsDownloading() const { return downloading_; }
  bool StopRequested() const { return stopRequested_; }
  uint64_t RunCount() const { return runCount_; }

protected:
  // The driver's own operations, with their defaults.
  virtual int16_t Init() { return 0; }
  virtual int16_t Setup(int32_t, const char* const*) { return 0; }
  virtual int16_t StartSession() { return 0; }
  virtual void StopSession() { EnsureClosed(); }
  virtual int16_t OnSessionStarted();
  virtual void OnSessionStopping();
  virtual bool IsValidAccessKind(int32_t kind) { return kind == 0; }
  virtual void OnSessionReady() {}
  virtual int16_t PrepareSession() { return EnsureOpen() ? 0 : -1; }
  virtual int16_t LoadApplicationBegin(const std::string&) { return 0; }
  virtual int16_t CheckMemoryModels() { return 0; }
  virtual int16_t LoadApplicationEnd(const DkKernelLocation*) { return 0; }
  virtual bool OpenTarget() = 0;
  virtual bool CloseTarget() = 0;
  virtual int16_t ResetTarget() = 0;
  virtual uint64_t GetClockFrequency() { return 1; }
  virtual void WriteBackCaches();
  virtual int16_t FetchRegisterFile();
  virtual int16_t GetPc(DkKernelLocation& out);
  virtual int16_t SetPc(const DkKernelLocation& record);
  virtual int16_t ReadRegisterFile() = 0;
  virtual int16_t WriteRegisterFile() = 0;
  virtual int16_t ReadMemory(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) = 0;
  virtual int16_t WriteMemory(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) = 0;
  virtual int16_t ReadPc(DkKernelLocation& out) = 0;
  virtual int16_t WritePc(const DkKernelLocation& record) = 0;
  virtual void SyncPcToRegisterFile() = 0;
  virtual void SyncPcFromRegisterFile(uint64_t address, uint32_t count) = 0;
  virtual int16_t Go(int32_t& hitCount);
  virtual int16_t Step(int32_t& hitCount);
  virtual int16_t DoGo(DpHitList& hits, DpStopRequestList& stops) = 0;
  virtual int16_t DoStep(DpHitList& hits, DpStopRequestList& stops) = 0;
  virtual int16_t StopExecution() {
    stopRequested_ = true;
    return 0;
  }
  virtual int16_t AddBreakpoint(const DbuMachineBreak& request) = 0;
  virtual int16_t RemoveBreakpoint(const DbuMachineBreak& request) = 0;
  virtual int16_t DescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) = 0;
  virtual bool SameBreakpoint(uint32_t placed, uint32_t requested) = 0;
  virtual int32_t GetChannel(const std::string&) { return 0; }
  virtual int16_t ClearChannel(int32_t) { return -1; }
  virtual int16_t EnableChannel(int32_t, bool) { return -1; }
  virtual int32_t IsChannelEnabled(int32_t) { return 0; }
  virtual int16_t ReadChannel(int32_t, const DkKernelLocation&, uint32_t, uint8_t*) { return -1; }
  virtual int32_t QueryChannel(int32_t) { return 0; }
  virtual int16_t GetChannelValueA(int32_t) { return -1; }
  virtual int16_t GetChannelValueB(int32_t) { return -1; }
  virtual void EnablePcSampling(int32_t) {}
  virtual bool IsProfilableFunction(int32_t, const DkKernelLocation*) { return true; }

  // -2 marks the driver dead: the first answers -2, every later one -1.
  int16_t MapStatus(int16_t status);
  bool EnsureOpen();
  void EnsureClosed();
  void SetStopRequested(bool on) { stopRequested_ = on; }
  void ClearStartRecord() { startRecordStored_ = false; }
  bool RegisterFileValid() const { return registerFileValid_; }
  void InvalidateRegisterFile() { registerFileValid_ = false; }
  void MarkRegisterFileDirty() { registerFileDirty_ = true; }

  DpCriticalSection targetLock_;

private:
  // Runs the call inside the catch-all: an escaping exception marks the driver dead, -2.
  template <typename Call>
  int16_t Guarded(Call call);
  template <typename Call>
  int16_t GuardedMapped(Call call) {
    if (dead_)
      return -1;
    return MapStatus(Guarded(call));
  }
  // A run or a step: the stop request cleared, the hits handed out whatever the outcome.
  int16_t GuardedRun(int16_t (DpDriver::*run)(int32_t&), int32_t* hitCount);
  void SetRunning(bool on);
  // Steps 1 to 8 of a run: the run status after the hits went to the registry.
  int16_t RunOnce(bool step);
  int16_t Finish(int16_t verdict, int32_t& hitCount);

  std::atomic<bool> isOpen_{false};
  std::mutex runStateLock_;
  bool running_ = false;
  std::atomic<bool> downloading_{false};
  std::atomic<bool> dead_{false};
  std::atomic<bool> stopRequested_{false};
  bool registerFileValid_ = false;
  bool registerFileDirty_ = false;
  bool pcValid_ = false;
  bool pcDirty_ = false;
  bool startRecordStored_ = false;
  DkKernelLocation startRecord_{};
  DkKernelLocation pcRecord_{};
  std::atomic<uint64_t> runCount_{0};
  bool lastRunHadHits_ = false;
  uint32_t downloadedBytes_ = 0;
  std::unique_ptr<DpProgressBar> progress_;
};
