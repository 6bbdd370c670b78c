// How instruction semantics describe their memory accesses to the context tracker: loads that
// need a value, stores with one, reads and writes whose value does not matter, accesses
// through any alias and writes to every cell. EctPluggedMemory is the interface of contexts
// that track no memory: it ignores writes, and a read through it is a defect of the caller.
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"

class EctMemoryInterface {
public:
  virtual ~EctMemoryInterface() = default;
  // The value of `bytes` bytes (8 * bytes bits) at the address.
  virtual EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) = 0;
  virtual void UseAliasedMemory() = 0;
  virtual void UseMemory(uint32_t bytes, EctValueNumberRef address) = 0;
  virtual void StoreInd(uint32_t bytes, EctValueNumberRef address, const EctValueNumberRef& value, bool flag) = 0;
  virtual void DefAliasedMemory() = 0;
  virtual void DefMemory(uint32_t bytes, EctValueNumberRef address) = 0;
  virtual void FlushMemory() = 0;
};

class EctPluggedMemory final : public EctMemoryInterface {
public:
  // The memory interface of every context without a data-flow node.
  static EctPluggedMemory& Default();

  EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) override;
  void UseAliasedMemory() override;
  void UseMemory(uint32_t, EctValueNumberRef) override {}
  void StoreInd(uint32_t, EctValueNumberRef, const EctValueNumberRef&, bool) override {}
  void DefAliasedMemory() override {}
  void DefMemory(uint32_t, EctValueNumberRef) override {}
  void FlushMemory() override {}
};
