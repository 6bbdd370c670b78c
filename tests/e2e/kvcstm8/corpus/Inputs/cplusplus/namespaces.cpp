/* A board support layer split into namespaces: nested namespaces for the clock and the pins,
   a namespace extended in two places, qualified calls, a using-declaration and a
   using-directive at block scope, namespace-scope constants and a function defined outside
   its namespace through a qualified name. */
#include <stdint.h>

namespace board {
namespace clock {
const uint32_t hsiHz = 16000000UL;
uint8_t divider = 1;
uint32_t systemHz() { return hsiHz / divider; }
} // namespace clock

namespace pins {
enum Port { A, B, C, D };
struct Pin {
  Port port;
  uint8_t number;
};
uint8_t mask(const Pin &pin);
} // namespace pins
} // namespace board

namespace board {
namespace pins {
const Pin led = {C, 5};
const Pin button = {D, 4};
} // namespace pins
} // namespace board

uint8_t board::pins::mask(const Pin &pin) { return (uint8_t)(1u << pin.number); }

uint16_t ticksPerMillisecond() {
  using board::clock::systemHz;
  return (uint16_t)(systemHz() / 1000UL);
}

uint8_t portMasks() {
  using namespace board::pins;
  return (uint8_t)(mask(led) | mask(button));
}

int main() {
  board::clock::divider = 2;
  return ticksPerMillisecond() == 8000 && portMasks() == 0x30 ? 0 : 1;
}
