// Checked reads of object-format numbers.
#include "compiler_core/output/encoding/KbByteCursor.h"

#include "compiler_core/util/FatalGeneralError.h"

// Reads big-endian and LEB128 numbers from a bounded byte range. Single bytes are checked in Byte
// and longer fields in Take, and the position moves only after the check has passed. Both report a
// short input through EndsEarly, which does not return.
std::uint8_t KbByteCursor::Byte() {
  if (at_ == end_) EndsEarly();
  return *at_++;
}

std::uint32_t KbByteCursor::U16() {
  const std::uint8_t* bytes = Take(2);
  return std::uint32_t{bytes[0]} << 8 | bytes[1];
}

std::uint32_t KbByteCursor::U32() {
  const std::uint8_t* bytes = Take(4);
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

KbByteCursor::Groups KbByteCursor::ReadGroups() {
  Groups read;
  std::uint8_t byte;
  do {
    byte = Byte();
    // Groups come lowest first: E5 8E 26 gives 0x65 + (0x0E << 7) + (0x26 << 14) = 624485. The
    // test avoids a shift by 64 or more, which is undefined.
    if (read.bits < 64) read.value |= std::uint64_t{byte & 0x7Fu} << read.bits;
    read.bits += 7;
  } while (byte & 0x80);
  read.signBit = (byte & 0x40) != 0;
  return read;
}

std::uint64_t KbByteCursor::ULeb128() { return ReadGroups().value; }

std::int64_t KbByteCursor::SLeb128() {
  Groups read = ReadGroups();
  // Copies the sign into the bits above those read: the single byte 0x7F gives 127 with 7 bits,
  // which becomes -1.
  if (read.bits < 64 && read.signBit) read.value |= ~std::uint64_t{0} << read.bits;
  return static_cast<std::int64_t>(read.value);
}

const std::uint8_t* KbByteCursor::Take(std::uint64_t count) {
  if (count > Left()) EndsEarly();
  const std::uint8_t* begin = at_;
  at_ += count;
  return begin;
}

KbByteCursor KbByteCursor::Sub(std::uint64_t count) {
  const std::uint8_t* begin = Take(count);
  // Take has already moved at_, so it now marks the end of the new cursor's range. The new cursor
  // fails with the same text and handler.
  return KbByteCursor(begin, at_, endsEarly_, failure_);
}

void KbByteCursor::EndsEarly() const {
  // Without a handler the run stops with the text.
  if (failure_) failure_(endsEarly_);
  FatalGeneralError(endsEarly_);
}
