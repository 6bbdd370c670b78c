// Peripheral units for the run loop's tests: one that reacts to its cycle events as the test
// says, and one that answers every input by injecting another, so its traffic never settles.
#pragma once

#include "driver/sim/psp/unit/DpPspUnit.h"

#include <functional>
#include <string>
#include <vector>

class EventUnit : public DpPspUnit {
public:
  explicit EventUnit(std::string name = "Ticker") : name_(std::move(name)) {}

  std::string GetName() const override { return name_; }
  std::string GetDisplayName() const override { return name_; }
  void ResetAtCycle(uint64_t cycle) override { resets.push_back(cycle); }
  void HandleCycleEvent(uint64_t cycle, uint32_t data) override {
    events.push_back(cycle);
    if (onEvent)
      onEvent(cycle, data);
  }
  void HandleInput(int32_t, uint32_t value) override {
    inputs.push_back(value);
    if (onInput)
      onInput(value);
    if (echoInputs)
      Simulator()->InjectInput(this, 0, value + 1);
  }
  using DpPspUnit::Simulator;

  std::function<void(uint64_t, uint32_t)> onEvent;
  std::function<void(uint32_t)> onInput;
  bool echoInputs = false;
  std::vector<uint64_t> events;
  std::vector<uint64_t> resets;
  std::vector<uint32_t> inputs;

private:
  std::string name_;
};
