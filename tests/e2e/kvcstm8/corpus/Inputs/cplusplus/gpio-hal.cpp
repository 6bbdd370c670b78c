/* A GPIO layer in a namespace: a register block struct, a pin class holding a reference to
   its port's registers and a mask, an enum of pin modes, member functions defined outside the
   class through qualified names, a using-declaration bringing the class into main, and const
   pin objects for the board's LED and button. */
#include <stdint.h>

namespace hal {

struct GpioPort {
  volatile uint8_t ODR;
  volatile uint8_t IDR;
  volatile uint8_t DDR;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
};

enum PinMode { INPUT_FLOATING, INPUT_PULL_UP, OUTPUT_PUSH_PULL, OUTPUT_OPEN_DRAIN };

class Pin {
public:
  Pin(GpioPort &port, uint8_t number);
  void configure(PinMode mode) const;
  void write(bool high) const;
  bool read() const;

private:
  GpioPort &port_;
  uint8_t mask_;
};

Pin::Pin(GpioPort &port, uint8_t number) : port_(port), mask_((uint8_t)(1u << number)) {}

void Pin::configure(PinMode mode) const {
  bool output = mode == OUTPUT_PUSH_PULL || mode == OUTPUT_OPEN_DRAIN;
  if (output)
    port_.DDR |= mask_;
  else
    port_.DDR &= (uint8_t)~mask_;
  if (mode == INPUT_PULL_UP || mode == OUTPUT_PUSH_PULL)
    port_.CR1 |= mask_;
  else
    port_.CR1 &= (uint8_t)~mask_;
}

void Pin::write(bool high) const {
  if (high)
    port_.ODR |= mask_;
  else
    port_.ODR &= (uint8_t)~mask_;
}

bool Pin::read() const { return (port_.IDR & mask_) != 0; }

} // namespace hal

#define PORTC (*(hal::GpioPort *)0x500A)
#define PORTD (*(hal::GpioPort *)0x500F)

int main() {
  using hal::Pin;
  const Pin led(PORTC, 5);
  const Pin button(PORTD, 4);
  led.configure(hal::OUTPUT_PUSH_PULL);
  button.configure(hal::INPUT_PULL_UP);
  for (;;)
    led.write(!button.read());
}
