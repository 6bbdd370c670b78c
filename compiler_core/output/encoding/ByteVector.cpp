// Byte sequences and the KOBIN module checksum.
#include "compiler_core/output/encoding/ByteVector.h"

#include <array>
#include <ostream>

namespace {

// Grows and writes out an in-memory byte buffer and computes the module checksum over such bytes.
// The checksum takes a byte at a time through a table built at compile time, where each entry is
// the effect of shifting its index through the top of the 16-bit register. The checksum value is
// the only state carried between calls, so data may be fed in pieces as long as their order is
// kept.
constexpr std::array<uint16_t, 256> kCrcTable = [] {
  std::array<uint16_t, 256> table{};
  for (unsigned index = 0; index < 256; ++index) {
    uint16_t value = static_cast<uint16_t>(index << 8);
    // The bit shifted out at the top decides whether the polynomial is applied. Index 1 starts as
    // 0x0100, reaches 0x8000 after seven steps and becomes 0x8005 in the eighth.
    for (int bit = 0; bit < 8; ++bit) value = static_cast<uint16_t>(value & 0x8000 ? (value << 1) ^ 0x8005 : value << 1);
    table[index] = value;
  }
  return table;
}();

constexpr uint8_t Reversed(uint8_t byte) {
  uint8_t result = 0;
  for (int bit = 0; bit < 8; ++bit) result = static_cast<uint8_t>(result << 1 | (byte >> bit & 1));
  return result;
}

}  // namespace

void ByteVector::AppendString(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteVector::AppendBytes(const uint8_t* bytes, size_t length) {
  // The length test lets a null pointer come with length 0.
  if (length != 0) bytes_.insert(bytes_.end(), bytes, bytes + length);
}

size_t ByteVector::PutAt(size_t offset, const ByteVector& other) {
  // The vector grows but never shrinks: two bytes put at offset 6 of a 4-byte vector make it 8
  // long, with bytes 4 and 5 zero.
  if (bytes_.size() < offset + other.Size()) bytes_.resize(offset + other.Size(), 0);
  std::copy(other.bytes_.begin(), other.bytes_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  return other.Size();
}

void ByteVector::WriteTo(std::ostream& stream) const {
  if (!bytes_.empty()) stream.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
}

uint16_t ByteVector::WriteToWithChecksum(std::ostream& stream, uint16_t checksum) const {
  WriteTo(stream);
  return KobinChecksum(checksum, bytes_.data(), bytes_.size());
}

uint16_t KobinChecksum(uint16_t checksum, const uint8_t* bytes, size_t length) {
  // From checksum 0 the byte 0x80 is reversed to 0x01, and table entry 1 gives 0x8005.
  for (size_t i = 0; i < length; ++i)
    checksum = static_cast<uint16_t>(checksum << 8) ^ kCrcTable[(checksum >> 8) ^ Reversed(bytes[i])];
  return checksum;
}
