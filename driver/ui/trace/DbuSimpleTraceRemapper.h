// What the debugger sees while it browses the trace: the location of the browsed row,
// and the target's memory read live through the kernel's base context.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/KernelContext.h"

#include <optional>

class DbuSimpleTraceRemapper final : public DkLocationRemapper {
public:
  // The base context comes from the kernel; a provider made without one (a driver run
  // without a host) has none, and reads nothing.
  DbuSimpleTraceRemapper();

  // Reading memory through the base context belongs to browsing.
  int32_t RemapLocation1(const DkLocation& location, int32_t a, int32_t b, int32_t c) override;
  int32_t RemapLocation2(const DkLocation&, int32_t, int32_t, int32_t) override { return -1; }
  int16_t GetRemappedLocation(DkLocation& location) override {
    location = current_;
    return 0;
  }
  // Stores the browsed row's location.
  uint64_t GetRemappedValue(const DkLocation& location) override {
    current_ = location;
    return 0;
  }
  bool RemapperFlag() override { return base_ && base_->IsRunning(); }

private:
  DkLocation current_;
  std::optional<KernelContext> base_;
};
