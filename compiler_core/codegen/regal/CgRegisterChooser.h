// A target's optional say in the allocator's choice of a register: told the function first,
// it biases the scores of single registers and picks among the best-scoring candidates.
#pragma once

#include <cstdint>
#include <vector>

class CgRegisterChooser {
 public:
  virtual ~CgRegisterChooser() = default;
  virtual void StartFunction(int32_t optimisationLevel, int32_t optimisationWord, int32_t functionKind) = 0;
  // Subtracted from the register's starting score.
  virtual int32_t Bias(int32_t reg) = 0;
  // One of `candidates` (never empty), all of the best score, in the class's order.
  virtual int32_t Choose(const std::vector<int32_t>& candidates) = 0;
};
