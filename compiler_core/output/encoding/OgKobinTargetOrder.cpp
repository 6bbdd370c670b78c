// Target-order KOBIN fields and the sized-field reader.
#include "compiler_core/output/encoding/OgKobinTargetOrder.h"

#include "compiler_core/output/encoding/OgKobinEncoders.h"

namespace {

void PutHalf(uint32_t half, bool littleEndian, ByteVector& out) {
  out.Push(uint8_t(littleEndian ? half : half >> 8));
  out.Push(uint8_t(littleEndian ? half >> 8 : half));
}

}  // namespace

void OgKobinPutTarget16(uint32_t value, bool littleEndian, ByteVector& out) {
  OgCheckFormatLimit(value, 0xFFFF);
  PutHalf(value, littleEndian, out);
}

void OgKobinPutTarget24(uint32_t value, bool littleEndian, ByteVector& out) {
  OgCheckFormatLimit(value, 0xFFFFFF);
  if (littleEndian) {
    PutHalf(value & 0xFFFF, true, out);
    out.Push(uint8_t(value >> 16));
    return;
  }
  out.Push(uint8_t(value >> 16));
  PutHalf(value & 0xFFFF, false, out);
}

void OgKobinPutTarget32(uint32_t value, bool littleEndian, ByteVector& out) {
  PutHalf(littleEndian ? value & 0xFFFF : value >> 16, littleEndian, out);
  PutHalf(littleEndian ? value >> 16 : value & 0xFFFF, littleEndian, out);
}

uint32_t OgKobinReadSized(const uint8_t* bytes, size_t available, int32_t* length, bool leb128) {
  if (!leb128) {
    if (length) *length = 2;
    uint32_t high = available > 0 ? bytes[0] : 0;
    uint32_t low = available > 1 ? bytes[1] : 0;
    return high << 8 | low;
  }
  uint32_t value = 0;
  int32_t count = 0;
  for (size_t i = 0; i < available; ++i) {
    ++count;
    if (i < 5) value |= uint32_t(bytes[i] & 0x7F) << (7 * i);
    if (!(bytes[i] & 0x80)) break;
  }
  if (length) *length = count;
  return value;
}
