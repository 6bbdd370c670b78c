/* TIM4's update interrupt (vector 23) raised by a running timer, so that sstm8 raises it
   too: tools/sim/regenerate-fixtures.py records sstm8's registers before every instruction
   into isr-timer.trace (sstm8-trace), and the simulator must take the same interrupt at the
   same instruction into the same state. The routine counts in RAM; main waits for five. */
#define REG(address) (*(volatile unsigned char *)(address))
#define TIM4_CR1 REG(0x5340)
#define TIM4_IER REG(0x5341)
#define TIM4_SR REG(0x5342)
#define TIM4_PSCR REG(0x5345)
#define TIM4_ARR REG(0x5346)

volatile unsigned char tim4_count;

void tim4_update(void) __interrupt(23) {
  TIM4_SR &= ~1;
  tim4_count++;
}

void main(void) {
  TIM4_PSCR = 0;
  TIM4_ARR = 99;
  TIM4_IER = 1;
  TIM4_CR1 = 1;
  __asm__("rim");
  while (tim4_count < 5)
    ;
  __asm__("sim");
  __asm__("break");
  for (;;)
    ;
}
