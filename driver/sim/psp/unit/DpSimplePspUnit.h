// A ready-made unit with N inputs and N outputs that passes input i on to output i; useful
// as a junction between units and as a probe.
#pragma once

#include "driver/sim/psp/unit/DpPspUnit.h"

class DpSimplePspUnit : public DpPspUnit {
public:
  DpSimplePspUnit(const std::string& name, uint32_t count) : name_(name), count_(count) {}
  ~DpSimplePspUnit() override;

  std::string GetName() const override { return name_; }
  std::string GetDisplayName() const override { return name_; }
  void ResetAtCycle(uint64_t) override {}
  void InterceptedRead(uint64_t, const DkKernelLocation&, uint32_t, uint32_t&) override {}
  void InterceptedWrite(uint64_t, const DkKernelLocation&, uint32_t, uint32_t) override {}
  void HandleCycleEvent(uint64_t, uint32_t) override {}
  // Its inputs are plumbing; logging them would double every signal in the stimuli log.
  bool IsLogSilent() const override { return true; }
  void RegisterPorts() override;
  void HandleInput(int32_t index, uint32_t value) override;

private:
  std::string name_;
  uint32_t count_;
  bool registered_ = false;
};
