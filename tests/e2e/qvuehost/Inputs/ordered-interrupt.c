/* TIM4's update interrupt (vector 23) ordered by the debugger through the simulator's
   __orderInterrupt macro; no timer runs. The program enables the interrupt, waits for the
   routine with its registers in use, and stops at a BREAK. ordered-interrupt.elf is made
   from it with:
     sdcc -mstm8 --out-fmt-elf --debug ordered-interrupt.c -o ordered-interrupt.elf */
#define REG(address) (*(volatile unsigned char *)(address))
#define TIM4_IER REG(0x5341)
#define TIM4_SR REG(0x5342)

volatile unsigned char entries;
volatile unsigned int spins, spinsBefore;

/* Clears the request, then notes how far the interrupted loop had come. */
void tim4_update(void) __interrupt(23) {
  TIM4_SR &= ~1;
  spinsBefore = spins;
  entries++;
}

void main(void) {
  TIM4_IER = 1;
  __asm__("rim");
  while (!entries)
    spins++;
  __asm__("break");
  for (;;)
    ;
}
