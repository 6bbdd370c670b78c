// The simulator's instruction trace: the simple trace of the last executed instructions,
// which also tells calls, returns and interrupt entries apart by the bytes at each traced
// address, and keeps the set of addresses that a CPU reset forgets.
#pragma once

#include "driver/sim/core/TdCoreSeams.h"
#include "driver/ui/trace/DbuSimpleTrace.h"

#include <cstdint>
#include <set>

class TduDriver;

enum class TdInstructionClass : uint32_t { Call = 0, Return = 1, Other = 2, InterruptEntry = 3, NoLocation = 4 };

// The class of the instruction whose first bytes are b0 and b1.
TdInstructionClass ClassifyInstructionBytes(uint8_t b0, uint8_t b1);

class TduTraceDataProvider : public DbuSimpleTraceDataProvider, public TdTraceAddressSet {
public:
  using DbuSimpleTraceDataProvider::DbuSimpleTraceDataProvider;
  bool ClassifiesInstructions() const override { return true; }
  uint32_t InstructionClass(uint64_t index) const override = 0;
  void ClearAddresses() override { addresses_.clear(); }
  std::set<uint32_t>& Addresses() { return addresses_; }

private:
  std::set<uint32_t> addresses_;
};

class TdSimTraceDataProvider final : public TduTraceDataProvider {
public:
  // Reads the traced instructions through `driver`, which must outlive the provider's use.
  TdSimTraceDataProvider(TduDriver& driver, uint32_t zone, uint32_t entries)
      : TduTraceDataProvider(zone, entries), driver_(driver) {}
  uint32_t InstructionClass(uint64_t index) const override;

private:
  TduDriver& driver_;
};
