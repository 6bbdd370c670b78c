/* A frame builder for a field bus: an append operator that returns the builder so calls chain,
   overloads for bytes and 16-bit words, a nested header struct filled from a const member, a
   friend function that checks a built frame, and a default argument for the unit address. */
#include <stdint.h>

class FrameBuilder {
public:
  enum { MaxLength = 32 };
  struct Header {
    uint8_t unit;
    uint8_t function;
  };

  explicit FrameBuilder(uint8_t function, uint8_t unit = 1) : length_(0), overflow_(false) {
    header_.unit = unit;
    header_.function = function;
    *this << header_.unit << header_.function;
  }

  FrameBuilder &operator<<(uint8_t byte) {
    if (length_ < MaxLength)
      bytes_[length_++] = byte;
    else
      overflow_ = true;
    return *this;
  }
  FrameBuilder &operator<<(uint16_t word) { return *this << (uint8_t)(word >> 8) << (uint8_t)word; }

  uint8_t length() const { return length_; }
  const uint8_t *data() const { return bytes_; }
  const Header &header() const { return header_; }

  friend bool wellFormed(const FrameBuilder &frame);

private:
  Header header_;
  uint8_t bytes_[MaxLength];
  uint8_t length_;
  bool overflow_;
};

bool wellFormed(const FrameBuilder &frame) {
  return !frame.overflow_ && frame.length_ >= 2 && frame.bytes_[0] == frame.header_.unit;
}

int main() {
  FrameBuilder request(0x03);
  request << (uint16_t)0x0010 << (uint16_t)0x0002;
  FrameBuilder reply(0x10, 7);
  for (uint8_t i = 0; i < 40; ++i)
    reply << i;
  if (wellFormed(reply))
    return 3;
  return wellFormed(request) && request.length() == 6 && request.header().unit == 1 ? 0 : 1;
}
