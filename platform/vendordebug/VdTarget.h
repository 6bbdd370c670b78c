// The target behind the stand-in library: the project's STM8 core with a part's memory
// layout, read-out protection, the option bytes, the debug module, hardware code
// breakpoints, the trace recorder and the profiling unit, and a run thread of its own.
//
// One lock guards all of it. The run thread takes it for each instruction and lets go in
// between, so that another thread can read memory or the status while the target runs.
// Results are the library's codes; a failure leaves its text in `error`.
#pragma once

#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "platform/vendordebug/GdiRecords.h"
#include "platform/vendordebug/VdComparator.h"
#include "platform/vendordebug/VdConfig.h"
#include "platform/vendordebug/VdOptionBytes.h"
#include "platform/vendordebug/VdProfiler.h"
#include "platform/vendordebug/VdProfiles.h"
#include "platform/vendordebug/VdTraceRing.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace vendordebug {

struct VdStatus {
  uint32_t code = 0;
  std::string text;
};

// The faults that reach inside the target: active ones are answered, others null.
using VdFaultQuery = std::function<const VdFault*(VdFaultKind)>;

class VdTarget {
public:
  VdTarget(const VdProfile& profile, bool emulator, uint64_t throttle, VdFaultQuery faults);
  ~VdTarget();
  VdTarget(const VdTarget&) = delete;
  VdTarget& operator=(const VdTarget&) = delete;

  const VdProfile& Profile() const { return profile_; }
  bool Emulator() const { return emulator_; }

  uint32_t Read(uint64_t address, uint32_t count, uint8_t* out, std::string& error);
  uint32_t Write(uint64_t address, uint32_t count, const uint8_t* in, std::string& error);
  uint32_t Download(uint32_t pass, uint64_t address, uint32_t count, const uint8_t* data, std::string& error);
  uint32_t ReadRegister(uint32_t id, uint64_t& value, std::string& error);
  uint32_t WriteRegister(uint32_t id, uint64_t value, std::string& error);

  void Reset();
  uint32_t Continue(std::string& error);
  uint32_t Step(std::string& error);
  uint32_t Stop(std::string& error);
  VdStatus Status();

  uint32_t SetBreakpoint(uint64_t address, uint32_t& id, std::string& error);
  uint32_t ClearBreakpoint(uint32_t id, std::string& error);

  // Runs `f` with the lock held, for the text commands.
  template <typename F>
  auto Exclusive(F f) {
    std::lock_guard<std::mutex> hold(lock_);
    return f();
  }
  // Parts for the text commands; call them inside Exclusive.
  VdComparator& Comparator() { return comparator_; }
  VdTraceRing& Trace() { return trace_; }
  VdProfiler& Profiler() { return profiler_; }
  VdOptionBytes& Options() { return options_; }
  bool Running() const { return running_; }
  std::size_t HardwareBreakpoints() const { return breakpoints_.size(); }

private:
  // One instruction with every check around it; false when the target stops (status set).
  bool ExecuteOne(bool continuing);
  void RunLoop();
  void ResetLocked();
  void JoinRunThread();
  void ObserveAccesses();
  uint8_t Peek(uint32_t address);
  void Poke(uint32_t address, uint8_t byte);
  bool Readable(uint64_t address, uint32_t count, std::string& error, uint32_t& code);

  struct NoInterrupts : TdInterruptApi {
    void ReturnFromInterrupt(uint64_t, bool) override {}
  };

  const VdProfile profile_;
  const bool emulator_;
  const uint64_t throttle_;
  VdFaultQuery faults_;
  std::mutex lock_;
  NoInterrupts interrupts_;
  // The core asks the comparator about every access; the comparator reads the core's
  // state, which it is given once the core exists.
  VdComparator comparator_;
  TdStandaloneCore core_{&interrupts_, nullptr, &comparator_};
  VdTraceRing trace_;
  VdProfiler profiler_;
  VdOptionBytes options_;
  std::map<uint32_t, uint64_t> breakpoints_;  // library id to address
  uint32_t nextBreakpointId_ = 1;
  bool readProtected_ = false;
  bool downloading_ = false;
  bool running_ = false;
  bool stuck_ = false;  // a step that never ends
  VdStatus status_{gdi::kStatusUserStop, "Stopped after reset"};
  std::atomic<bool> stopRequest_{false};
  std::thread runThread_;
};

}  // namespace vendordebug
