/* The clock tree of the microcontroller described in a namespace: an enumeration of clock
   sources, a POD record of prescaler settings in a const table, a using-declaration that brings
   the source type into the file, private state in an unnamed namespace, overloaded helpers for
   bytes and words, a default argument for the fallback source, and a using-directive in the
   routine that switches the clock. */
#include <stdint.h>

namespace rcc {
enum Source { HSI, HSE, LSI };

struct Prescaler {
  uint8_t shift;
  uint8_t registerValue;
};

const uint32_t sourceHz[] = {16000000UL, 8000000UL, 128000UL};
const Prescaler prescalers[] = {{0, 0x00}, {1, 0x08}, {2, 0x10}, {3, 0x18}};

inline uint32_t frequency(Source source, uint8_t prescaler) {
  return sourceHz[source] >> prescalers[prescaler & 3u].shift;
}
} // namespace rcc

using rcc::Source;

namespace {
Source current = rcc::HSI;
uint8_t divider;
volatile uint8_t CLK_CKDIVR;
volatile uint8_t CLK_SWR;

uint8_t clamp(uint8_t value, uint8_t most) { return value > most ? most : value; }
uint16_t clamp(uint16_t value, uint16_t most) { return value > most ? most : value; }
} // namespace

bool switchClock(Source wanted, uint8_t prescaler, Source fallback = rcc::HSI) {
  using namespace rcc;
  divider = clamp(prescaler, (uint8_t)3);
  switch (wanted) {
  case HSE:
  case HSI:
    current = wanted;
    break;
  default:
    current = fallback;
    break;
  }
  CLK_SWR = (uint8_t)(current == HSE ? 0xB4 : current == LSI ? 0xD2 : 0xE1);
  CLK_CKDIVR = prescalers[divider].registerValue;
  return current == wanted;
}

uint16_t millisecondTicks() { return clamp((uint16_t)(rcc::frequency(current, divider) / 1000UL), (uint16_t)0xFFFF); }

int main() {
  if (!switchClock(rcc::HSE, 1))
    return 1;
  switchClock(rcc::LSI, 9, rcc::HSE);
  return millisecondTicks() == 4000 ? 0 : 2;
}
