// The code-coverage store: per code zone the set of executed instruction addresses,
// recorded by the run loop while coverage is enabled.
#pragma once

#include "driver/ui/coverage/DbuCoverageAddressSet.h"

#include <cstdint>

class DbuCodeCoverage {
public:
  explicit DbuCodeCoverage(bool enabled) : enabled_(enabled) {}
  virtual ~DbuCodeCoverage() = default;

  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  uint8_t IsEnabled() const { return enabled_; }
  // Adds `length` addresses from `address` when enabled.
  int Record(uint64_t address, uint64_t length);
  // Nothing is covered while disabled.
  bool IsCovered(uint64_t address) const { return enabled_ && executed_.Contains(address); }
  int Clear();
  int SaveSession();
  int RestoreSession();

private:
  bool enabled_;
  DbuCoverageAddressSet executed_;
};
