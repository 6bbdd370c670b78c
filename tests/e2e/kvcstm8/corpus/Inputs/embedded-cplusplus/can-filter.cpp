/* Acceptance filtering of CAN frames: an identifier held in a union of a 32-bit word and its
   bytes, a frame struct with a bit-field header, a filter class with mask and code, a bank
   of filters, and a counter of accepted frames per filter. */
#include <stdint.h>

union Identifier {
  uint32_t word;
  uint8_t bytes[4];
};

struct FrameHeader {
  unsigned length : 4;
  unsigned remote : 1;
  unsigned extended : 1;
  unsigned : 2;
};

struct Frame {
  Identifier id;
  FrameHeader header;
  uint8_t data[8];
};

class Filter {
public:
  Filter() : code_(0), mask_(0), hits_(0) {}
  void program(uint32_t code, uint32_t mask) {
    code_ = code;
    mask_ = mask;
  }
  bool accepts(const Frame &frame) {
    if (((frame.id.word ^ code_) & mask_) != 0)
      return false;
    ++hits_;
    return true;
  }
  uint16_t hits() const { return hits_; }

private:
  uint32_t code_;
  uint32_t mask_;
  uint16_t hits_;
};

class FilterBank {
public:
  enum { Size = 4 };
  Filter &operator[](uint8_t i) { return filters_[i]; }
  int8_t match(const Frame &frame) {
    for (uint8_t i = 0; i < Size; ++i)
      if (filters_[i].accepts(frame))
        return (int8_t)i;
    return -1;
  }

private:
  Filter filters_[Size];
};

FilterBank bank;

int main() {
  bank[0].program(0x100UL, 0x7F0UL);
  bank[1].program(0x18FF0000UL, 0x1FFF0000UL);
  Frame frame;
  frame.header.length = 8;
  frame.header.remote = 0;
  frame.header.extended = 0;
  frame.id.word = 0x105;
  int8_t first = bank.match(frame);
  frame.id.word = 0x18FF1234UL;
  frame.header.extended = 1;
  int8_t second = bank.match(frame);
  frame.id.word = 0x200;
  int8_t none = bank.match(frame);
  return first == 0 && second == 1 && none == -1 && bank[0].hits() == 1 ? 0 : 1;
}
