/* A LED driver as a small class: the port's output register reached through a reference to a
   volatile byte, the pin mask kept by the constructor, member functions that set, clear and
   toggle the pin, a const member function reading the state back, and global driver objects
   built at start-up. */
#include <stdint.h>

#define PA_ODR (*(volatile uint8_t *)0x5000)
#define PB_ODR (*(volatile uint8_t *)0x5005)

class Led {
public:
  Led(volatile uint8_t &port, uint8_t pin) : port_(port), mask_((uint8_t)(1u << pin)) { off(); }
  void on() { port_ |= mask_; }
  void off() { port_ &= (uint8_t)~mask_; }
  void toggle() { port_ ^= mask_; }
  bool isOn() const { return (port_ & mask_) != 0; }
  void set(bool lit) {
    if (lit)
      on();
    else
      off();
  }

private:
  volatile uint8_t &port_;
  uint8_t mask_;
};

Led statusLed(PA_ODR, 3);
Led errorLed(PB_ODR, 5);

static void delay(uint16_t ticks) {
  for (volatile uint16_t i = 0; i < ticks; ++i) {
  }
}

int main() {
  uint8_t blinks = 0;
  for (;;) {
    statusLed.toggle();
    errorLed.set(!statusLed.isOn() && (blinks & 1u));
    ++blinks;
    delay(5000);
  }
}
