// Reading location code: fixed-width operands in the record's byte order, LEB128 operands.
#include "compiler_core/output/locexpr/OgLocationCodeReader.h"

#include "compiler_core/output/locexpr/OgLocationContext.h"
#include "compiler_core/util/FatalGeneralError.h"

void OgLocationCodeReader::SetOffset(std::uint64_t offset) {
  if (offset >= static_cast<std::uint64_t>(end_ - start_)) {
    position_ = end_;
    return;
  }
  position_ = start_ + offset;
  valid_ = true;
}

std::uint8_t OgLocationCodeReader::Byte() {
  if (position_ >= end_) {
    valid_ = false;
    return kPastEnd;
  }
  return *position_++;
}

std::uint16_t OgLocationCodeReader::U16() {
  const std::uint16_t first = Byte();
  const std::uint16_t second = Byte();
  return static_cast<std::uint16_t>(littleEndian_ ? first | second << 8 : first << 8 | second);
}

std::uint32_t OgLocationCodeReader::U32() {
  const std::uint32_t first = U16();
  const std::uint32_t second = U16();
  return littleEndian_ ? first | second << 16 : first << 16 | second;
}

std::uint64_t OgLocationCodeReader::U64() {
  const std::uint64_t first = U32();
  const std::uint64_t second = U32();
  return littleEndian_ ? first | second << 32 : first << 32 | second;
}

std::uint64_t OgLocationCodeReader::Address() {
  switch (addressSize_) {
    case 1: return Byte();
    case 2: return U16();
    case 4: return U32();
    case 8: return U64();
    default: FatalGeneralError("GetAddress(): Unsupported address size");
  }
}

std::uint64_t OgLocationCodeReader::ULeb128() {
  std::uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    const std::uint8_t byte = Byte();
    if (shift < 64) value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80) || !valid_) return value;
  }
}

std::int64_t OgLocationCodeReader::SLeb128() {
  std::uint64_t value = 0;
  unsigned shift = 0;
  std::uint8_t byte;
  do {
    byte = Byte();
    if (shift < 64) value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    shift += 7;
  } while ((byte & 0x80) && valid_);
  if (shift < 64 && (byte & 0x40)) value |= ~std::uint64_t{0} << shift;
  return static_cast<std::int64_t>(value);
}

std::uint64_t EvalStack::Peek(std::size_t i) const {
  if (i >= values_.size()) throw OgLocationRuntimeError("EvalStack underflow");
  return values_[values_.size() - 1 - i];
}

std::uint64_t EvalStack::Pop() {
  const std::uint64_t top = Peek(0);
  values_.pop_back();
  return top;
}
