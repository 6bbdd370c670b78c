// The CPU state's session start, reset (start address or reset vector, register block,
// reset values of the device description) and hardware interrupt entry.
#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdKernelServices.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr uint32_t kResetVector = 0x8000;
constexpr uint32_t kPcMask = 0xFFFFFF;
// I1 and I0 set: interrupt level 3.
constexpr uint8_t kResetCc = TdCc::I1 | TdCc::I0;

}  // namespace

int16_t TdState::InitSession() {
  // The registers change without reaching the block; it keeps what they held.
  SyncRegisterBlock();
  ReadStartAddress();
  a_ = 0;
  x_ = 0;
  y_ = 0;
  sp_ = 0;
  pc_ = 0;
  cc_ = 0;
  return 0;
}

void TdState::ReadStartAddress() {
  startFound_ = services_.IsDeviceFileLoaded() &&
                services_.GetDeviceFileValue("ProgramStartAddress", "Start", startText_);
}

std::optional<uint32_t> TdState::ParseStartAddress(const std::string& text) {
  std::vector<TdSymbolCandidate> symbols = services_.FindSymbolsByName(text);
  if (symbols.empty()) {
    // A number needs a hexadecimal digit first ("0x" counts as the digit 0 and its base);
    // whatever follows the digits is ignored.
    size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && std::isxdigit(static_cast<unsigned char>(text[first])))
      return static_cast<uint32_t>(std::strtoull(text.c_str() + first, nullptr, 16));
  }
  for (const TdSymbolCandidate& symbol : symbols)
    if (symbol.hasLocation && !symbol.flag)
      return static_cast<uint32_t>(symbol.location.address);
  services_.ReportWarning("'ProgramStartAddress' in DDF file has syntax error\nor label is not found: " + text +
                          "\nUsing default reset vector = 0x8000.");
  return std::nullopt;
}

int16_t TdState::Reset() {
  std::optional<uint32_t> start;
  if (startFound_)
    start = ParseStartAddress(startText_);
  if (start) {
    pc_ = *start;
  } else {
    // The reset vector entry: the INT opcode byte followed by the 24-bit handler address.
    pc_ = kResetVector;
    uint8_t entry[4] = {};
    ReadLocation({kTdMemoryZone, kResetVector}, sizeof entry, entry);
    pc_ = uint32_t(entry[0]) << 24 | uint32_t(entry[1]) << 16 | uint32_t(entry[2]) << 8 | entry[3];
  }
  pc_ &= kPcMask;
  cc_ = kResetCc;
  // A, X, Y and SP keep their values.
  for (uint8_t index : {TdRegA, TdRegX, TdRegY, TdRegSP, TdRegPC, TdRegCC})
    MirrorRegister(index);

  TdResetEntry entry;
  for (uint32_t i = 0; services_.GetResetEntry(i, entry); ++i) {
    uint8_t value[4];
    for (uint32_t b = 0; b < 4; ++b)
      value[b] = static_cast<uint8_t>(entry.value >> (8 * b));
    // The entry's value is 32 bits wide; a larger size has nothing more to write.
    WriteLocation({kTdMemoryZone, entry.address}, std::min<uint32_t>(entry.size, 4), value);
  }
  if (traceProvider_)
    traceProvider_->ClearAddresses();
  return 0;
}

int16_t TdState::EnterInterrupt(TduSimReadWrite& readWrite, uint64_t& cycles, uint32_t vector, uint32_t level) {
  // The entry changes SP, CC and PC without reaching the block; it keeps what they held.
  SyncRegisterBlock();
  sp_ = static_cast<uint16_t>(sp_ - 9);
  // The frame goes through the object the executor last used; before any instruction ran
  // there is none, and the caller's object stands in.
  TduSimReadWrite* current = TdInstr::CurrentReadWrite();
  TduSimReadWrite& frameWriter = current ? *current : readWrite;
  const uint64_t stamp = cycles;
  // Stack addresses do not wrap at 16 bits.
  const uint32_t sp = sp_;
  bool failed = false;
  failed |= frameWriter.WriteMemory(stamp, sp + 7, 24, pc_) != 0;
  failed |= frameWriter.WriteMemory(stamp, sp + 5, 16, y_) != 0;
  failed |= frameWriter.WriteMemory(stamp, sp + 3, 16, x_) != 0;
  failed |= frameWriter.WriteMemory(stamp, sp + 2, 8, a_) != 0;
  failed |= frameWriter.WriteMemory(stamp, sp + 1, 8, cc_) != 0;
  cc_ = static_cast<uint8_t>((cc_ & ~(TdCc::I0 | TdCc::I1)) | ((level & 1) ? TdCc::I0 : 0) |
                             ((level & 2) ? TdCc::I1 : 0));
  uint32_t target = 0;
  failed |= readWrite.ReadMemory(stamp, vector, 32, target) != 0;
  pc_ = target & kPcMask;
  cycles += 9;
  return failed ? -1 : 0;
}
