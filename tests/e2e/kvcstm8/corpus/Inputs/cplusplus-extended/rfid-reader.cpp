/* An RFID door reader: card identifiers as a value class compared by operators, a whitelist
   kept in EEPROM and searched through references into it, the reader's UART registers placed
   as a structure at their address, a receive interrupt that assembles frames into a buffer in
   the tiny memory, a frame parser that throws its failures as exception objects of a small
   hierarchy, and a door lock released for a while by a guard object. */
#include <stdint.h>

struct UartRegisters {
  volatile uint8_t SR;
  volatile uint8_t DR;
  volatile uint8_t BRR1;
  volatile uint8_t BRR2;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
};
__no_init UartRegisters uart3 @ 0x5240;
__no_init volatile uint8_t PD_ODR @ 0x500F;

namespace rfid {

class CardId {
public:
  enum { size = 5 };
  CardId() {
    for (uint8_t i = 0; i < size; ++i) bytes_[i] = 0;
  }
  explicit CardId(const uint8_t *b) {
    for (uint8_t i = 0; i < size; ++i) bytes_[i] = b[i];
  }
  bool operator==(const CardId &o) const {
    for (uint8_t i = 0; i < size; ++i)
      if (bytes_[i] != o.bytes_[i]) return false;
    return true;
  }
  bool operator!=(const CardId &o) const { return !(*this == o); }
  uint8_t operator[](uint8_t i) const { return bytes_[i]; }
  uint8_t checksum() const {
    uint8_t x = 0;
    for (uint8_t i = 0; i < size; ++i) x ^= bytes_[i];
    return x;
  }

private:
  uint8_t bytes_[size];
};

struct Entry {
  uint8_t id[CardId::size];
  uint8_t door_mask;
};

__eeprom __no_init Entry whitelist[4];
__eeprom __no_init uint16_t denied_count;

struct FrameError {
  explicit FrameError(uint8_t at) : at(at) {}
  virtual ~FrameError() {}
  virtual uint8_t code() const { return 1; }
  uint8_t at;
};
struct BadDigit : FrameError {
  explicit BadDigit(uint8_t at) : FrameError(at) {}
  uint8_t code() const { return 2; }
};
struct BadChecksum : FrameError {
  BadChecksum() : FrameError(11) {}
  uint8_t code() const { return 3; }
};

// Frames: STX, ten hex digits of the card, two of its checksum, ETX.
enum { STX = 0x02, ETX = 0x03, frame_length = 14 };

__tiny uint8_t frame[frame_length];
__tiny volatile uint8_t received;
__tiny volatile bool frame_ready;

uint8_t hex_value(uint8_t c, uint8_t at) {
  if (c >= '0' && c <= '9') return (uint8_t)(c - '0');
  if (c >= 'A' && c <= 'F') return (uint8_t)(c - 'A' + 10);
  throw BadDigit(at);
}

CardId parse(const uint8_t __tiny *f) {
  if (f[0] != STX || f[frame_length - 1] != ETX) throw FrameError(0);
  uint8_t bytes[CardId::size];
  for (uint8_t i = 0; i < CardId::size; ++i)
    bytes[i] = (uint8_t)(hex_value(f[1 + 2 * i], (uint8_t)(1 + 2 * i)) << 4 | hex_value(f[2 + 2 * i], (uint8_t)(2 + 2 * i)));
  CardId id(bytes);
  uint8_t sum = (uint8_t)(hex_value(f[11], 11) << 4 | hex_value(f[12], 12));
  if (sum != id.checksum()) throw BadChecksum();
  return id;
}

const Entry __eeprom *find(const CardId &id) {
  for (uint8_t i = 0; i < sizeof whitelist / sizeof whitelist[0]; ++i) {
    const Entry __eeprom &e = whitelist[i];
    if (e.door_mask != 0 && CardId((const uint8_t *)0) != id) {
      bool same = true;
      for (uint8_t b = 0; b < CardId::size; ++b) same = same && e.id[b] == id[b];
      if (same) return &e;
    }
  }
  return 0;
}

class DoorRelease {
public:
  explicit DoorRelease(uint8_t mask) : mask_(mask) { PD_ODR |= mask_; }
  ~DoorRelease() { PD_ODR &= (uint8_t)(0xFF ^ mask_); }

private:
  uint8_t mask_;
};

}  // namespace rfid

#pragma vector = 23
__interrupt void uart3_rx(void) {
  uint8_t c = uart3.DR;
  if (c == rfid::STX) rfid::received = 0;
  if (rfid::received < rfid::frame_length) rfid::frame[rfid::received++] = c;
  if (rfid::received == rfid::frame_length) rfid::frame_ready = true;
}

static void hold_open() {
  for (volatile uint16_t i = 0; i < 5000; ++i) {
  }
}

uint8_t last_error;

int main() {
  uart3.BRR2 = 0x03;
  uart3.BRR1 = 0x68;
  uart3.CR2 = 0x24;
  for (;;) {
    if (!rfid::frame_ready) continue;
    rfid::frame_ready = false;
    try {
      rfid::CardId id = rfid::parse(rfid::frame);
      if (const rfid::Entry __eeprom *e = rfid::find(id)) {
        rfid::DoorRelease open(e->door_mask);
        hold_open();
      } else {
        ++rfid::denied_count;
      }
    } catch (const rfid::FrameError &error) {
      last_error = (uint8_t)(error.code() << 4 | error.at);
    }
  }
}
