// The debugger host's kernel as the drivers see it: one process-wide kernel with
// its function table, the plug-ins registered with it and the state behind its
// entries. The host program and the tests configure it here; drivers only ever
// reach it through the table.
#pragma once

#include "platform/kernel/DkHostInterface.h"
#include "platform/kernel/KernelBreakpoints.h"
#include "platform/kernel/KernelCallLock.h"
#include "platform/kernel/KernelHandles.h"
#include "platform/kernel/KernelMacros.h"
#include "platform/kernel/KernelProgram.h"
#include "platform/kernel/KernelRegisters.h"
#include "platform/kernel/KernelRunControl.h"
#include "platform/kernel/KernelSources.h"
#include "platform/kernel/KernelUles.h"
#include "platform/kernel/KernelValues.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::kernel {

struct RegisteredPlugin {
  int32_t id;
  const DkPluginCallbacks* callbacks;
};

struct RegisteredObject {
  int32_t pluginId;
  void* object;
};

// What the kernel keeps of a context: where it executes and whether the kernel
// owns it (standing) or lent it to a driver.
struct ContextState {
  DkKernelLocation execution{0, 0, 0};
  bool standing = false;
};

// A task the kernel knows of itself, used while no driver provides tasks.
struct KernelTask {
  int32_t id;
  std::string name;
  bool active;
};

class Kernel {
public:
  using LineSink = std::function<void(const std::string&)>;

  // The table that drivers receive; its slots never change.
  const DkKernelFunctions_1* Table() const;

  // Version reported through slots 0 and 1.
  void SetVersion(int32_t major, int32_t minor);
  int32_t MajorVersion() const { return major_; }
  int32_t MinorVersion() const { return minor_; }
  // Set by slot 2, cleared by slot 6 (a kernel that a driver loads itself).
  bool Initialised() const { return initialised_; }

  // One trace line per call of a listed slot, written after the call returns.
  void SetTrace(LineSink sink) { trace_ = std::move(sink); }
  bool Tracing() const { return static_cast<bool>(trace_); }
  void Trace(const std::string& line) const;

  // Lines posted to the debug log (slot 220) and the kernel's own complaints
  // about misuse; without a sink they go to standard output with "kernel: ".
  void SetLogSink(LineSink sink) { log_ = std::move(sink); }
  void Log(const std::string& line) const;
  // A driver broke the kernel's rules (handed back what it was not lent,
  // unregistered what it never registered): logged and counted.
  void Misuse(const std::string& line);
  int MisuseCount() const { return misuse_; }

  // Failure injection: the slot answers the value instead of doing its work.
  void InjectFailure(int slot, int64_t value) { injected_.at(static_cast<std::size_t>(slot)) = value; }
  std::optional<int64_t> Injected(int slot) const { return injected_[static_cast<std::size_t>(slot)]; }

  // Called instead of a slot that is not provided; the default prints and ends
  // the process.
  void SetTrapHandler(std::function<void(int slot)> handler) { trap_ = std::move(handler); }

  // The macro hooks a driver runs by name (slot 317) reach the handler, if any; a test
  // watches them there, or makes one fail.
  void SetHookHandler(LineSink handler) { hook_ = std::move(handler); }
  void RunHook(const std::string& name) const;
  void Trap(int slot) const;

  // Plug-in registrations (slots 7, 8) and registered callback objects.
  const std::vector<RegisteredPlugin>& Plugins() const { return plugins_; }
  const DkPluginCallbacks* PluginCallbacks(int32_t id) const;
  const std::vector<RegisteredObject>& AliasResolvers() const { return aliasResolvers_; }
  const std::vector<RegisteredObject>& PathExpanders() const { return pathExpanders_; }
  const std::vector<RegisteredObject>& SymbolResolvers() const { return symbolResolvers_; }

  // Requests posted through slot 19, in order. Request 29 (a service provider
  // was announced) makes the kernel collect every plug-in's services anew.
  const std::vector<int32_t>& Requests() const { return requests_; }
  // The host's own services first, then the plug-ins' as last collected.
  const std::vector<intptr_t>& Services() const { return services_; }
  // Services of the host's own libraries (the debugger services library): they
  // stay in the list while the plug-ins' services are collected anew.
  void AddHostService(intptr_t service);
  void RemoveHostService(intptr_t service);

  // Events and log texts to every registered plug-in (callbacks 7 and 16).
  void Notify(int32_t code);
  void LogText(int32_t level, const std::string& text);

  // The driver whose memory entries serve the memory slots 180 to 187; without
  // one every memory access fails.
  void SetDriver(const DkDriverEntries* driver);

  // Data behind slots 9, 44/45 and 194.
  void SetListItems(std::vector<uint64_t> items) { listItems_ = std::move(items); }
  void SetNamedItems(std::vector<std::pair<std::string, int32_t>> items) { namedItems_ = std::move(items); }
  void SetBreakpointCodesSupported(std::vector<int32_t> codes) { breakCodes_ = std::move(codes); }
  // The program's memory ranges behind slots 38/39, in enumeration order.
  struct MemoryRange {
    std::string name;
    DkKernelLocation first;
    DkKernelLocation last;
    int32_t kind;
  };
  void SetMemoryRanges(std::vector<MemoryRange> ranges) { memoryRanges_ = std::move(ranges); }
  const std::vector<MemoryRange>& MemoryRanges() const { return memoryRanges_; }

  // Memory zones (slots 59, 60, 71, 73) and the standing contexts.
  const std::vector<DkZoneInfo>& Zones() const { return zones_; }
  void SetZones(std::vector<DkZoneInfo> zones) { zones_ = std::move(zones); }
  const DkZoneInfo* FindZone(int32_t id) const;
  static constexpr int32_t kBaseContext = 1;
  static constexpr int32_t kCurrentContext = 2;
  static constexpr int32_t kInspectionContext = 3;
  bool IsContext(int32_t handle) const;
  ContextState* Context(int32_t handle);
  // A new lent context executing where the given one does.
  int32_t LendContextLike(int32_t handle);
  // The program counter of the current context, and whether the target runs.
  void SetExecution(const DkKernelLocation& pc);
  void SetRunning(bool running) { running_ = running; }
  bool Running() const { return running_; }
  // Execution requests, stops and the breakpoints drivers placed.
  RunControlState& RunControl() { return runControl_; }
  // The kernel's disassembler of the target's instructions: from the bytes at a
  // place (at most 8, fewer at the end of memory) the text and length of one
  // instruction; false for bytes that are no instruction. Without one every
  // disassembly fails.
  using Disassembler = std::function<bool(const uint8_t* bytes, uint32_t count, std::string& text, uint32_t& length)>;
  void SetDisassembler(Disassembler disassembler) { disassembler_ = std::move(disassembler); }
  const Disassembler& GetDisassembler() const { return disassembler_; }
  // Macros the drivers registered (slots 57, 58). The kernel asks every plug-in
  // to register its macros (callback 17) and calls one by name with argument
  // values, which pass to the driver; the result lands in the value result. The
  // macro's answer, -1 for an unknown name, -2 for a wrong number of arguments.
  MacroTable& Macros() { return macros_; }
  void RequestMacroRegistration();
  void RequestMacroUnregistration();
  // Read under the lock for the host, whose thread is in no slot: the number of macros
  // registered, and how many arguments the one of that name takes (none: no such macro).
  std::size_t MacroCount();
  std::optional<int32_t> MacroArgumentCount(const std::string& name);
  int16_t RunMacro(const std::string& name, const std::vector<int32_t>& arguments, int32_t result);
  // Location expressions lent to drivers, by handle.
  LocationExpressions& Ules() { return ules_; }
  // Source ranges, their information and range lists lent to drivers.
  SourceHandles& Sources() { return sources_; }
  // Break categories and user breakpoints the drivers registered and attached (slots
  // 257, 271 to 280).
  UserBreakpointTables& UserBreaks() { return userBreaks_; }

  // Moves count units of unitBits bits between the target and buffer through the
  // driver's memory entries; answers the units moved.
  int32_t MoveMemory(bool write, const DkKernelLocation& at, int32_t count, void* buffer, int32_t unitBits);

  // The program: types and the symbols of the loaded ELF file.
  ProgramTables& Program() { return program_; }
  // The device's I/O registers by name (slot 311 with flag 1 finds them first).
  RegisterTables& Registers() { return registers_; }
  // Values, value stores and compiled expressions.
  ValueTables& Values() { return values_; }

  // Tasks the kernel answers while no task provider is registered.
  void SetTasks(std::vector<KernelTask> tasks, int32_t current);
  void SetLibSupportStatus(int32_t status) { libSupportStatus_ = status; }
  // Text values of the application's symbols (slot 37), such as its "__code_model".
  void SetSymbolText(const std::string& name, const std::string& value) { symbolTexts_[name] = value; }
  const std::string* SymbolText(const std::string& name) const;
  // The driver whose option entry answers the kernel's text queries (slot 228).
  const DkDriverEntries* Driver() const { return driver_; }

  // Texts, arrays and contexts handed to drivers, which must hand them back.
  HandleTables& Handles() { return handles_; }
  const HandleTables& Handles() const { return handles_; }

  // Forgets every registration and recorded call; keeps the sinks.
  void Reset();

private:
  friend struct KernelBodies;
  Kernel();
  friend Kernel& TheKernel();
  void ResetContexts();
  // Calls the entry of every plug-in registered now, without the lock.
  void TellEveryPlugin(DkPluginFn_RegisterMacros DkPluginCallbacks::*entry);

  int32_t major_ = DK_KERNEL_MAJOR_VERSION;
  int32_t minor_ = DK_KERNEL_MINOR_VERSION;
  bool initialised_ = false;
  LineSink trace_;
  LineSink log_;
  std::function<void(int)> trap_;
  mutable std::recursive_mutex sinkLock_;
  LineSink hook_;
  std::array<std::optional<int64_t>, DK_KERNEL_SLOT_COUNT> injected_{};
  std::vector<RegisteredPlugin> plugins_;
  int32_t nextPluginId_ = 1;
  std::vector<RegisteredObject> aliasResolvers_;
  std::vector<RegisteredObject> pathExpanders_;
  std::vector<RegisteredObject> symbolResolvers_;
  std::vector<int32_t> requests_;
  std::vector<uint64_t> listItems_;
  std::vector<std::pair<std::string, int32_t>> namedItems_;
  std::vector<MemoryRange> memoryRanges_;
  std::vector<int32_t> breakCodes_{0, 1, 2};
  std::vector<DkZoneInfo> zones_;
  std::map<int32_t, ContextState> contexts_;
  std::atomic<bool> running_{false};
  RunControlState runControl_;
  SourceHandles sources_;
  Disassembler disassembler_;
  MacroTable macros_;
  LocationExpressions ules_;
  UserBreakpointTables userBreaks_;
  const DkDriverEntries* driver_ = nullptr;
  std::vector<intptr_t> services_;
  std::vector<intptr_t> hostServices_;
  std::vector<intptr_t> pluginServices_;
  void ListServices();
  ProgramTables program_;
  RegisterTables registers_;
  ValueTables values_;
  RegisteredObject taskProvider_{0, nullptr};
  std::vector<KernelTask> tasks_;
  int32_t currentTask_ = 0;
  int32_t libSupportPlugin_ = 0;
  int32_t libSupportStatus_ = 0;
  std::map<std::string, std::string> symbolTexts_;
  std::array<bool, 4> libSupportOptions_{};
  std::map<int32_t, std::pair<int32_t, int32_t>> contextQueries_;  // kind, context
  std::map<int32_t, int32_t> typeInfos_;                            // info -> type
  std::map<int32_t, std::pair<int32_t, bool>> typeInfoItems_;       // item -> type, empty
  struct VariableList {
    std::vector<const char*> names;
    std::vector<int32_t> values;
  };
  std::map<const DkContextVariables*, std::unique_ptr<VariableList>> variableLists_;
  HandleTables handles_;
  int misuse_ = 0;
};

// The kernel of this process.
Kernel& TheKernel();

}  // namespace platform::kernel

extern "C" const DkKernelFunctions_1* KernelApi_4(void);
