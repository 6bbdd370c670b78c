// 64-bit numbers written as grouped decimal ("1 234 567") or as hexadecimal with
// a "0x" prefix, and the saving and restoring of a stream's format state around
// such output. Saved states are kept per stream, so threads writing to their own
// streams never meet.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

struct GeGroupedDecimal {
  GeGroupedDecimal(uint64_t v, bool s) : value(v), isSigned(s) {}
  uint64_t value;
  bool isSigned;
};
std::ostream& operator<<(std::ostream& out, const GeGroupedDecimal& number);

std::string GeFormatGroupedUnsigned(uint64_t value);
std::string GeFormatGroupedSigned(int64_t value);

struct GeHex {
  enum : uint8_t { Signed = 1, ZeroPadded = 2, UpperCase = 4 };
  GeHex(uint64_t v, uint8_t f, uint32_t w) : value(v), flags(f), width(w) {}
  uint64_t value;
  uint8_t flags;
  uint32_t width;  // of the value in bytes; 0 leaves the stream's field width alone
};
std::ostream& operator<<(std::ostream& out, const GeHex& number);

// The plain decimal digits of a count ("0" for 0).
std::string UInt64ToString(uint64_t value);

// "0x" and lower-case digits without leading zeros ("0x0" for 0).
std::string GeFormatHex(uint64_t value);

// "+" before a value that is not negative, then the value in the stream's format.
void GeWriteSigned(std::ostream& out, int64_t value);

// Pushes the stream's flags, precision and fill on the stream's own stack.
std::ostream& GeSaveFormat(std::ostream& out);
// Pops the newest saved state back into the stream; nothing when none is saved.
void GeRestoreFormat(std::ostream& out);

// Saves in the constructor, restores in the destructor.
class GeFormatSaver {
public:
  explicit GeFormatSaver(std::ostream& out) : out_(out) { GeSaveFormat(out_); }
  ~GeFormatSaver() { GeRestoreFormat(out_); }
  GeFormatSaver(const GeFormatSaver&) = delete;
  GeFormatSaver& operator=(const GeFormatSaver&) = delete;

private:
  std::ostream& out_;
};
