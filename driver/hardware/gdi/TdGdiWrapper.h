// The one binding of a hardware driver to the vendor's debug library: it loads the
// library of the connection mode at run time, binds its entry points, runs the connection
// sequence and offers one operation per library service, the target operations
// (download, memory, registers, run control, code breakpoints, map queries) and the text
// commands built on the library's command channel. Failures become numbered texts with
// the library's own message, handed to the registered message collectors and the call
// log; results go back as driver codes (0, -1, -2 and the per-operation value for the
// library's "done with remarks").
//
// Every call is made with the driver's target lock held; the wrapper has no lock of its
// own. Connection modes: 0 the probe and 1 the emulator over SWIM ("stm_swim.dll"), 2 the
// emulator ("st7emu4.dll").
#pragma once

#include "driver/hardware/gdi/TdFunctors.h"
#include "driver/hardware/gdi/TdGdiEntries.h"
#include "driver/hardware/gdi/TdGdiTypes.h"
#include "platform/vendordebug/GdiRecords.h"
#include "platform/win32/Win32Types.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace TdGdiApi {

class GdiWrapper {
public:
  // Gathers the texts reported while it lives and hands them to its functor, in order,
  // when it goes.
  class MessageCollector : public std::list<std::string> {
  public:
    MessageCollector(GdiWrapper& wrapper, ReportFunctor& report);
    virtual ~MessageCollector();
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

  private:
    ReportFunctor& report_;
    GdiWrapper* wrapper_;
  };

  explicit GdiWrapper(int mode);
  ~GdiWrapper();
  GdiWrapper(const GdiWrapper&) = delete;
  GdiWrapper& operator=(const GdiWrapper&) = delete;

  // Loading and the session.
  int16_t Open(const std::string& mcu, int mode);
  void Unload();
  bool Connect();
  bool CloseSession();
  void OpenLog(const std::string& path);
  // Logging into memory until the log's file may be written (`OpenLog` then writes what
  // was held) or must not be (`DropHeldLog`).
  void HoldLog();
  bool IsLogHeld() const { return held_; }
  void DropHeldLog();

  // The driver's faces: the address-text resolver of the trace, and the target lock.
  void SetAddressTextResolver(std::function<std::string(uint64_t)> resolver) { resolver_ = std::move(resolver); }
  void SetDriverLock(DriverLock* lock) { driverLock_ = lock; }

  bool IsTraceAvailable() const;
  bool IsCoverageProfilingAvailable() const { return mode_ == 2; }
  std::string GetVersionText() const;
  std::string GetLibraryText() const;
  uint32_t DownloadSupport() const { return features_.downloadSupport; }
  const std::vector<MapRange>& MemoryMap() const { return memoryMap_; }
  const std::vector<std::string>& SupportedMcus() const { return supportedMcus_; }
  const std::string& McuName() const { return mcuName_; }
  bool ReopenPending() const { return reopen_; }
  bool IsEmulatorLibrary() const { return emulatorLibrary_; }
  int ReservedHwBreakpoints() const { return reservedHwBreakpoints_; }

  // Run control and stop reasons.
  int16_t Reset();
  int16_t Run();
  int16_t Step();
  int16_t Stop();
  bool IsRunning();
  int GetStopReason();
  int16_t GetStopReasonText(int& reason, std::string& text, int& advancedId);

  // Registers (ids 0 to 5: PC, SP, A, X, Y, CC) and memory.
  int16_t ReadRegister(uint32_t id, uint32_t& value);
  int16_t WriteRegister(uint32_t id, uint32_t value);
  int16_t ReadMemory(uint64_t address, uint32_t count, uint8_t* buffer);
  int16_t WriteMemory(uint64_t address, uint32_t count, const uint8_t* buffer);
  int16_t ReadMemoryBytes(uint64_t address, std::vector<uint8_t>& bytes, uint32_t count);
  int16_t WriteMemoryBytes(uint64_t address, const std::vector<uint8_t>& bytes);
  int16_t VerifyMemory(uint64_t address, const std::vector<uint8_t>& expected);
  int16_t InsertBreakOpcode(uint64_t address, uint8_t& saved);
  int16_t RestoreByte(uint64_t address, uint8_t saved);
  int16_t Download(const std::vector<DownloadSegment>& segments);
  int16_t VerifyDownload(const std::vector<DownloadSegment>& segments);

  // Code breakpoints in the library, and the comparators of a SWIM connection.
  int16_t SetBreakpoint(uint64_t address, uint32_t& id);
  int16_t ClearBreakpoint(uint32_t id);
  bool ReserveHwBreakpoints(bool two);
  void ReleaseHwBreakpoints(bool two);

  // The memory map read at connection.
  bool IsMapped(uint64_t address) const;
  bool IsSoftwareBreakArea(uint64_t address) const;
  bool IsProgramRange(uint64_t address) const;
  static bool IsVectorTableAddress(uint64_t address) { return address >= 0x8000 && address <= 0x807F; }

  // Text commands: the on-chip comparators, trace, coverage and profiling, option bytes.
  int16_t SetAdvancedBreakpoint(uint64_t bk1, uint64_t bk2, uint32_t modeIndex, int& id);
  int16_t ClearAdvancedBreakpoint(int id);
  void SetTraceDisplayMode(uint32_t nameIndex, bool on);
  int16_t EnableTrace(bool on);
  int16_t GetTraceStatus(uint32_t& total, uint32_t& fresh);
  int16_t ReadTraceLines(std::vector<std::string>& lines, uint32_t count, uint32_t first,
                         const std::function<void(uint32_t)>& progress);
  int16_t StartCoverageProfiling(int kind, const std::vector<CoverageProfiling::Range>& ranges);
  int16_t StopCoverageProfiling();
  int16_t GetProfilingTime(uint32_t& value, uint64_t address);
  int16_t GetProfilingOccurrences(uint32_t& value, uint64_t address);
  int16_t GetCoverageAccess(uint32_t& value, uint64_t address);
  int16_t ShowMcuOptions(std::vector<std::string>& lines);
  int16_t ListMcuOptions(std::vector<std::string>& lines);
  int16_t SetMcuOptions(const std::vector<std::string>& settings);

  // The command channel and the reporting that every operation uses.
  bool SendCommand(const std::string& text);
  bool SendCommandReport(const std::string& text, const std::string& errorPrefix);
  bool ReadAnswer(std::vector<std::string>& lines);
  void ReportError(const std::string& text);
  void ReportGdiError(const std::string& prefix, uint32_t result);
  void ReportIfFailed(const std::string& prefix, bool success);
  static int16_t MapResult(uint32_t result, int16_t valueForRemarks);

  // The callback the library is given; public for the library's sake only.
  static void AddressTextCallback(uint32_t, gdi::GdiAddress address, uint32_t, char** buffer, uint32_t size,
                                  uint32_t* result);

private:
  class ConfigureRangeFunctor;
  class SetOptionFunctor;

  bool BindEntryPoints();
  bool OpenSession();
  bool InitIo();
  bool ReadVersion();
  bool ReadMcuConfig();
  bool RegisterCallback();
  bool InitRegisterMap();
  bool ConfigureMcu();
  bool ReadMemoryMap();
  std::string GetErrorMessage();
  void WriteLogLine(const std::string& text);
  void LogCall(const std::string& text) {
    if (logging_) WriteLogLine(text);
  }
  bool GetExecStatus(gdi::GdiExecStatus& status, uint32_t& result);
  static int MapStatus(const gdi::GdiExecStatus& status);
  int16_t SetIcdBreak(uint64_t bk1, uint64_t bk2, uint32_t modeIndex);
  int16_t PointQuery(const char* command, unsigned prefix, uint64_t address, uint32_t& value, bool access);
  const MapRange* FindRange(uint64_t address) const;
  // The bound entry; calling one while no library is bound is the caller's error and
  // throws std::logic_error, which the driver's guarded adapters turn into a dead driver.
  template <typename Fn>
  Fn Entry(int index) const {
    FARPROC entry = entries_[static_cast<std::size_t>(index)];
    if (!entry) ThrowUnbound(index);
    return reinterpret_cast<Fn>(entry);
  }
  [[noreturn]] static void ThrowUnbound(int index);

  std::string libraryFile_;
  int mode_;
  bool reopen_ = false;
  uint32_t version_ = 0;
  gdi::GdiFeatures features_;
  bool emulatorLibrary_;
  int reservedHwBreakpoints_ = 0;
  std::vector<MapRange> memoryMap_;
  std::vector<std::string> supportedMcus_;
  std::string mcuName_;
  bool logging_ = false;
  std::ofstream log_;
  bool held_ = false;
  std::string heldLines_;
  std::string lastMessage_;
  std::list<MessageCollector*> collectors_;
  HMODULE module_ = nullptr;
  std::array<FARPROC, kGdiEntryCount> entries_{};
  std::function<std::string(uint64_t)> resolver_;
  DriverLock* driverLock_ = nullptr;
};

}  // namespace TdGdiApi
