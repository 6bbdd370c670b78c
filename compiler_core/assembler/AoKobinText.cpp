// The listing text of KOBIN code bytes: a walk over the tags that shows literal bytes and
// marks with dots the bytes the linker will fill. Every length read from the stream is
// bounded by the bytes left.
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AoKobin.h"

#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/encoding/OgKobinTargetOrder.h"

#include <cstdio>

namespace {

// Two uppercase digits per byte; the third element of the array holds the terminating zero.
void AppendHex(std::string& text, const uint8_t* bytes, size_t count) {
  char digits[3];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, "%.2X", bytes[i]);
    text += digits;
  }
}

bool In(uint8_t tag, uint8_t first, uint8_t last) { return tag >= first && tag <= last; }

}  // namespace

// Each pass handles one tag: it appends what the tag shows and sets `step` to the record's whole
// length, tag included. Tags for operators, names and operands show nothing.
void AoKobin::KobinToText(std::string& text, size_t length, const uint8_t* bytes, const DiSourceRange& range,
                          bool indexInLeb128) {
  text.clear();
  size_t at = 0;
  while (at < length) {
    const uint8_t* p = bytes + at;
    size_t left = length - at;
    // Offsets past the end read as 0, so a cut-off record gets a shorter step instead of a read
    // beyond the buffer.
    auto byteAt = [&](size_t offset) -> size_t { return offset < left ? p[offset] : 0; };
    // Gives the number of bytes the index occupies, not the index itself.
    auto sized = [&](size_t offset) -> size_t {
      int32_t size = 0;
      if (offset < left) OgKobinReadSized(p + offset, left - offset, &size, indexInLeb128);
      return size_t(size);
    };
    uint8_t tag = p[0];
    size_t step = 1;
    if (In(tag, 22, 31) || tag == 90) {
      text += "..";
    } else if (In(tag, 32, 39) || tag == 91) {
      text += "....";
    } else if (In(tag, 159, 162) || tag == 164) {
      text += "......";
    } else if (In(tag, 50, 53) || tag == 92) {
      text += "........";
    } else if (tag == 54 || tag == 55 || tag == 56) {
      size_t count = tag == 54 ? 1 : tag == 55 ? 2 : 4;
      // `left` is at least 1 inside the loop, so the subtraction cannot wrap.
      AppendHex(text, p + 1, std::min(count, left - 1));
      step = 1 + count;
    } else if (tag == 163) {
      AppendHex(text, p + 1, std::min<size_t>(3, left - 1));
      // Tag, three value bytes and the padding byte that DumpExpression adds, which is not shown.
      step = 5;
    } else if (tag == 172) {
      text += "..";
      if (byteAt(5) == 2 || byteAt(5) == 6) text += "..";
      step = 6;
    } else if (tag == 173 || tag == 174) {
      text += "....";
      step = 3;
    } else if (tag == 175 || tag == 186) {
      step = 3;
    } else if (tag == 59) {
      step = 6;
    } else if (tag == 58) {
      step = 7;
    } else if (tag == 71) {
      step = 10;
    } else if (tag == 115 || tag == 145 || tag == 194) {
      step = 9;
    } else if (tag == 97 || tag == 98 || tag == 109 || tag == 110 || tag == 113 || tag == 114 || tag == 153) {
      step = 5;
    } else if (In(tag, 93, 96) || tag == 199) {
      // With a 16-bit index this is 1 + 2 + 4 = 7 bytes.
      step = 1 + sized(1) + 4;
    } else if (tag == 204) {
      step = 9 + sized(9);
    } else if (tag == 157) {
      // Tag, length byte and the name itself: a name of 5 characters takes 7 bytes.
      step = 2 + byteAt(1);
    } else if (tag == 185) {
      step = 12 + byteAt(5);
    } else if (tag == 120) {
      size_t first = byteAt(4);
      step = 21 + first + byteAt(21 + first);
    } else if (In(tag, 99, 108) || tag == 111 || tag == 112 || In(tag, 130, 144) || In(tag, 146, 152) ||
               In(tag, 154, 156) || tag == 158 || In(tag, 169, 171)) {
    } else {
      // The length of an unknown tag is unknown too, so the walk cannot continue past it.
      AsInternalErrorAt("AoKobin::KobinToText", "Illegal tag " + std::to_string(tag), range);
    }
    // Every step is at least 1, so the loop ends, and the bound stops `at` from passing `length`.
    at += std::min(step, left);
  }
}
