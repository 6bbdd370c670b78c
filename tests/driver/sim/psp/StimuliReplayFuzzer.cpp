// A fuzz target for the stimuli replay file reader: the input is a replay file, loaded by the
// stimuli hub of a simulator with two units of four inputs each ("A" and "B", inputs "in0"
// to "in3"); every record it takes is then replayed into the units.
#include "tests/driver/sim/psp/RecordingSimulator.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class InputSink : public DpPspUnit {
public:
  explicit InputSink(std::string name) : name_(std::move(name)) {}
  std::string GetName() const override { return name_; }
  std::string GetDisplayName() const override { return name_; }
  void ResetAtCycle(uint64_t) override {}
  void RegisterPorts() override {
    for (int32_t i = 0; i < 4; ++i)
      RegisterInput(i, "in" + std::to_string(i));
  }
  void HandleInput(int32_t index, uint32_t) override {
    if (index < 0 || index >= 4)
      std::abort();
  }

private:
  std::string name_;
};

const std::string& ReplayFile() {
  static const TemporaryFolder folder("stimulifuzz");
  static const std::string path = folder / "replay.rec";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(ReplayFile(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  RecordingSimulator simulator;
  InputSink a("A");
  InputSink b("B");
  simulator.RegisterUnit(&a);
  simulator.RegisterUnit(&b);
  StimuliLog& hub = simulator.stimuli;
  const int loaded = hub.LoadReplay(ReplayFile());
  if (loaded != 0 && loaded != -1)
    std::abort();
  hub.SetReplaying(true);
  while (!hub.DeliverInputs(UINT64_MAX)) {
  }
  return 0;
}
