// Section data in its own byte order.
#include "compiler_core/output/encoding/ElfSectionBytes.h"

#include "compiler_core/output/encoding/OgKobinEncoders.h"

namespace {

// Appends numbers, strings and block lengths to a section's bytes. Byte order is settled in steps:
// the 16-bit writer orders two bytes, and each wider writer orders two halves and hands them to
// the next narrower one. LEB128 numbers go to the shared encoders, which take no byte order.
constexpr uint32_t kFormBlock4 = 4;
constexpr uint32_t kFormBlock = 9;
constexpr uint32_t kFormBlock1 = 10;

}  // namespace

void ElfSectionBytes::PutU16(uint32_t value) {
  const uint8_t low = static_cast<uint8_t>(value);
  const uint8_t high = static_cast<uint8_t>(value >> 8);
  bytes_.Push(littleEndian_ ? low : high);
  bytes_.Push(littleEndian_ ? high : low);
}

void ElfSectionBytes::PutU32(uint32_t value) {
  const uint32_t low = value & 0xFFFF;
  const uint32_t high = value >> 16;
  // 0x11223344 is written as 44 33 22 11 in little-endian order and as 11 22 33 44 otherwise.
  PutU16(littleEndian_ ? low : high);
  PutU16(littleEndian_ ? high : low);
}

void ElfSectionBytes::PutU64(uint32_t low, uint32_t high) {
  PutU32(littleEndian_ ? low : high);
  PutU32(littleEndian_ ? high : low);
}

void ElfSectionBytes::PutULeb128(uint64_t value) { OgKobinPutULeb128(value, bytes_); }

void ElfSectionBytes::PutSLeb128(int64_t value) { OgKobinPutSLeb128(value, bytes_); }

void ElfSectionBytes::PutCString(std::string_view text) {
  bytes_.AppendString(text);
  bytes_.Push(0);
}

void ElfSectionBytes::PutBlockLength(uint32_t length, uint32_t form) {
  switch (form) {
    case kFormBlock4: return PutU32(length);
    case kFormBlock: return PutULeb128(length);
    case kFormBlock1:
      OgCheckFormatLimit(length, 0xFF);
      return PutByte(static_cast<uint8_t>(length));
    default:
      // PutU16 keeps just the low 16 bits, so without this check a length of 0x12345 would be
      // written as 0x2345.
      OgCheckFormatLimit(length, 0xFFFF);
      return PutU16(length);
  }
}
