/* Serial channels described by nested classes of a namespace: each channel class keeps its
   settings as static members defined in the namespace, a static sample record that only needs
   destroying is copied by a parenthesized value, and statements that begin with a qualified
   type and "(" declare what they name. */
#include <stdint.h>

namespace uart {

struct Port {
  typedef uint16_t Baud;
  struct Channel {
    static Baud rate;
    static uint8_t frames;
    static uint16_t divider(uint32_t clock);
  };
};

Port::Baud Port::Channel::rate = 9600;
uint8_t Port::Channel::frames = 0;

uint16_t Port::Channel::divider(uint32_t clock) { return static_cast<uint16_t>(clock / rate); }

}  // namespace uart

struct Sample {
  uint8_t value;
  uint8_t channel;
  ~Sample() { value = 0; }
};

static Sample first = {0x5A, 1};
static Sample second(first);

uint8_t checksum(const Sample &sample) { return static_cast<uint8_t>(sample.value ^ sample.channel); }

uint16_t configure(uint32_t clock) {
  uart::Port::Baud(baud) = uart::Port::Channel::divider(clock);
  uart::Port::Baud(*limit) = &uart::Port::Channel::rate;
  ++uart::Port::Channel::frames;
  return static_cast<uint16_t>(baud + *limit);
}

int main() {
  uint16_t divider = configure(16000000UL);
  return checksum(second) == static_cast<uint8_t>(divider) ? 1 : 0;
}
