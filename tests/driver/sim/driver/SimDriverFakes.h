// Stand-ins for the execution services' tests: a driver that records what it was told,
// and an interrupt source whose request and acceptance the test controls.
#pragma once

#include "driver/sim/core/TduInterrupt.h"
#include "driver/sim/driver/TduBreakpoint.h"
#include "driver/sim/driver/TduDriverServices.h"
#include "driver/ui/breakpoints/DbpBreakHandler.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct DriverError : std::runtime_error {
  DriverError(int32_t severity, const std::string& text) : std::runtime_error(text), severity(severity) {}
  int32_t severity;
};

class FakeDriver : public TduDriverServices {
public:
  uint64_t GetCycleCounter() const override { return cycles; }
  bool IsTargetRunning() const override { return running; }
  bool IsCpuInHoldMode() const override { return holdMode; }
  uint32_t GetPc() const override { return livePc ? livePc() : pc; }
  void EndExecution(int result) override { calls.push_back("EndExecution(" + std::to_string(result) + ")"); }
  void BeginExecution() override { calls.push_back("BeginExecution()"); }
  void NotifyInterruptStateChanged() override { calls.push_back("NotifyInterruptStateChanged()"); }
  bool IsInteractiveMode() const override { return interactive; }
  void RefreshInterruptWindows() override { ++refreshes; }
  void ReportWarning(const std::string& text) override { warnings.push_back(text); }
  void PostMessageText(const std::string& text) override { messages.push_back(text); }
  [[noreturn]] void RaiseDriverError(int32_t severity, const std::string& text) override {
    calls.push_back("RaiseDriverError(" + std::to_string(severity) + ")");
    throw DriverError(severity, text);
  }
  void WriteStandardError(const std::string& text) override { standardError += text; }
  std::vector<TduCallFrame> GetCallStack() override { return callStack; }
  void RunKernelHook(const std::string& name) override { calls.push_back("RunKernelHook(" + name + ")"); }
  bool IsDeviceFileLoaded() const override { return !deviceFileName.empty(); }
  std::string DeviceFileName() const override { return deviceFileName; }
  bool ReadMemoryEntry(uint32_t index, TduDeviceMemoryEntry& entry) override {
    if (index >= memoryEntries.size())
      return false;
    entry = memoryEntries[index];
    return true;
  }
  bool GetInterruptDefinition(uint32_t index, std::string& text) override {
    if (index >= interruptDefinitions.size())
      return false;
    text = interruptDefinitions[index];
    return true;
  }
  bool FindZoneByName(const std::string& name, uint32_t& zone) override {
    if (name != "Memory")
      return false;
    zone = 0;
    return true;
  }
  bool CollectDebugSegments(std::vector<TduSegmentGroup>& groups) override {
    groups = segments;
    return segmentsKnown;
  }

  uint64_t cycles = 0;
  bool running = false;
  bool holdMode = false;
  uint32_t pc = 0;
  // When set, the program counter of a running core, read at each question.
  std::function<uint32_t()> livePc;
  bool interactive = true;
  int refreshes = 0;
  std::vector<std::string> calls;
  std::vector<std::string> warnings;
  std::vector<std::string> messages;
  std::string standardError;
  std::vector<TduCallFrame> callStack;
  std::string deviceFileName;
  std::vector<TduDeviceMemoryEntry> memoryEntries;
  std::vector<std::string> interruptDefinitions;
  std::vector<TduSegmentGroup> segments;
  bool segmentsKnown = false;
};

// The low-level break registry: the hits it was given as "hit KIND @ADDRESS", its stops
// as "begin", and the verdict the test sets, with one system break hit at every stop.
struct RecordingCollector : DbpLowLevelBreaks {
  void ResetForStop() override {
    log.push_back("begin");
    ResetStopState();
    RaiseVerdict(verdict);
    RecordSystemBreakHit(1);
  }
  void DispatchBreak(const TduBreakEvent& e) override {
    log.push_back("hit " + std::to_string(e.kind) + " @" + std::to_string(e.location.address));
  }
  int16_t AddSystemBreak(const BpRequest&, intptr_t&) override { return -1; }
  int16_t RemoveSystemBreak(intptr_t) override { return -1; }
  int16_t DescribePhysicalBreakpoints(std::vector<DbpUsageItem>&) override { return -1; }
  void Clear() override {}
  std::vector<std::string> log;
  int verdict = 0;
};

// A request that stands once set (unless the source refuses it), and a CPU that takes the
// interrupt when the test says so.
class FakeSource : public TduInterrupt {
public:
  FakeSource(std::string name, uint32_t priority) : TduInterrupt(name, name, priority, 0) {}

  void SetRequest(uint64_t, bool on) override { requested = on && !refuseRequest; }
  bool IsRequested(uint64_t) override { return requested; }
  bool Accept(uint64_t& time) override {
    ++offers;
    if (!accept)
      return false;
    requested = false;
    time += 9;
    return true;
  }
  bool RearmOnEntry(bool) override { return rearm; }

  bool requested = false;
  bool refuseRequest = false;
  bool accept = true;
  bool rearm = false;
  int offers = 0;
};
