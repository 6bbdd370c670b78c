// The part of the hardware driver object that the emulator and the probe share, over the
// vendor library binding: the driver options, the connection with its banner, the download
// with suppression and verification, reset, runs polled every 50 ms without holding the
// target lock, single steps and stops, the register file and the kernel's register zone
// (with the compiler's virtual registers from address 20 on), memory through the unit cache
// and the protected-address filter, the breakpoint list, the host options and the system
// macros. A library's driver object derives from it with its name and connection mode.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "driver/hardware/breakpoints/TdBreakpointList.h"
#include "driver/hardware/common/TdRealMemory.h"
#include "driver/hardware/common/TdRegisterFile.h"
#include "driver/hardware/gdi/TdGdiWrapper.h"
#include "driver/hardware/memory/DbuMemoryFilter.h"
#include "driver/hardware/memory/TdMemoryCache.h"
#include "driver/hardware/plugin/DpDriver.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class IfMenuPart;

class TdStCommonDriver : public DpDriver {
public:
  // Posts each text it takes to the debug log, at its level (1 message, 2 warning, 3 error).
  class DkLogFunctor final : public TdGdiApi::ReportFunctor {
  public:
    explicit DkLogFunctor(int32_t level) : level_(level) {}
    void operator()(const std::string& text) override;

  private:
    int32_t level_;
  };

  // Units of the memory cache, and the first address past them.
  static constexpr uint32_t kUnitSize = 1024;
  static constexpr uint64_t kCacheEnd = 0x27FFF;
  static constexpr uint64_t kUnitsEnd = 0x28000;
  // The register zone, and the first of its addresses that hold the virtual registers.
  static constexpr int32_t kRegisterZone = 1;
  static constexpr uint64_t kVirtualRegisters = 20;
  static constexpr unsigned kPollMilliseconds = 50;

  TdStCommonDriver(const std::string& name, int mode);
  ~TdStCommonDriver() override;

  // The host options: "zrn_debug_without_download", "ShowCC", "zrn_shutting_down". Not
  // guarded: they answer after the driver is marked dead too.
  int16_t DriverSetOption(const char* name, int32_t word, char* output) override;
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(UINT id, bool& enabled) override;
  void OnKernelEvent7() override;
  void OnExecutionStarted() override;
  void OnExecutionStopped() override;

  int16_t ReadTargetMemory(const DkKernelLocation& at, uint32_t count, uint8_t* buffer);
  int16_t WriteTargetMemory(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer);
  bool IsVectorTableLocation(uint64_t address) const { return TdGdiApi::GdiWrapper::IsVectorTableAddress(address); }

  const std::string& McuName() const { return mcuName_; }
  const std::string& LogFile() const { return logFile_; }
  const std::string& DeviceFile() const { return deviceFile_; }
  bool SuppressDownload() const { return suppressDownload_; }
  bool VerifyDownload() const { return verifyDownload_; }
  int Mode() const { return mode_; }
  // The text `__driverType` compares its argument with.
  const std::string& DriverTypeText() const { return typeText_; }
  TdMemoryCache& Cache() { return cache_; }
  DbuMemoryFilter& Filter() { return filter_; }

  // The driver object of the library, while it exists.
  static TdStCommonDriver* Current();

protected:
  virtual void HandleOption(const std::string&, const std::string&) {}
  // The CPU clock in Hz the shared code's time texts use; each library knows its own.
  virtual uint64_t CpuClock() = 0;
  // Only while the options are read: the connection opens in the mode set then.
  void SetMode(int mode) { mode_ = mode; }
  // The on-chip debug module's data and advanced breakpoint categories, for the connections
  // that have the module.
  void CreateOnChipDataCategory();
  void DestroyOnChipDataCategory();

  int16_t Setup(int32_t count, const char* const* arguments) override;
  int16_t StartSession() override;
  void OnSessionReady() override;
  int16_t PrepareSession() override;
  int16_t LoadApplicationBegin(const std::string& file) override;
  int16_t LoadApplicationEnd(const DkKernelLocation* start) override;
  bool OpenTarget() override;
  bool CloseTarget() override;
  int16_t ResetTarget() override;
  int16_t ReadRegisterFile() override;
  int16_t WriteRegisterFile() override;
  int16_t ReadMemory(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) override;
  int16_t WriteMemory(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) override;
  int16_t ReadPc(DkKernelLocation& out) override;
  int16_t WritePc(const DkKernelLocation& record) override;
  void SyncPcToRegisterFile() override;
  void SyncPcFromRegisterFile(uint64_t address, uint32_t count) override;
  int16_t DoGo(DpHitList& hits, DpStopRequestList& stops) override;
  int16_t DoStep(DpHitList& hits, DpStopRequestList& stops) override;
  int16_t StopExecution() override;
  int16_t AddBreakpoint(const DbuMachineBreak& request) override;
  int16_t RemoveBreakpoint(const DbuMachineBreak& request) override;
  int16_t DescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) override;
  bool SameBreakpoint(uint32_t placed, uint32_t requested) override { return placed == requested; }

  TdGdiApi::GdiWrapper& Wrapper() { return wrapper_; }

private:
  // The driver object as the shared code asks it (DbuDriverLink.h): the hardware drivers
  // produce no log records and name no interrupt sources; PC sampling is the driver's to
  // switch.
  class LinkFace final : public DbuDriverLink {
  public:
    explicit LinkFace(TdStCommonDriver& driver) : driver_(driver) {}
    uint64_t GetClockFrequency() override { return driver_.CpuClock(); }
    uint64_t GetCycleCounter() override { return driver_.RunCount(); }
    bool IsVectorAddress(uint64_t address) override { return driver_.IsVectorTableLocation(address); }
    void GetAllInterrupts(std::vector<IdText>&) override {}
    void SendInterruptLogs(bool) override {}
    void SendDataLogs(bool) override {}
    void SendEventLogs(bool) override {}
    void EnablePcSampling(bool on) override { driver_.EnablePcSampling(on ? 1 : 0); }

  private:
    TdStCommonDriver& driver_;
  };
  // The target lock as the vendor library's callback sees it.
  class LockFace final : public TdGdiApi::DriverLock {
  public:
    explicit LockFace(DpCriticalSection& section) : section_(section) {}
    int HeldByCallingThread() const override { return section_.HeldByCallingThread(); }
    void Lock() override { section_.Enter(); }
    void Unlock() override { section_.Leave(); }

  private:
    DpCriticalSection& section_;
  };
  // The wrapper's texts of one operation, posted to the debug log as errors when it ends.
  struct Collected {
    explicit Collected(TdGdiApi::GdiWrapper& wrapper) : collector(wrapper, log) {}
    DkLogFunctor log{3};
    TdGdiApi::GdiWrapper::MessageCollector collector;
  };

  void ParseOptions(int32_t count, const char* const* arguments);
  // Command 2004: the breakpoint usage dialog.
  void OnBreakpointUsage();
  // Command 2005: the option bytes editor over the target's answers.
  void OnOptionBytes();
  void ClassifyMemoryUnits();
  void WriteHeldLog(const std::string& application);
  DkKernelLocation TranslateLocation(const DkKernelLocation& at) const;
  int16_t ReadRegisterZone(uint64_t address, uint32_t count, uint8_t* buffer);
  int16_t WriteRegisterZone(uint64_t address, uint32_t count, const uint8_t* buffer);
  // The stop's outcome (0 stopped, 1 stopped on request, 2 end the run, 3 the stop status
  // could not be read) and the hits that caused it; `text` receives the library's status.
  int16_t GetRunOutcome(DpHitList& hits, std::string& text);
  // Throws a hard failure (-2); else answers the outcome.
  static int16_t HardFailure(int16_t result, int16_t outcome);
  // Verifies the image when asked to; the download's result.
  int16_t VerifyImage(int16_t result);

  std::string name_;
  std::string typeText_;
  TdGdiApi::GdiWrapper wrapper_;
  LockFace lockFace_;
  LinkFace linkFace_{*this};
  std::vector<TdGdiApi::DownloadSegment> image_;
  TdRealMemory realMemory_;
  DbuMemoryFilter filter_;
  TdMemoryCache cache_;
  std::unique_ptr<IfMenuPart> menuPart_;
  std::string mcuName_;
  int mode_;
  bool suppressDownload_ = false;
  bool verifyDownload_ = false;
  std::string logFile_;
  std::string deviceFile_;
  TdRegisterFile registers_;
  TdBreakpointList breakpoints_;
  std::atomic<bool> shuttingDown_{false};
};
