// The CPU state's register file and location access: registers by index and width, the
// register zone's byte addresses, the 0x7F00 mirror, and the instruction fetch.
#include "driver/sim/core/TdState.h"

#include "driver/sim/core/TdKernelServices.h"
#include "driver/sim/core/TdOpCode.h"

#include <algorithm>
#include <iterator>

namespace {

// Never-written memory reads as NOP.
constexpr uint8_t kFillByte = 0x9D;
constexpr uint32_t kRegisterBlock = 0x7F00;
constexpr uint64_t kFirstVirtualRegister = 20;
constexpr uint64_t kLastVirtualRegister = 51;

struct MirrorSlot {
  uint32_t address;
  uint32_t bytes;
};

// Where each register lives in the CPU register block, by register index; PCL, PCH and
// PCE have no place.
constexpr MirrorSlot kMirrorSlots[] = {
    {kRegisterBlock + 0x0, 1},  // A
    {kRegisterBlock + 0x4, 2},  // X
    {kRegisterBlock + 0x5, 1},  // XL
    {kRegisterBlock + 0x4, 1},  // XH
    {kRegisterBlock + 0x6, 2},  // Y
    {kRegisterBlock + 0x7, 1},  // YL
    {kRegisterBlock + 0x6, 1},  // YH
    {kRegisterBlock + 0x8, 2},  // SP
    {kRegisterBlock + 0x1, 3},  // PC
    {0, 0},                     // PCL
    {0, 0},                     // PCH
    {0, 0},                     // PCE
    {kRegisterBlock + 0xA, 1},  // CC
};

void StoreLittle(uint8_t* buffer, uint32_t value, uint32_t bytes) {
  for (uint32_t i = 0; i < bytes; ++i)
    buffer[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LoadLittle(const uint8_t* buffer, uint32_t bytes) {
  uint32_t value = 0;
  for (uint32_t i = 0; i < bytes; ++i)
    value |= uint32_t(buffer[i]) << (8 * i);
  return value;
}

}  // namespace

TdState::TdState(TdKernelServices& services)
    : services_(services), memory_(kAddressMask, kPageSize, kFillByte),
      fastPages_(kAddressMask / kPageSize + 1) {}

int16_t TdState::AttachTraceProvider(TdTraceAddressSet* provider) {
  traceProvider_ = provider;
  return 0;
}

bool TdState::GetPcLocation(TdLocation& location) const {
  location = {kTdMemoryZone, pc_};
  return true;
}

int16_t TdState::ReportIllegalWidth() {
  services_.ReportWarning("Illegal register size encountered when executing.");
  return -1;
}

int16_t TdState::ReadRegister(uint8_t index, uint8_t* buffer, uint32_t width) {
  switch (width) {
  case 1:
    return 0;
  case 8:
  case 16:
  case 24:
    if (WidthOf(index) == width)
      StoreLittle(buffer, Value(index), width / 8);
    return 0;
  default:
    return ReportIllegalWidth();
  }
}

int16_t TdState::WriteRegister(uint8_t index, const uint8_t* buffer, uint32_t width) {
  const bool accepted = width == 1 || width == 8 || width == 16 || width == 24;
  return SetRegister(index, accepted && width > 1 ? LoadLittle(buffer, width / 8) : 0, width);
}

void TdState::CopyPendingMirrors() {
  // A marked register holds the value it was marked with: whatever changes it later either
  // marks it again or copies the block first. So the order of the copies does not matter,
  // and overlapping places (X and XL) receive the same bytes.
  for (uint8_t index = 0; index < std::size(kMirrorSlots); ++index) {
    const MirrorSlot slot = kMirrorSlots[index];
    if (!(pendingMirrors_ & (1u << index)) || slot.bytes == 0)
      continue;
    const uint32_t value = Value(index);
    uint8_t bytes[3];
    for (uint32_t i = 0; i < slot.bytes; ++i)
      bytes[i] = static_cast<uint8_t>(value >> (8 * (slot.bytes - 1 - i)));
    // The block is plain memory of zone 0: no location resolution.
    memory_.Write(slot.address, slot.bytes, bytes);
  }
  pendingMirrors_ = 0;
}

uint8_t TdState::RegisterForAddress(uint64_t address, uint32_t count) {
  switch (address) {
  case 0: return TdRegA;
  case 2: return count == 2 ? TdRegX : TdRegXH;
  case 3: return TdRegXL;
  case 4: return count == 2 ? TdRegY : TdRegYH;
  case 5: return TdRegYL;
  case 6: return TdRegSP;
  case 8: return count == 1 ? TdRegPCE : TdRegPC;
  case 9: return TdRegPCH;
  case 10: return TdRegPCL;
  case 12: return TdRegCC;
  default: return TdRegPC;
  }
}

void TdState::ResolveVirtualRegister(TdResolvedLocation& location) {
  if (location.kind != kTdRegisterKind || location.address < kFirstVirtualRegister ||
      location.address > kLastVirtualRegister)
    return;
  if (!virtualRegisterBase_) {
    TdLocation base;
    if (services_.FindSymbolLocation("VREGS$$Base", base))
      virtualRegisterBase_ = base;
  }
  // Without the symbol the location stays a register location (and so names the PC).
  if (!virtualRegisterBase_)
    return;
  location.kind = kTdMemoryKind;
  location.address = virtualRegisterBase_->address + (location.address - kFirstVirtualRegister);
}

int16_t TdState::ReadRegisterLocation(uint64_t address, uint32_t count, uint8_t* buffer) {
  int16_t result = ReadRegister(RegisterForAddress(address, count), buffer, 8 * count);
  std::reverse(buffer, buffer + count);
  return result;
}

int16_t TdState::WriteRegisterLocation(uint64_t address, uint32_t count, const uint8_t* buffer) {
  // Registers take host order; the caller's buffer stays as it is. No accepted width is
  // wider than the copy.
  uint8_t value[3] = {};
  if (count <= sizeof value)
    std::reverse_copy(buffer, buffer + count, value);
  return WriteRegister(RegisterForAddress(address, count), value, 8 * count);
}

int16_t TdState::ReadLocation(const TdLocation& location, uint32_t count, uint8_t* buffer) {
  SyncRegisterBlock();
  TdResolvedLocation resolved;
  if (!services_.ResolveLocation(location, resolved))
    return -1;
  ResolveVirtualRegister(resolved);
  if (resolved.kind == kTdMemoryKind)
    return static_cast<int16_t>(memory_.Read(resolved.address, count, buffer, false));
  if (resolved.kind == kTdRegisterKind)
    return ReadRegisterLocation(resolved.address, count, buffer);
  return -1;
}

int16_t TdState::WriteLocation(const TdLocation& location, uint32_t count, const uint8_t* buffer) {
  SyncRegisterBlock();
  TdResolvedLocation resolved;
  if (!services_.ResolveLocation(location, resolved))
    return -1;
  ResolveVirtualRegister(resolved);
  if (resolved.kind == kTdMemoryKind)
    return static_cast<int16_t>(memory_.Write(resolved.address, count, buffer));
  if (resolved.kind == kTdRegisterKind)
    return WriteRegisterLocation(resolved.address, count, buffer);
  return -1;
}

int16_t TdState::FetchShell(TduSimReadWrite*, const TdLocation& location, TdOpCode& record) {
  return FetchInstruction(location, record);
}

int16_t TdState::FetchInstruction(const TdLocation& location, TdOpCode& record) {
  if (TouchesRegisterBlock(location.address, 5))
    SyncRegisterBlock();
  record.byteCount = 5;
  return static_cast<int16_t>(memory_.Read(location.address, 5, record.bytes, true));
}
