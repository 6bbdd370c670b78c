// A stand-in for the context tracker's memory interface, under its own name, until the
// tracker lands: how an instruction describes its memory accesses to the tracker.
#pragma once

#include "compiler_core/stm8/ect_seam/EctValueNumber.h"

#include <cstdint>

class EctMemoryInterface {
public:
  virtual ~EctMemoryInterface() = default;
  // The value of `bytes` bytes at the address.
  virtual EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) = 0;
  virtual void UseAliasedMemory() = 0;
  virtual void UseMemory(uint32_t bytes, EctValueNumberRef address) = 0;
  virtual void StoreInd(uint32_t bytes, EctValueNumberRef address, const EctValueNumberRef& value, bool flag) = 0;
  virtual void DefAliasedMemory() = 0;
  virtual void DefMemory(uint32_t bytes, EctValueNumberRef address) = 0;
  virtual void FlushMemory() = 0;
};
