// The simulator's instruction trace: the simple trace provider, which also tells
// calls and returns apart by the bytes at each traced address; and the set of
// addresses that a CPU reset forgets.
#pragma once

#include "driver/sim/core/TdCoreSeams.h"
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"

#include <cstdint>
#include <set>

class TduDriver;

enum class TdInstructionClass : uint32_t { Call = 0, Return = 1, Other = 2, InterruptEntry = 3, NoLocation = 4 };

// The class of the instruction whose first bytes are b0 and b1.
TdInstructionClass ClassifyInstructionBytes(uint8_t b0, uint8_t b1);

class TdTraceAddresses final : public TdTraceAddressSet {
public:
  void ClearAddresses() override { addresses_.clear(); }
  std::set<uint32_t>& Addresses() { return addresses_; }

private:
  std::set<uint32_t> addresses_;
};

class TdSimTraceDataProvider final : public DbuSimpleTraceDataProvider {
public:
  // Reads the traced instructions through `driver`, which must outlive the provider's use.
  TdSimTraceDataProvider(TduDriver& driver, uint32_t zone, uint32_t bufferLimit)
      : DbuSimpleTraceDataProvider(static_cast<int32_t>(zone), bufferLimit), driver_(driver) {}
  bool HasFlowKinds() const override { return true; }
  // The instruction at the row's address, read as it is now.
  int16_t GetRowFlowKind(int32_t rowIndex, const DkLocation& location, int32_t& kind, bool& cacheable) override;
  bool IsInterruptEntry(const DkLocation& location) override;

private:
  TduDriver& driver_;
};
