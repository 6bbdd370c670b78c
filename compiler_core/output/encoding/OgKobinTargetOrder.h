// The KOBIN fields that follow the target's byte order (constants of assembled code) and the
// reader of the sized field that the listing of code bytes needs. Values above a field's
// width stop the run with the format-limit message, as the other encoders do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler_core/output/encoding/ByteVector.h"

// Low part first when littleEndian; a 24-bit field is the low 16 bits, then bits 16 to 23,
// and a 32-bit field the low then the high 16 bits, each in the same order.
void OgKobinPutTarget16(uint32_t value, bool littleEndian, ByteVector& out);
void OgKobinPutTarget24(uint32_t value, bool littleEndian, ByteVector& out);
void OgKobinPutTarget32(uint32_t value, bool littleEndian, ByteVector& out);

// Reads a sized field (LEB128, or 16 bits high byte first) from at most `available` bytes;
// *length becomes the bytes it takes.
uint32_t OgKobinReadSized(const uint8_t* bytes, size_t available, int32_t* length, bool leb128);
