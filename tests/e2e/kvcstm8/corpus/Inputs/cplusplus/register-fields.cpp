/* Register access through a namespace of peripheral descriptions: a register class holding its
   address, read-modify-write of bit fields given by a position and a width, named constants in
   nested namespaces, static_cast for the field values and reinterpret_cast for the address. */
#include <stdint.h>

namespace hw {

class Register8 {
public:
  explicit Register8(uint16_t address) : address_(address) {}
  uint8_t read() const { return *location(); }
  void write(uint8_t value) const { *location() = value; }
  void setField(uint8_t position, uint8_t width, uint8_t value) const {
    uint8_t mask = static_cast<uint8_t>(((1u << width) - 1u) << position);
    write(static_cast<uint8_t>((read() & ~mask) | ((value << position) & mask)));
  }
  uint8_t field(uint8_t position, uint8_t width) const {
    return static_cast<uint8_t>((read() >> position) & ((1u << width) - 1u));
  }

private:
  volatile uint8_t *location() const { return reinterpret_cast<volatile uint8_t *>(address_); }
  uint16_t address_;
};

namespace timer2 {
const uint16_t base = 0x5300;
const Register8 control(base + 0);
const Register8 prescaler(base + 0x0E);
namespace cr1 {
const uint8_t enable = 0;
const uint8_t direction = 4;
}
}  // namespace timer2

}  // namespace hw

using hw::Register8;

static void startTimer(const Register8 &control, const Register8 &prescaler, uint8_t divider) {
  prescaler.setField(0, 4, divider);
  control.setField(hw::timer2::cr1::direction, 1, 0);
  control.setField(hw::timer2::cr1::enable, 1, 1);
}

int main() {
  namespace t2 = hw::timer2;
  startTimer(t2::control, t2::prescaler, 7);
  return t2::control.field(t2::cr1::enable, 1) == 1 ? 0 : 1;
}
