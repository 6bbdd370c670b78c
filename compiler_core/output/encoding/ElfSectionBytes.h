// The data of one ELF section (or of a record carried in one): a byte sequence that knows its
// byte order. Fixed-width numbers follow that order; LEB128 numbers and strings have none.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler_core/output/encoding/ByteVector.h"

class ElfSectionBytes {
public:
  explicit ElfSectionBytes(bool littleEndian) : littleEndian_(littleEndian) {}

  bool LittleEndian() const { return littleEndian_; }
  const ByteVector& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.Size(); }

  void PutByte(uint8_t byte) { bytes_.Push(byte); }
  // Only the low 16 bits are written; no limit check.
  void PutU16(uint32_t value);
  void PutU32(uint32_t value);
  void PutU64(uint32_t low, uint32_t high);
  void PutULeb128(uint64_t value);
  void PutSLeb128(int64_t value);
  void AppendBytes(const uint8_t* bytes, size_t length) { bytes_.AppendBytes(bytes, length); }
  void PutRange(const uint8_t* begin, const uint8_t* end) { AppendBytes(begin, static_cast<size_t>(end - begin)); }
  void PutString(std::string_view text) { bytes_.AppendString(text); }
  void PutCString(std::string_view text);
  // The length of a DWARF block in the encoding of its form: block4 (4) as 32 bits, block (9)
  // as ULEB128, block1 (10) as one byte, every other form as 16 bits; a length its form cannot
  // hold stops with the format-limit message.
  void PutBlockLength(uint32_t length, uint32_t form);

private:
  bool littleEndian_;
  ByteVector bytes_;
};
