/* Peripheral registers wrapped in small classes without constructors, overlaid on the register
   addresses: an 8-bit register assigned and or-ed like a plain variable through its operators, a
   bit of a register as an object of its own, a field of several bits with its shift and width,
   and a GPIO port and a timer described with them. */
#include <stdint.h>

class Register8 {
public:
  void operator=(uint8_t v) { value_ = v; }
  void operator|=(uint8_t m) { value_ = (uint8_t)(value_ | m); }
  void operator&=(uint8_t m) { value_ = (uint8_t)(value_ & m); }
  operator uint8_t() const { return value_; }

private:
  volatile uint8_t value_;
};

class Bit {
public:
  Bit(Register8 &reg, uint8_t bit) : reg_(reg), mask_((uint8_t)(1u << bit)) {}
  void set() const { reg_ |= mask_; }
  void clear() const { reg_ &= (uint8_t)(0xFF ^ mask_); }
  bool operator!() const { return (reg_ & mask_) == 0; }

private:
  Register8 &reg_;
  uint8_t mask_;
};

class Field {
public:
  Field(Register8 &reg, uint8_t shift, uint8_t width) : reg_(reg), shift_(shift), mask_((uint8_t)(((1u << width) - 1) << shift)) {}
  void write(uint8_t v) const { reg_ = (uint8_t)((reg_ & (0xFF ^ mask_)) | ((v << shift_) & mask_)); }
  uint8_t read() const { return (uint8_t)((reg_ & mask_) >> shift_); }

private:
  Register8 &reg_;
  uint8_t shift_, mask_;
};

struct GpioPort {
  Register8 ODR, IDR, DDR, CR1, CR2;
};

struct BasicTimer {
  Register8 CR1, IER, SR1, EGR, CNTR, PSCR, ARR;
};

GpioPort &portD = *(GpioPort *)0x500F;
BasicTimer &tim4 = *(BasicTimer *)0x5340;

void led_init() {
  portD.DDR |= 0x01;
  portD.CR1 |= 0x01;
  portD.ODR = 0;
}

void timer_init(uint8_t prescaler, uint8_t period) {
  Field(tim4.PSCR, 0, 3).write(prescaler);
  tim4.ARR = period;
  tim4.IER = 0x01;
  Bit(tim4.CR1, 0).set();
}

int main() {
  led_init();
  timer_init(7, 124);
  Bit led(portD.ODR, 0);
  Bit update(tim4.SR1, 0);
  uint8_t ticks = 0;
  for (;;) {
    if (!update) continue;
    update.clear();
    if (++ticks == 250) {
      ticks = 0;
      if (!led) led.set();
      else led.clear();
    }
  }
}
