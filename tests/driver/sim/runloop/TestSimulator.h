// The simulator driver object over the real core, as the concrete simulator makes it, for
// tests of the driver object and of what it sets up; `missing` names a part it fails to make.
#pragma once

#include "tests/driver/sim/runloop/SimRig.h"

#include "driver/sim/driver/TduSimulator.h"

#include <memory>
#include <string>

// Supplies what TduSimulator needs from a concrete class, built from the real core's state, memory
// access, decoder and interrupt factory. CreateComponents obtains the parts from the Create
// methods, where the part named by missing_ comes back null. Single instructions go through the
// decoder and blocks through TdDecoder's executor, both on the same read/write object.
class TestSimulator final : public TduSimulator {
public:
  // The base is initialised before the members, so its constructor receives services, collector
  // and instruction before they are constructed.
  explicit TestSimulator(std::string missing = "")
      : TduSimulator(services, collector, &instruction, [](std::string&) { return true; }), missing_(std::move(missing)) {
    TduCpuDescription cpu;
    cpu.pcWidth = 24;
    SetCpuDescription(cpu);
  }

  bool IsInterruptEntry(uint32_t) override { return false; }
  TduState* GetCpuState() override { return State(); }
  TduSimReadWrite* GetSimReadWrite() override { return ReadWrite(); }
  int16_t DecodeAndExecute(TdOpCode& fetched, TdCycleRecord& record) override {
    return decoder.Decode(fetched)->Execute(*ReadWrite(), record);
  }
  int16_t ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                       uint64_t& executed, const TdPcWatch* watch, TdBlockObserver* observer) override {
    return TdDecoder::Executor().RunToCycles(*ReadWrite(), record, cycleBound, stop, executed, watch, observer);
  }

  FakeDriver services;
  RunCollector collector;
  TdStandaloneServices kernel;
  TdDecoder decoder;
  TdOpCode instruction;

protected:
  std::unique_ptr<TdState> CreateState() override {
    return missing_ == "state" ? nullptr : std::make_unique<TdState>(kernel);
  }
  std::unique_ptr<TduSimReadWrite> CreateReadWrite() override {
    return missing_ == "read/write" ? nullptr : std::make_unique<TdSimReadWrite>();
  }
  std::unique_ptr<TduInterruptFactory> CreateInterruptFactory() override {
    return missing_ == "factory" ? nullptr : std::make_unique<TdBasicInterruptFactory>(kernel);
  }
  std::unique_ptr<TduDataCoverage> CreateDataCoverage() override {
    // The qualified name calls the base's version; unqualified, this override would call itself.
    return missing_ == "data coverage" ? nullptr : TduSimulator::CreateDataCoverage();
  }

private:
  std::string missing_;
};

// Creation is a separate call after construction, when virtual calls reach the overrides. The
// simulation is not started here.
inline std::unique_ptr<TestSimulator> MakeSimulator() {
  auto simulator = std::make_unique<TestSimulator>();
  simulator->CreateComponents();
  return simulator;
}

