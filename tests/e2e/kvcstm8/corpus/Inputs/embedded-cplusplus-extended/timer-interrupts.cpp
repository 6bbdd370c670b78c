/* A timer driver whose interrupt handler is a plain function placed on its vector with a
   pragma, forwarding to a static member function; the tick counter is a volatile static data
   member, the reload value lives in EEPROM, the registers are placed at their addresses with
   the location operator, and interrupts are enabled through intrinsic-style inline assembly. */
#include <stdint.h>

__no_init volatile uint8_t TIM4_CR1 @ 0x5340;
__no_init volatile uint8_t TIM4_IER @ 0x5343;
__no_init volatile uint8_t TIM4_SR @ 0x5344;
__no_init volatile uint8_t TIM4_PSCR @ 0x5347;
__no_init volatile uint8_t TIM4_ARR @ 0x5348;

__eeprom __no_init uint8_t reloadSetting;

class SysTick {
public:
  static void start(uint8_t prescaler) {
    TIM4_PSCR = prescaler;
    TIM4_ARR = reloadSetting;
    TIM4_IER = 0x01;
    TIM4_CR1 = 0x01;
  }
  static void onOverflow() {
    TIM4_SR = 0;
    ++ticks_;
  }
  static uint16_t ticks() {
    uint16_t copy;
    asm("sim");
    copy = ticks_;
    asm("rim");
    return copy;
  }
  static void delay(uint16_t count) {
    uint16_t until = (uint16_t)(ticks() + count);
    while ((int16_t)(ticks() - until) < 0) {
    }
  }

private:
  static volatile uint16_t ticks_;
};

volatile uint16_t SysTick::ticks_ = 0;

#pragma vector = 25
__interrupt void tim4_overflow(void) { SysTick::onOverflow(); }

int main() {
  SysTick::start(7);
  asm("rim");
  SysTick::delay(10);
  return SysTick::ticks() >= 10 ? 0 : 1;
}
