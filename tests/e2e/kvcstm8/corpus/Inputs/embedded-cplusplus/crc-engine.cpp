/* A CRC-16 engine: the table is built by the constructor, update is overloaded for one byte
   and for a buffer, objects are copied to checkpoint a running value, compared through an
   operator, and a const reference passes the engine to a frame check. */
#include <stdint.h>

class Crc16 {
public:
  Crc16(uint16_t polynomial, uint16_t initial) : value_(initial), initial_(initial) {
    for (uint16_t i = 0; i < 256; ++i) {
      uint16_t crc = (uint16_t)(i << 8);
      for (uint8_t bit = 0; bit < 8; ++bit)
        crc = (uint16_t)((crc & 0x8000) ? (crc << 1) ^ polynomial : crc << 1);
      table_[i] = crc;
    }
  }

  void update(uint8_t byte) { value_ = (uint16_t)((value_ << 8) ^ table_[(uint8_t)((value_ >> 8) ^ byte)]); }
  void update(const uint8_t *data, uint16_t length) {
    while (length--)
      update(*data++);
  }
  void reset() { value_ = initial_; }
  uint16_t value() const { return value_; }
  bool operator==(const Crc16 &other) const { return value_ == other.value_; }

private:
  uint16_t table_[256];
  uint16_t value_;
  uint16_t initial_;
};

static bool frameIsIntact(const Crc16 &engine, const uint8_t *frame, uint16_t length) {
  uint16_t stored = (uint16_t)((frame[length - 2] << 8) | frame[length - 1]);
  return engine.value() == stored;
}

int main() {
  static const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  Crc16 crc(0x1021, 0xFFFF);
  crc.update(text, 4);
  Crc16 checkpoint = crc;
  crc.update(text + 4, 5);
  checkpoint.update(text + 4, 5);
  if (!(crc == checkpoint))
    return 2;
  uint8_t frame[11];
  for (uint8_t i = 0; i < 9; ++i)
    frame[i] = text[i];
  frame[9] = (uint8_t)(crc.value() >> 8);
  frame[10] = (uint8_t)crc.value();
  return frameIsIntact(crc, frame, sizeof frame) && crc.value() == 0x29B1 ? 0 : 1;
}
