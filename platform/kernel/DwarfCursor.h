// A checked reader of DWARF sections: fixed-size numbers in the file's byte order, LEB128
// numbers and strings, each read refused with DwarfMalformed when it runs past its range.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::kernel {

struct DwarfMalformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Refers to the bytes without copying them, so the vector must outlive the cursor. Copying a
// cursor gives an independent reading position over the same bytes.
class DwarfCursor {
public:
  // Takes the range as given: reads are checked against `end` alone, so the caller keeps `end`
  // within the vector.
  DwarfCursor(const std::vector<uint8_t>& bytes, uint64_t begin, uint64_t end, bool big)
      : bytes_(bytes), at_(begin), end_(end), big_(big) {}

  bool AtEnd() const { return at_ >= end_; }
  uint64_t Offset() const { return at_; }
  uint64_t End() const { return end_; }
  void Skip(uint64_t count) {
    Need(count);
    at_ += count;
  }
  uint64_t Unsigned(int size) {
    Need(static_cast<uint64_t>(size));
    uint64_t value = 0;
    // Takes the most significant byte first: bytes 12 34 give 0x1234 in big order, 0x3412
    // otherwise.
    for (int i = 0; i < size; ++i) value = value << 8 | bytes_[at_ + static_cast<uint64_t>(big_ ? i : size - 1 - i)];
    at_ += static_cast<uint64_t>(size);
    return value;
  }
  uint64_t Uleb() {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t byte = static_cast<uint8_t>(Unsigned(1));
      // The lowest seven bits come first: 80 01 gives 1 << 7 = 128. Bytes from shift 64 on are
      // consumed but add nothing, as shifting that far is undefined.
      if (shift < 64) value |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return value;
    }
  }
  int64_t Sleb() {
    int64_t value = 0;
    int shift = 0;
    uint8_t byte;
    do {
      byte = static_cast<uint8_t>(Unsigned(1));
      if (shift < 64) value |= static_cast<int64_t>(uint64_t{byte & 0x7Fu} << shift);
      shift += 7;
    } while (byte & 0x80);
    // Bit 6 of the last byte is the sign: 7E gives 126 with all bits from 7 up set, which is -2.
    if (shift < 64 && (byte & 0x40)) value |= static_cast<int64_t>(~uint64_t{0} << shift);
    return value;
  }
  std::string Text() {
    std::string text;
    for (uint8_t c; (c = static_cast<uint8_t>(Unsigned(1))) != 0;) text += static_cast<char>(c);
    return text;
  }

private:
  void Need(uint64_t count) const {
    // Compares with the bytes left, because at_ + count could wrap for a huge count.
    if (at_ > end_ || count > end_ - at_) throw DwarfMalformed("runs past its end");
  }
  const std::vector<uint8_t>& bytes_;
  uint64_t at_;
  uint64_t end_;
  bool big_;
};

}  // namespace platform::kernel
