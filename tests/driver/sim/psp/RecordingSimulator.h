// A simulator for unit tests: ports and connections go to a real StimuliLog, everything else
// is written down as text so a test can see which calls a unit made and with what.
#pragma once

#include "driver/sim/psp/StimuliLog.h"

#include <string>
#include <vector>

class RecordingSimulator : public DpSimulatorApi {
public:
  // Paths go to the hub as given unless the test expands them.
  explicit RecordingSimulator(StimuliLog::PathExpander expand = [](std::string&) { return true; })
      : stimuli(std::move(expand)) {}
  virtual ~RecordingSimulator() = default;

  StimuliLog stimuli;
  std::vector<std::string> calls;
  std::vector<DpPspUnitApi*> units;
  uint64_t cycle = 0;

  void RegisterUnit(DpPspUnitApi* unit) override {
    unit->Attach(this);
    units.push_back(unit);
  }
  void UnregisterUnit(DpPspUnitApi* unit) override {
    for (auto it = units.begin(); it != units.end(); ++it) {
      if (*it == unit) {
        units.erase(it);
        break;
      }
    }
    Note("UnregisterUnit " + unit->GetName());
  }
  DpPspUnitApi* FindUnit(const std::string& name) override {
    for (DpPspUnitApi* unit : units)
      if (unit->GetName() == name)
        return unit;
    return nullptr;
  }
  void RequestReset() override { Note("RequestReset"); }
  void SetHoldMode(bool hold) override { Note("SetHoldMode " + std::to_string(hold)); }
  bool MemoryRead(const DkKernelLocation&, uint32_t, uint32_t&) override { return false; }
  bool MemoryWrite(const DkKernelLocation&, uint32_t, uint32_t) override { return false; }
  uint64_t GetCycleCount() override { return cycle; }
  void SetIntercept(DpPspUnitApi* unit, const DkKernelLocation& location, int32_t kind, uint32_t size,
                    uint32_t mask) override {
    Note("SetIntercept " + unit->GetName() + " " + std::to_string(location.address) + " " +
         std::to_string(kind) + " " + std::to_string(size) + " " + std::to_string(mask));
  }
  void ScheduleCycleEvent(DpPspUnitApi* unit, uint32_t data, uint64_t period, uint64_t due) override {
    Note("ScheduleCycleEvent " + unit->GetName() + " " + std::to_string(data) + " " + std::to_string(period) +
         " " + std::to_string(due));
  }
  void CancelCycleEvent(DpPspUnitApi* unit, uint32_t data) override {
    Note("CancelCycleEvent " + unit->GetName() + " " + std::to_string(data));
  }
  bool DefineInterrupt(const std::string&, int32_t&) override { return false; }
  bool ForceInterrupt(int32_t) override { return false; }
  bool ClearInterruptRequest(int32_t) override { return false; }
  bool RaiseException(uint32_t) override { return false; }
  void RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name) override {
    stimuli.RegisterOutput(unit, index, name);
  }
  void UnregisterOutput(DpPspUnitApi* unit, int32_t index) override {
    Note("UnregisterOutput " + unit->GetName() + " " + std::to_string(index));
  }
  void RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name) override {
    stimuli.RegisterInput(consumer, index, name);
  }
  void UnregisterInput(DpPspInputConsumer* consumer, int32_t index) override {
    Note("UnregisterInput " + consumer->GetUnit()->GetName() + " " + std::to_string(index));
  }
  DpPspUnitApi* FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) override {
    return stimuli.FindOutput(unit, name, index);
  }
  DpPspInputConsumer* FindInput(DpPspInputConsumer* consumer, const std::string& name, int32_t& index) override {
    return stimuli.FindInput(consumer, name, index);
  }
  void SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value) override {
    stimuli.SetOutput(unit, index, value, cycle);
  }
  void InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value) override {
    stimuli.InjectInput(consumer, index, value, cycle);
  }
  void Connect(DpPspUnitApi* unit, int32_t output, DpPspInputConsumer* consumer, int32_t input,
               uint32_t mask) override {
    stimuli.Connect(unit, output, consumer, input, mask, false);
  }
  void Disconnect(DpPspUnitApi* unit, int32_t output, DpPspInputConsumer* consumer, int32_t input) override {
    stimuli.Disconnect(unit, output, consumer, input);
  }
  void StopRequest(DpPspUnitApi* unit, const std::string& reason) override {
    Note("StopRequest " + unit->GetName() + " " + reason);
  }
  void Report(DpPspUnitApi* unit, int32_t severity, const std::string& text) override {
    Note("Report " + std::to_string(severity) + " " + unit->GetDisplayName() + ": " + text);
  }
  uint32_t AllocCommandId(const std::string&) override { return 0; }
  int32_t Reserved() override { return 0; }

private:
  void Note(const std::string& call) { calls.push_back(call); }
};
