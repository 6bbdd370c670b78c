// The encoders of the object formats: numbers, counted strings, dates, bit vectors, source
// ranges and labels appended to a byte sequence, and the readers of the same encodings.
// Fixed-width numbers go most significant byte first; a value above its field's limit stops
// the run with "Object format limit exceeded (value V > L)" and appends nothing.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

#include "compiler_core/output/encoding/ByteVector.h"

class DiSourceRange;
class KbLabel;

// Stops with the format-limit message when the value does not fit its field's limit.
void OgCheckFormatLimit(uint64_t value, uint64_t limit);

void OgKobinPutU8(uint32_t value, ByteVector& out);
void OgKobinPutU16(uint32_t value, ByteVector& out);
void OgKobinPutU32(uint32_t value, ByteVector& out);
void OgKobinPutULeb128(uint64_t value, ByteVector& out);
void OgKobinPutSLeb128(int64_t value, ByteVector& out);
// LEB128 with the flag set, else a checked 16-bit number.
void OgKobinPutSized(uint64_t value, bool leb128, ByteVector& out);

// The length in the named width, then the bytes without a terminator.
void OgKobinPutString8(std::string_view text, ByteVector& out);
void OgKobinPutString16(std::string_view text, ByteVector& out);
void OgKobinPutString32(std::string_view text, ByteVector& out);
void OgKobinPutStringLeb(std::string_view text, ByteVector& out);

// Local time: day, month (1-12), years since 1900; the date and time form puts seconds,
// minutes and hours before them. A time the C library cannot convert is written as zeros.
void OgKobinPutDate(int64_t time, ByteVector& out);
void OgKobinPutDateTime(int64_t time, ByteVector& out);

// Bit i is bit (i mod 32) of words[i / 32]; packed eight to a byte, first bit in the most
// significant position, the last byte filled with zeros at its low end.
void OgKobinPutBits(uint32_t bitCount, const uint32_t* words, ByteVector& out);
// The byte count as one checked byte, then the bits.
void OgKobinPutBitVector8(uint32_t bitCount, const uint32_t* words, ByteVector& out);

// Start line index, start column, line count minus one, end column, each as ULEB128.
void OgKobinPutSourceRange(const DiSourceRange& range, ByteVector& out);
// The kind as a checked byte (negative kinds exceed it), the number and the offset as ULEB128.
void OgKobinPutTaggedAddress(const KbLabel& label, ByteVector& out);
// The one-byte object code of a segment type; 255 for a type without a code.
void OgKobinPutMappedByte(uint32_t segmentType, ByteVector& out);

// Readers: each advances *cursor past what it read. They trust their input: they read only
// what the writers above produced.
uint64_t OgKobinGetULeb128(const uint8_t** cursor);
int64_t OgKobinGetSLeb128(const uint8_t** cursor);
uint32_t OgKobinGetU32(const uint8_t** cursor);
