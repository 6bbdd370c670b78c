// What a run in blocks lets its caller do around every instruction of a block, for work that
// needs each instruction but not the whole turn between two (fetch checks, code coverage,
// the instruction trace, noting a data breakpoint's hit).
#pragma once

#include <cstdint>

class TdBlockObserver {
public:
  // Before the instruction at `pc` executes.
  virtual void Before(uint32_t pc) = 0;
  // After it executed, `length` bytes long; false ends the block after it.
  virtual bool After(uint32_t pc, uint32_t length) = 0;

protected:
  ~TdBlockObserver() = default;
};
