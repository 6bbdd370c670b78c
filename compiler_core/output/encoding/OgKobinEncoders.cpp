// The object-format encoders and readers.
#include "compiler_core/output/encoding/OgKobinEncoders.h"

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/encoding/KbLabel.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"

namespace {

// Appends numbers, counted strings, dates, bit vectors, source ranges and labels to a byte
// sequence, and reads LEB128 and 32-bit numbers back. The compound encoders are built from the
// number writers, with a length or count placed ahead of its data. Nothing is kept between calls,
// so the order of calls alone fixes the layout of a record. The readers get no end pointer, so the
// caller must know that a complete number follows.
constexpr uint32_t kByteLimit = 0xFF;
constexpr uint32_t kU16Limit = 0xFFFF;

// Every field is checked before the first is written, so a year from 2156 on leaves nothing behind.
void PutCalendarFields(const int* fields, int count, ByteVector& out) {
  // The cast makes a negative field exceed the limit too: a year before 1900 has a negative
  // tm_year and stops the run.
  for (int i = 0; i < count; ++i) OgCheckFormatLimit(static_cast<uint32_t>(fields[i]), kByteLimit);
  for (int i = 0; i < count; ++i) out.Push(static_cast<uint8_t>(fields[i]));
}

std::tm LocalTime(int64_t time) {
  std::tm calendar{};
  const std::time_t t = static_cast<std::time_t>(time);
  // Cleared again so that nothing a failed conversion may have left behind is used.
  if (!localtime_r(&t, &calendar)) calendar = std::tm{};
  return calendar;
}

// What a LEB128 read leaves behind; the signed reader needs the bit count and the last byte to
// extend the sign.
struct Leb128 {
  uint64_t value = 0;
  unsigned bits = 0;  // seven per byte read
  uint8_t lastByte = 0;
};

// Groups beyond the 64th bit are dropped.
Leb128 ReadLeb128(const uint8_t** cursor) {
  Leb128 read;
  do {
    read.lastByte = *(*cursor)++;
    // The tenth group is shifted by 63, so just its lowest bit fits; from the eleventh on the
    // shift would be 70 or more, which is undefined for 64 bits.
    if (read.bits < 64) read.value |= uint64_t{read.lastByte & 0x7Fu} << read.bits;
    read.bits += 7;
  } while (read.lastByte & 0x80);
  return read;
}

}  // namespace

void OgCheckFormatLimit(uint64_t value, uint64_t limit) {
  // The limit itself is allowed: with 0xFF, 255 passes and 256 stops.
  if (value > limit)
    FatalGeneralErrorF("Object format limit exceeded (value %lu > %lu)", static_cast<unsigned long>(value),
                       static_cast<unsigned long>(limit));
}

void OgKobinPutU8(uint32_t value, ByteVector& out) {
  OgCheckFormatLimit(value, kByteLimit);
  out.Push(static_cast<uint8_t>(value));
}

void OgKobinPutU16(uint32_t value, ByteVector& out) {
  OgCheckFormatLimit(value, kU16Limit);
  out.Push(static_cast<uint8_t>(value >> 8));
  out.Push(static_cast<uint8_t>(value));
}

void OgKobinPutU32(uint32_t value, ByteVector& out) {
  // Each half fits 16 bits, so the checks in OgKobinPutU16 cannot stop here.
  OgKobinPutU16(value >> 16, out);
  OgKobinPutU16(value & 0xFFFF, out);
}

void OgKobinPutULeb128(uint64_t value, ByteVector& out) {
  for (;;) {
    uint8_t byte = value & 0x7F;
    value >>= 7;
    // Tested after the shift, so 0 still gives one byte, and the last byte has its top bit clear.
    // 300 gives AC 02.
    if (value == 0) {
      out.Push(byte);
      return;
    }
    out.Push(byte | 0x80);
  }
}

void OgKobinPutSLeb128(int64_t value, ByteVector& out) {
  for (;;) {
    uint8_t byte = value & 0x7F;
    value >>= 7;  // arithmetic: the sign stays
    const bool signBit = (byte & 0x40) != 0;
    // Ends once the rest is nothing but copies of the sign bit just written. -64 fits in the
    // single byte 40, but 64 needs C0 00, since 40 alone would read back as -64.
    if ((value == 0 && !signBit) || (value == -1 && signBit)) {
      out.Push(byte);
      return;
    }
    out.Push(byte | 0x80);
  }
}

void OgKobinPutSized(uint64_t value, bool leb128, ByteVector& out) {
  if (leb128) return OgKobinPutULeb128(value, out);
  // Checked at 64 bits, before the cast: 0x100000001 would otherwise be cut to 1 and pass the
  // 16-bit check.
  OgCheckFormatLimit(value, kU16Limit);
  OgKobinPutU16(static_cast<uint32_t>(value), out);
}

void OgKobinPutString8(std::string_view text, ByteVector& out) {
  // The size is checked before it is narrowed to 32 bits, so a huge length cannot pass as a small
  // one.
  OgCheckFormatLimit(text.size(), kByteLimit);
  OgKobinPutU8(static_cast<uint32_t>(text.size()), out);
  out.AppendString(text);
}

void OgKobinPutString16(std::string_view text, ByteVector& out) {
  OgCheckFormatLimit(text.size(), kU16Limit);
  OgKobinPutU16(static_cast<uint32_t>(text.size()), out);
  out.AppendString(text);
}

void OgKobinPutString32(std::string_view text, ByteVector& out) {
  OgKobinPutU32(static_cast<uint32_t>(text.size()), out);
  out.AppendString(text);
}

void OgKobinPutStringLeb(std::string_view text, ByteVector& out) {
  OgKobinPutULeb128(text.size(), out);
  out.AppendString(text);
}

void OgKobinPutDate(int64_t time, ByteVector& out) {
  const std::tm calendar = LocalTime(time);
  // tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 is written as 5, 3, 124.
  const int fields[] = {calendar.tm_mday, calendar.tm_mon + 1, calendar.tm_year};
  PutCalendarFields(fields, 3, out);
}

void OgKobinPutDateTime(int64_t time, ByteVector& out) {
  const std::tm calendar = LocalTime(time);
  const int fields[] = {calendar.tm_sec,  calendar.tm_min,     calendar.tm_hour,
                        calendar.tm_mday, calendar.tm_mon + 1, calendar.tm_year};
  PutCalendarFields(fields, 6, out);
}

void OgKobinPutBits(uint32_t bitCount, const uint32_t* words, ByteVector& out) {
  uint8_t accumulator = 0;
  for (uint32_t i = 0; i < bitCount; ++i) {
    // Bits are taken lowest first but enter at the low end, so the first of eight ends up on top.
    // Ten bits of 0x201, with bits 0 and 9 set, give 80 40.
    accumulator = static_cast<uint8_t>(accumulator << 1 | (words[i / 32] >> (i % 32) & 1));
    if (i % 8 == 7) {
      out.Push(accumulator);
      accumulator = 0;
    }
  }
  // A partial last byte is moved up to the top; with a multiple of eight bits, or none, nothing is
  // left to write.
  if (bitCount % 8 != 0) out.Push(static_cast<uint8_t>(accumulator << (8 - bitCount % 8)));
}

void OgKobinPutBitVector8(uint32_t bitCount, const uint32_t* words, ByteVector& out) {
  // The sum is made in 64 bits so that a bit count near the 32-bit maximum cannot wrap to a small
  // byte count. At most 2040 bits, or 255 bytes, pass the check.
  OgKobinPutU8(static_cast<uint32_t>((uint64_t{bitCount} + 7) / 8), out);
  OgKobinPutBits(bitCount, words, out);
}

void OgKobinPutSourceRange(const DiSourceRange& range, ByteVector& out) {
  const DiSourcePosition start = range.Start();
  const DiSourcePosition end = range.End();
  OgKobinPutULeb128(start.Line(), out);
  OgKobinPutULeb128(start.Column(), out);
  OgKobinPutULeb128(static_cast<uint32_t>(end.Line() - start.Line()), out);
  OgKobinPutULeb128(end.Column(), out);
}

void OgKobinPutTaggedAddress(const KbLabel& label, ByteVector& out) {
  // A negative kind is taken as its unsigned 32-bit value and so exceeds the byte.
  OgKobinPutU8(static_cast<uint32_t>(label.Kind()), out);
  OgKobinPutULeb128(label.Number(), out);
  OgKobinPutULeb128(label.Offset(), out);
}

void OgKobinPutMappedByte(uint32_t segmentType, ByteVector& out) {
  out.Push(static_cast<uint8_t>(SegmentTypeToCode(segmentType)));
}

uint64_t OgKobinGetULeb128(const uint8_t** cursor) { return ReadLeb128(cursor).value; }

int64_t OgKobinGetSLeb128(const uint8_t** cursor) {
  Leb128 read = ReadLeb128(cursor);
  // The byte 40 reads as 64 with 7 bits and its sign bit set, and filling the bits from 7 up gives
  // -64. With 64 or more bits read there is nothing left to fill.
  if (read.bits < 64 && (read.lastByte & 0x40)) read.value |= ~uint64_t{0} << read.bits;
  return static_cast<int64_t>(read.value);
}

uint32_t OgKobinGetU32(const uint8_t** cursor) {
  // Keeps the start of the number, as the cursor is advanced before the bytes are combined.
  const uint8_t* p = *cursor;
  *cursor += 4;
  // The bytes are widened to unsigned first, as a byte from 0x80 on shifted by 24 as an int would
  // reach the sign bit.
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
