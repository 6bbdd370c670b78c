// The executor's operand access, included by the instruction bodies: register, immediate
// and memory operands by kind, the effective address of each addressing mode, and the
// memory access, on the fast path where its page table serves it and through
// ReadElsewhere and WriteElsewhere (TdInstr.cpp) otherwise. Addresses are 32-bit sums without
// wrapping: X + 0xFFFF with X = 2 addresses 0x10001.
#pragma once

#include "driver/sim/core/TdFastAccess.h"
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdState.h"

// The fast path's value counts only when TryRead returns true; otherwise the whole access is done
// again by ReadElsewhere.
[[gnu::always_inline]] inline uint32_t TdInstr::Read(uint32_t address, uint32_t width) {
  uint32_t value = 0;
  if (TdFastAccess::TryRead(pages_, address, width, value))
    return value;
  return ReadElsewhere(address, width);
}

[[gnu::always_inline]] inline void TdInstr::Write(uint32_t address, uint32_t width, uint32_t value) {
  if (!TdFastAccess::TryWrite(pages_, address, width, value))
    WriteElsewhere(address, width, value);
}

// The width of 24 lets the program counter hold a full extended address.
inline void TdInstr::SetPc(uint32_t value) { state_->SetRegister(TdRegPC, value, 24); }

// The kind is a template argument, so each instantiation keeps a single branch. For the pointer
// kinds this is not a pure calculation: it reads the pointer from simulated memory, and every call
// repeats that read. The index is added after the read: a pointer at 0x20 holding 0x1000 with X =
// 4 gives 0x1004. Kinds without an address yield 0.
template <Stm8OperandKind K>
[[gnu::always_inline]] inline uint32_t TdInstr::OperandAddress(const TdDecodedOperand& operand) {
  using Kind = Stm8OperandKind;
  const uint32_t x = state_->X();
  const uint32_t y = state_->Y();
  if constexpr (K == Kind::ShortMem || K == Kind::LongMem || K == Kind::ExtMem || K == Kind::BitLong ||
                K == Kind::BitLongRel)
    return operand.address;
  else if constexpr (K == Kind::IndX)
    return x;
  else if constexpr (K == Kind::IndY)
    return y;
  else if constexpr (K == Kind::ShortOffX || K == Kind::LongOffX || K == Kind::ExtOffX)
    return x + operand.address;
  else if constexpr (K == Kind::ShortOffY || K == Kind::LongOffY || K == Kind::ExtOffY)
    return y + operand.address;
  else if constexpr (K == Kind::ShortOffSP)
    return state_->SP() + operand.address;
  else if constexpr (K == Kind::ShortPtr || K == Kind::LongPtr)
    return Read(operand.address, 16);
  else if constexpr (K == Kind::LongPtrE)
    return Read(operand.address, 24);
  else if constexpr (K == Kind::ShortPtrX || K == Kind::LongPtrX)
    return Read(operand.address, 16) + x;
  else if constexpr (K == Kind::ShortPtrY)
    return Read(operand.address, 16) + y;
  else if constexpr (K == Kind::LongPtrEX)
    return Read(operand.address, 24) + x;
  else if constexpr (K == Kind::LongPtrEY)
    return Read(operand.address, 24) + y;
  else
    return 0;
}

// Yields the operand's value as 8 or 16 bits by `word`. Immediates ignore `word`, since decoding
// has already sized them.
template <Stm8OperandKind K>
[[gnu::always_inline]] inline uint16_t TdInstr::Fetch(bool word, const TdDecodedOperand& operand, bool addressOnly) {
  using Kind = Stm8OperandKind;
  const uint32_t width = word ? 16 : 8;
  if constexpr (Stm8IsRegisterKind(K)) {
    return static_cast<uint16_t>(state_->Register(TdRegisterOf(K), width));
  } else if constexpr (K == Kind::None || K == Kind::Rel) {
    return 0;
  } else if constexpr (K == Kind::Imm8 || K == Kind::Imm16) {
    return operand.immediate;
  } else {
    // This range test depends on the order of the Stm8OperandKind enumerators: a kind added
    // between IndX and LongPtrEY becomes indirect here.
    constexpr bool indirect = K >= Kind::IndX && K <= Kind::LongPtrEY;
    const uint32_t address = OperandAddress<K>(operand);
    // With `addressOnly` the operand's own memory is not read, though a pointer kind still reads
    // its pointer. The address is cut to 16 bits, so 0x10001 comes back as 0x0001.
    if (addressOnly && indirect)
      return static_cast<uint16_t>(address);
    return static_cast<uint16_t>(Read(address, width));
  }
}

// Fetch returns 16 bits and would lose the top byte of a far pointer, so the 24-bit value is read
// here. Other kinds give 0 without touching memory.
template <Stm8OperandKind K>
[[gnu::always_inline]] inline uint32_t TdInstr::FetchFarPointer(const TdDecodedOperand& operand) {
  if constexpr (K == Stm8OperandKind::LongPtrE)
    return Read(operand.address, 24);
  else
    return 0;
}

// Kinds that cannot be a destination drop the value silently. A pointer operand that was fetched
// before has its pointer read again here, so a pointer changed in between redirects the write.
template <Stm8OperandKind K>
[[gnu::always_inline]] inline void TdInstr::Store(bool word, const TdDecodedOperand& operand, uint16_t value) {
  using Kind = Stm8OperandKind;
  const uint32_t width = word ? 16 : 8;
  if constexpr (Stm8IsRegisterKind(K))
    state_->SetRegister(TdRegisterOf(K), value, width);
  else if constexpr (K == Kind::None || K == Kind::Imm8 || K == Kind::Imm16 || K == Kind::Rel ||
                     K == Kind::BitLongRel)
    return;
  else
    Write(OperandAddress<K>(operand), width, value);
}
