// The face through which the simulator settings window reads and sets the peripheral
// simulation's options (SimOption ids).
#pragma once

#include <cstdint>

class DbuSimConfigOwner {
public:
  virtual void SetSimConfigOption(int32_t id, uint32_t value) = 0;
  // Stores the option's value in `out` and returns it; an option without a value leaves
  // `out` as it was.
  virtual uint32_t GetSimConfigOption(int32_t id, uint32_t& out) = 0;

protected:
  ~DbuSimConfigOwner() = default;
};
