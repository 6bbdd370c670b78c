/* TIM4's update interrupt (vector 23) raised by a peripheral unit of the test rather than by
   a timer: the program only enables the interrupt and waits for ever, and the routine counts
   its entries in RAM (16 bits, at the start of RAM). */
#define REG(address) (*(volatile unsigned char *)(address))
#define TIM4_IER REG(0x5341)
#define TIM4_SR REG(0x5342)

volatile unsigned int entries;

void tim4_update(void) __interrupt(23) {
  TIM4_SR &= ~1;
  entries++;
}

void main(void) {
  TIM4_IER = 1;
  __asm__("rim");
  for (;;)
    ;
}
