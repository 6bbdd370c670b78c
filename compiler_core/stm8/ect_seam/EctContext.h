// A stand-in for the context tracker's input and output contexts, under their own names,
// until the tracker's contexts land: the values of resources (the STM8 register numbers)
// before an instruction, and the values it leaves, with the memory of each side.
#pragma once

#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"

#include <cstdint>

class EctContextBase {
public:
  virtual ~EctContextBase() = default;
  virtual EctValueNumberRef GetValue(uint32_t resource) = 0;
  virtual void SetValue(uint32_t resource, const EctValueNumberRef& value) = 0;
};

class EctInputContext : public EctContextBase {
public:
  virtual EctMemoryInterface* Memory(uint32_t space) = 0;
};

// Reading a resource the instruction defines gives the value written so far.
class EctOutputContext : public EctContextBase {
public:
  virtual EctMemoryInterface* Memory(uint32_t space) = 0;
};
