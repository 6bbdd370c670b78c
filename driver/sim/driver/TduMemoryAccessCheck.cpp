// Checking the simulated CPU's accesses against the memory map's active ranges: reads of
// write-only memory, writes to read-only memory and accesses outside every range are
// logged, or logged and the step ends; a stop in batch mode prints the call stack first.
#include "driver/sim/driver/TduMemoryMap.h"

#include "driver/sim/core/TdState.h"
#include "driver/sim/driver/TduCallStack.h"
#include "driver/sim/driver/TduDriverServices.h"

namespace {

const char kPrefix[] = "Memory access error:\n";

}  // namespace

int16_t TduMemoryMapSim::CheckRead(TdState& state, const TdLocation& location, uint32_t bytes) {
  TduAccessCosts costs;
  return CheckReadCosts(state, location, bytes, costs);
}

int16_t TduMemoryMapSim::CheckWrite(TdState& state, const TdLocation& location, uint32_t bytes) {
  TduAccessCosts costs;
  return CheckWriteCosts(state, location, bytes, costs);
}

int16_t TduMemoryMapSim::CheckReadCosts(TdState& state, const TdLocation& location, uint32_t bytes,
                                        TduAccessCosts& costs) {
  return Check(true, state, location, bytes, costs);
}

int16_t TduMemoryMapSim::CheckWriteCosts(TdState& state, const TdLocation& location, uint32_t bytes,
                                         TduAccessCosts& costs) {
  return Check(false, state, location, bytes, costs);
}

int16_t TduMemoryMapSim::Check(bool isRead, TdState& state, const TdLocation& location, uint32_t bytes,
                               TduAccessCosts& costs) {
  const uint32_t pc = state.GetPcValue();
  const bool atPc = isRead && location.address == pc;
  const bool hold = driver_.IsCpuInHoldMode();
  const std::string pcText = TduAddressText(pc);
  std::string message;
  uint32_t found = 0;
  for (uint32_t i = 0; i < bytes && message.empty(); ++i) {
    const uint64_t address = location.address + i;
    const TduMemoryRange* range = active_.Find(location.zone, address);
    if (!range || !range->Contains(location.zone, address))
      continue;
    ++found;
    const bool forbidden = isRead ? range->accessType == TduWriteOnly : range->accessType == TduReadOnly;
    if (checkTypeViolation_ && forbidden) {
      const std::string at = TduAddressText(address);
      if (atPc)
        message = "Trying to read the opcode from write-only memory at address " + at + ".";
      else if (isRead)
        message = kPrefix + (hold ? "Trying to read from write-only memory at address " + at + " when CPU is in hold mode."
                                  : "Trying to read from write-only memory at address " + at + " when PC is " + pcText + ".");
      else
        message = kPrefix + (hold ? "Trying to write to read-only memory at address " + at + " when CPU is in hold mode."
                                  : "Trying to write to read-only memory at address " + at + " when PC is " + pcText + ".");
      break;
    }
    costs = {range->sequentialReadCost, range->sequentialWriteCost, range->nonSequentialReadCost,
             range->nonSequentialWriteCost, range->busWidth};
  }
  if (message.empty()) {
    if (!checkUnspecified_ || found == bytes)
      return 0;
    const std::string start = TduAddressText(location.address);
    const std::string reached = TduAddressText(location.address + found);
    if (atPc)
      message = kPrefix + ("Trying to read the opcode outside mapped memory at address " + reached + ".");
    else if (isRead)
      message = kPrefix + (hold ? "Trying to read outside mapped memory at address " + start + " when CPU is in hold mode."
                                : "Trying to read outside mapped memory at address " + start + " when PC  is " + pcText + ".");
    else
      message = kPrefix + (hold ? "Trying to write outside mapped memory at address " + start + " when CPU is in hold mode."
                                : "Trying to write outside mapped memory at address " + reached + " when PC is " + pcText + ".");
  }
  Report(message);
  return 0;
}

void TduMemoryMapSim::Report(const std::string& message) {
  if (action_ == 0) {
    driver_.PostMessageText(message);
    return;
  }
  driver_.EndExecution(0);
  if (!driver_.IsInteractiveMode()) {
    const std::string stack = TduCallStackText(driver_.GetCallStack());
    if (!stack.empty())
      driver_.WriteStandardError(stack + "\n");
  }
  driver_.RaiseDriverError(2, message);
}
