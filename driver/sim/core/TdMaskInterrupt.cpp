// The STM8 interrupt controller as a source sees it: the pending bits it raises and
// withdraws, the enable bit and software priority it is taken by, and the CPU's level in
// CC.I1:I0 (2 is level 0, 1 level 1, 0 level 2, 3 level 3 with interrupts off).
#include "driver/sim/core/TdInterruptFactory.h"

#include "driver/sim/core/TdRegisterIndex.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

namespace {

constexpr uint32_t kLevelDisabled = 3;

// An unknown register leaves the record unset (mask 0).
TdInterruptRegister LocationInfo(TdKernelServices& services, const std::string& name) {
  TdInterruptRegister reg;
  if (!services.LookupRegister(name, reg))
    return TdInterruptRegister{};
  return reg;
}

uint32_t CpuLevel(uint8_t cc) { return ((cc & TdCc::I1) ? 2u : 0u) | ((cc & TdCc::I0) ? 1u : 0u); }

}  // namespace

TdMaskInterrupt::TdMaskInterrupt(TdKernelServices& services, const std::string& definition,
                                 const TdInterruptDefinition& parsed)
    : TdBasicInterrupt(definition, parsed.name, parsed.priority, parsed.vector),
      enableName_(parsed.enableRegister),
      pendingName_(parsed.pendingRegister),
      priorityName_(parsed.priorityRegister),
      enable_(LocationInfo(services, enableName_)),
      pending_(LocationInfo(services, pendingName_)),
      priorityRegister_(LocationInfo(services, priorityName_)) {}

uint8_t TdMaskInterrupt::ReadRegister(uint64_t time, const TdInterruptRegister& reg) const {
  if (reg.mask == 0 || !ReadWrite())
    return 0;
  uint8_t buffer[4] = {};
  ReadWrite()->RawRead(time, reg.location, buffer, reg.width);
  return buffer[0];
}

void TdMaskInterrupt::SetRequest(uint64_t time, bool on) {
  if (pending_.mask == 0 || !ReadWrite())
    return;
  uint8_t value = ReadRegister(time, pending_);
  value = on ? uint8_t(value | pending_.mask) : uint8_t(value & ~pending_.mask);
  uint8_t buffer[4] = {value};
  ReadWrite()->RawWrite(time, pending_.location, buffer, pending_.width);
}

bool TdMaskInterrupt::IsRequested(uint64_t time) {
  // Without pending bits the request can never stand.
  return pending_.mask != 0 && (ReadRegister(time, pending_) & pending_.mask) == pending_.mask;
}

bool TdMaskInterrupt::Accept(uint64_t& time) {
  TduSimReadWrite* readWrite = ReadWrite();
  if (!readWrite || !readWrite->State())
    return false;
  TdState& state = *readWrite->State();
  const uint32_t cpuLevel = CpuLevel(state.CC());
  if (cpuLevel == kLevelDisabled)
    return false;
  if ((ReadRegister(time, enable_) & enable_.mask) == 0)
    return false;
  // A priority field without bits could never be shifted into place; such an interrupt
  // is never taken.
  uint32_t mask = priorityRegister_.mask;
  if (mask == 0)
    return false;
  uint32_t p = ReadRegister(time, priorityRegister_) & mask;
  while ((mask & 1) == 0) {
    mask >>= 1;
    p >>= 1;
  }
  // Software priority 3, and the encoding 2 of level 0 that software may not set, both
  // count as the highest.
  if (p & 2)
    p = 3;
  if (cpuLevel == 0 && p != 3)
    return false;
  if (cpuLevel == 1 && p != 3 && p != 0)
    return false;
  state.EnterInterrupt(*readWrite, time, GetVector(), p);
  return true;
}

bool TdNmiInterrupt::Accept(uint64_t& time) {
  TduSimReadWrite* readWrite = ReadWrite();
  if (!readWrite || !readWrite->State())
    return false;
  readWrite->State()->EnterInterrupt(*readWrite, time, GetVector(), kLevelDisabled);
  return true;
}
