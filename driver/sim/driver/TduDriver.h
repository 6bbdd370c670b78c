// The base of the driver object behind the driver entry table: the state every driver of
// the framework keeps (running flag, application, download flags, start address, CPU
// description, memory map), the fixed order of the driver's operations with their default
// bodies, and the run-control shells the entry table calls. The simulator driver derives
// from it and fills the operations a simulator answers.
//
// Only the stop shell may come from another thread while go runs. It only asks the run to
// stop: the running flag stays set until the run returns on its own thread, so the program
// counter shells answer "busy" until the CPU state is no longer changing.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/TdLocation.h"
#include "driver/sim/driver/TduBreakpoint.h"
#include "driver/sim/driver/TduMetaDataApi.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DbuCodeCoverage;
class DbuMemoryMapApi;
class DbuSimpleTraceDataProvider;
class DkLocation;
class DkSymbol;
class DpPspUnitProvider;
class TduDataCoverage;
class TduDriverServices;
class TduInterruptApi;
class TduMemoryMap;
class TduMemoryMapSim;

// What the driver knows of the CPU it drives.
struct TduCpuDescription {
  uint32_t pcZone = kTdMemoryZone;
  uint32_t registerZone = kTdRegisterZone;
  uint32_t thirdZone = 0;
  uint64_t pcOffset = 0;
  uint32_t pcWidth = 0;
  uint32_t pcMask = 0;
  uint64_t clockFrequency = 0;
  // The target's byte order for multi-byte values: 1 least significant byte first.
  uint8_t leastSignificantFirst = 0;
  uint8_t secondFlag = 0;
  // Makes the driver's own trace provider (the caller owns it); none gives the plain one.
  std::function<DbuSimpleTraceDataProvider*()> makeTraceProvider;
};

// One breakpoint as the driver describes its breakpoints to the breakpoint windows.
struct TduBreakDescription {
  TdLocation location;
  uint32_t kind = 0;
  std::string kindText;
};

// The answers of the program counter shells while the target runs.
constexpr int16_t kTduBusy = 10;

// The driver links itself for the GUI part's questions (clock, cycles, interrupts).
class TduDriver : public TduMetaDataApi, public DkNotifySubscriber, public DbuDriverLink {
public:
  // The driver owns the memory map it is given. `services` is what the driver's components
  // see of it; a derived driver may hand over itself, as it is used only from
  // DriverInitialise on.
  TduDriver(TduDriverServices& services, TduMemoryMap* memoryMap);
  ~TduDriver() override;

  uint8_t GetReadyFlag() const { return ready_; }

  // The operations in the order of the driver's operation table.
  virtual void UsePeripheralSimulation(bool) {}
  virtual void SetPeripheralSimulationConfig(const std::string&) {}
  virtual void LogPeripheralSimulation(const std::string&) {}
  virtual void PlaybackPeripheralStimuli(const std::string&) {}
  // Reads of target memory take no lock in this driver, whatever the answer.
  virtual bool ReadNeedsLock() { return true; }
  virtual void SetCpuDescription(const TduCpuDescription& description) { cpu_ = description; }
  uint64_t GetClockFrequency() override { return cpu_.clockFrequency; }
  virtual void SetCycleCounter(uint64_t) {}
  uint64_t GetCycleCounter() override { return 0; }
  virtual void SetSuppressDownload(bool on) { suppressDownload_ = on; }
  virtual void SetVerifyDownload(bool on) { verifyDownload_ = on; }
  virtual std::string GetApplicationName() { return applicationName_; }
  virtual bool CanLoadApplication() { return true; }
  virtual bool HasStartAddress() { return startAddressValid_; }
  virtual uint64_t GetStartAddress() { return startAddress_; }
  virtual uint32_t GetStartZone() { return startZone_; }
  virtual void RequestReset() {}
  virtual void MakePcLocation(uint32_t value, TdLocation& out);
  virtual bool GetPcFromLocation(const TdLocation& location, uint32_t& out);
  virtual bool IsTargetRunning() { return running_.load(std::memory_order_acquire); }
  virtual bool IsLoadingApplication() { return loading_; }
  virtual bool IsCpuInHoldMode() { return false; }
  virtual bool BeginExecution();
  virtual void EndExecution(int flag);
  virtual void ExecuteForceReset() {}
  // The kernel's answer for the location in a base context; 0 whatever it answered.
  virtual int16_t ResolveLocation(DkLocation& location);
  // The kernel's instruction kind at `value` folded into three classes: kinds 3 to 5 give
  // 0, kind 6 gives 1, kinds 0 to 2 and 7 give 2. `out` is left alone on a kernel failure
  // (its code is the result) and for a kind above 7.
  virtual int32_t ClassifyLocation(const DkLocation& value, int32_t& out);
  virtual bool IsInterruptEntry(uint32_t value) = 0;
  // The base knows no vector table.
  bool IsVectorAddress(uint64_t) override { return false; }
  void EnablePcSampling(bool) override {}
  virtual bool IsUserSymbol(const DkSymbol& symbol);
  void GetAllInterrupts(std::vector<IdText>&) override {}
  void SendInterruptLogs(bool) override {}
  void SendDataLogs(bool) override {}
  void SendEventLogs(bool) override {}
  virtual void SendPowerLogs(bool) {}
  virtual TduInterruptApi* GetInterruptApi() { return nullptr; }
  virtual void OnInterruptReturn(bool) {}
  virtual TduMemoryMap* GetMemoryMap() { return memoryMap_.get(); }
  virtual TduMemoryMapSim* GetMemoryMapSim() { return nullptr; }
  virtual DbuMemoryMapApi* GetDbuMemoryMapApi() { return nullptr; }
  virtual void SetUseMemoryMapFile(bool on) { useMemoryMapFile_ = on; }
  virtual void SetMemoryMapPersistence(bool) {}
  virtual DbuCodeCoverage* GetCodeCoverageApi() { return nullptr; }
  virtual TduDataCoverage* GetDataCoverageApi() { return nullptr; }
  virtual void* GetEmulatorApi() { return nullptr; }
  virtual int16_t RegisterPsp(DpPspUnitProvider*) { return -1; }
  virtual int16_t UnregisterPsp(DpPspUnitProvider*) { return -1; }
  virtual int16_t StopSimulation() { return 0; }
  virtual int16_t StartSimulation() = 0;
  virtual int16_t AddBreakpoint(const TduBreakRecord& record, uint64_t count) = 0;
  virtual int16_t RemoveBreakpoint(const TduBreakRecord& record, uint64_t count) = 0;
  virtual int16_t DescribeBreakpoints(std::vector<TduBreakDescription>& list) = 0;
  virtual bool SameBreakpoint(const TduBreakRecord& a, const TduBreakRecord& b) = 0;
  virtual void CreateComponents() {}
  virtual void ParseOptions(int32_t last, const char* const* arguments, int32_t& index);
  virtual void OnEvent10() {}
  virtual void OnEvent6() {}
  virtual void OnEvent7() {}
  virtual void OnEvent11() {}
  virtual void OnEvent1() {}
  virtual void OnEvent0() {}
  virtual void OnEvent3() {}
  virtual void OnOtherEvent(uint8_t) {}
  virtual void OnExecutionEnded(int) {}
  virtual void OnExecutionStarting() {}
  virtual int16_t PrepareCpu() { return 0; }
  virtual int16_t OnLoadBegin() { return 0; }
  virtual int16_t OnLoadEnd() { return 0; }
  virtual int16_t Reset() = 0;
  // `pending` receives the number of system breaks the step or run left pending.
  virtual int16_t Step(int32_t& pending) = 0;
  virtual int16_t Go(int32_t& pending) = 0;
  virtual int16_t RequestStop() = 0;
  virtual int16_t GetPc(TdLocation& out) = 0;
  virtual int16_t SetPc(const TdLocation& location) = 0;
  virtual int16_t WriteMemory(const TdLocation& location, uint32_t count, const uint8_t* source,
                              uint8_t* status) = 0;
  virtual int16_t ReadMemory(const TdLocation& location, uint32_t count, uint8_t* destination,
                             uint8_t* status) = 0;

  // The entry table's shells.
  void DriverInitialise();
  // -1 when no device description is loaded.
  int16_t PrepareSession();
  int16_t ResetTarget();
  int16_t StepTarget(int32_t& pending);
  int16_t GoTarget(int32_t& pending);
  // May run on another thread while GoTarget runs; when idle it marks the target stopped.
  int16_t StopTarget();
  // Busy (kTduBusy) while the target runs, and for every other thread until a run returns.
  int16_t ReadPc(TdLocation& out);
  int16_t WritePc(const TdLocation& location);

  // The driver arguments: two walks, the framework's options ("--mapu",
  // "--function_profiling", "-p", which loads the device description) and then the
  // simulator's own (ParseOptions). Option errors are fatal.
  void ParseArguments(int32_t count, const char* const* arguments);
  // The application download: begin, any number of memory writes, end. A write that the
  // memory refuses during a download is fatal; outside one it answers -1.
  int16_t BeginLoad(const std::string& fileName);
  int16_t WriteTargetMemory(const TdLocation& location, uint32_t count, const uint8_t* source, uint8_t* status);
  // `start` (may be null) becomes the start address the CPU's reset uses.
  int16_t EndLoad(const TdLocation* start);
  int16_t ReadTargetMemory(const TdLocation& location, uint32_t count, uint8_t* destination, uint8_t* status);
  bool IsDownloading() const { return writesAreDownload_; }
  bool IsDownloadSuppressed() const { return suppressDownload_; }

  // Kernel events; events 7, 10 and 11 also bind, load and save the user breakpoints.
  void Notify(uint8_t code) override;

  const TduCpuDescription& CpuDescription() const { return cpu_; }
  uint8_t ShowCycleCounter() const { return showCycleCounter_; }
  void SetShowCycleCounter(uint8_t on) { showCycleCounter_ = on; }
  // The caption of the driver's message boxes and progress bars.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  bool ResetWhileExecutingSupported() const { return resetWhileExecuting_; }
  void SetResetWhileExecutingSupported(bool on) { resetWhileExecuting_ = on; }

protected:
  // The memory map the simulator's components made replaces the driver's.
  void ReplaceMemoryMap(TduMemoryMap* memoryMap);

  std::string applicationName_;
  // The estimate of the download's size (-1 when the file cannot be examined) and the
  // bytes written so far.
  int64_t downloadTotal_ = 0;
  int64_t downloadProgress_ = 0;
  bool writesAreDownload_ = false;
  bool useMemoryMapFile_ = false;
  bool suppressDownload_ = false;
  bool verifyDownload_ = false;
  bool loading_ = false;
  bool startAddressValid_ = false;
  uint64_t startAddress_ = 0;
  uint32_t startZone_ = 0;

private:
  // Step or go between their execution marks; the marks stay with the run's thread.
  template <typename Body>
  int16_t RunShell(Body body);
  // Whether the target's state may be changing under the calling thread.
  bool BusyForCaller();

  TduDriverServices& services_;
  uint8_t ready_ = 1;
  std::atomic<bool> running_{false};
  // The thread inside StepTarget or GoTarget; none while idle.
  std::atomic<std::thread::id> runThread_{};
  std::unique_ptr<TduMemoryMap> memoryMap_;
  TduCpuDescription cpu_;
  uint8_t showCycleCounter_ = 0;
  std::string title_;
  bool resetWhileExecuting_ = false;
};
