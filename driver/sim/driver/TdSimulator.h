// The STM8 simulator driver object: the one object behind the driver entry table. Over the
// simulator driver it supplies what is particular to the STM8 and to the debugger host it
// runs in: the core's parts (CPU state, memory access object, interrupt factory, decoder),
// the host services they use, the trace provider, the version texts, the device's register
// areas, the interrupt-entry test from the vector table and the check of the application's
// memory models.
#pragma once

#include "driver/sim/core/TdDecoder.h"
#include "driver/sim/core/TdOpCode.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/driver/TdHostServices.h"
#include "driver/sim/driver/TdSimTraceDataProvider.h"
#include "driver/sim/driver/TduSimulator.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

// The host services and the instruction record, made before the simulator that uses them.
class TdSimulatorHost {
protected:
  explicit TdSimulatorHost(TduSimulator* simulator) : driverServices_(*simulator) {}
  TdHostKernelServices kernelServices_;
  TduHostDriverServices driverServices_;
  TdOpCode fetch_;
};

class TdSimulator final : private TdSimulatorHost, public TduSimulator {
public:
  static constexpr uint64_t kClockFrequency = 16'000'000;
  static constexpr uint32_t kTraceEntries = 100'000;

  TdSimulator();
  ~TdSimulator() override;

  bool ReadNeedsLock() override { return false; }
  bool CanLoadApplication() override { return true; }
  // Whether `value` is the address of a handler the vector table's INT slots enter; the
  // table is read on the first call.
  bool IsInterruptEntry(uint32_t value) override;
  // Whether the address lies in the application's vector table (read likewise).
  bool IsVectorAddress(uint64_t address) override;
  int16_t PrepareCpu() override;
  int16_t OnLoadEnd() override { return 0; }
  int16_t DecodeAndExecute(TdOpCode& fetched, TdCycleRecord& record) override;
  int16_t ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                       uint64_t& executed, const TdPcWatch* watch, TdBlockObserver* observer) override;
  void OnEvent6Hook() override;
  // The profiling manager follows the download.
  void OnEvent7Hook() override;
  void AddSfrAreas(std::vector<TduMemoryRange>& areas) override;
  TduState* GetCpuState() override { return State(); }
  TduSimReadWrite* GetSimReadWrite() override { return ReadWrite(); }

  // The CPU the option step describes to the driver.
  TduCpuDescription SimulatorCpu();
  TdKernelServices& KernelServices() { return kernelServices_; }

protected:
  std::unique_ptr<TdState> CreateState() override;
  std::unique_ptr<TduSimReadWrite> CreateReadWrite() override;
  std::unique_ptr<TduInterruptFactory> CreateInterruptFactory() override;

private:
  void LoadVectorTargets();

  bool vectorTargetsLoaded_ = false;
  std::set<uint32_t> vectorTargets_;
  uint64_t vectorTableBegin_ = 0;
  uint64_t vectorTableEnd_ = 0;
  TdTraceAddresses traceAddresses_;
};

// The text the driver answers to "get_version_description", with its line end.
std::string SimulatorVersionDescription();
// Checks the application's "__code_model" and "__data_model": 0, or a warning and -1.
int16_t CheckMemoryModels();
