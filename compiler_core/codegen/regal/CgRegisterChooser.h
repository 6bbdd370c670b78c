// A target's optional say in the register allocator's choice of a register: told the function
// when an allocation starts, it biases registers and picks among equally good candidates.
#pragma once

#include <cstdint>
#include <vector>

class CgRegisterChooser {
 public:
  virtual ~CgRegisterChooser() = default;
  virtual void StartFunction(int32_t a, int32_t b, int32_t c) = 0;
  virtual int32_t Bias(int32_t reg) = 0;
  virtual int32_t Choose(const std::vector<int32_t>& candidates) = 0;
};
