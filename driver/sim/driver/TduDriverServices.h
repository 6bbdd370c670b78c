// What the simulator's execution services (interrupt handler, breakpoint table, memory
// map, access checks, coverage) need of the driver object: its cycle counter and run
// state, the marks around a stop in the middle of an access, the host's reports and
// dialogs, and the debugger kernel's answers. The driver object implements it over the
// host; tests implement it with recording stand-ins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One frame of the debugger kernel's call stack, as far as the kernel can tell.
struct TduCallFrame {
  std::optional<uint32_t> pc;
  // The function's name when the kernel gives it as text.
  std::optional<std::string> functionText;
  // Otherwise the frame's function symbol and its argument values (none: unreadable).
  std::optional<std::string> functionSymbol;
  std::vector<std::optional<std::string>> arguments;
  // Otherwise the nearest preceding symbol and the distance from it, when the frame has
  // a readable location.
  bool hasLocation = false;
  std::string nearestSymbol;
  uint64_t distance = 0;
  // The source position of the frame's program counter, when there is one.
  std::optional<std::string> file;
  uint32_t line = 0;
};

// One "Memory" entry of the device description: format 0 gives no costs, format 1 a read
// and a write cost, format 2 also the non-sequential costs and the bus width.
struct TduDeviceMemoryEntry {
  std::string zoneName;
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t accessType = 0;  // 0 "RW", 1 "R", 2 "W"
  uint32_t format = 0;
  uint32_t readCost = 1;
  uint32_t writeCost = 1;
  uint32_t nonSequentialReadCost = 1;
  uint32_t nonSequentialWriteCost = 1;
  uint32_t busWidth = 3;
};

// A segment group of the loaded debug file: its attribute and its ranges, each from its
// first location up to (not including) its second.
struct TduSegmentGroup {
  uint32_t attribute = 0;
  struct Range {
    uint32_t zone = 0;
    uint64_t start = 0;
    uint64_t end = 0;
  };
  std::vector<Range> ranges;
};

class TduDriverServices {
public:
  virtual ~TduDriverServices() = default;

  virtual uint64_t GetCycleCounter() const = 0;
  virtual bool IsTargetRunning() const = 0;
  // The run loop's hold mode: the CPU is held while peripherals run.
  virtual bool IsCpuInHoldMode() const = 0;
  virtual uint32_t GetPc() const = 0;
  // Marks the target stopped (and running again) around work done in the middle of a step.
  virtual void EndExecution(int result) = 0;
  virtual void BeginExecution() = 0;
  // Tells the host that the target's interrupt state changed while it was stopped.
  virtual void NotifyInterruptStateChanged() = 0;
  // Whether the IDE runs interactively; batch mode writes to the standard error stream.
  virtual bool IsInteractiveMode() const = 0;
  virtual void RefreshInterruptWindows() = 0;

  virtual void ReportWarning(const std::string& text) = 0;
  // A line in the debug log.
  virtual void PostMessageText(const std::string& text) = 0;
  // Reports a user error and ends the current step by throwing the driver's error.
  [[noreturn]] virtual void RaiseDriverError(int32_t severity, const std::string& text) = 0;
  virtual void WriteStandardError(const std::string& text) = 0;

  virtual bool IsDeviceFileLoaded() const = 0;
  virtual std::string DeviceFileName() const = 0;
  // "Memory" entry `index` of the device description; false after the last.
  virtual bool ReadMemoryEntry(uint32_t index, TduDeviceMemoryEntry& entry) = 0;
  // Interrupt definition `index` of the device description; false after the last.
  virtual bool GetInterruptDefinition(uint32_t index, std::string& text) = 0;
  virtual bool FindZoneByName(const std::string& name, uint32_t& zone) = 0;
  // The debug file's segment groups; false when the kernel cannot tell.
  virtual bool CollectDebugSegments(std::vector<TduSegmentGroup>& groups) = 0;

  // The debugger kernel's call stack, innermost frame first.
  virtual std::vector<TduCallFrame> GetCallStack() = 0;
  // Runs the hook of that name in the debugger's macro system.
  virtual void RunKernelHook(const std::string& name) = 0;
};
