/* Two timed interrupts of the STM8S105's interrupt controller: TIM4 update (vector 23,
   software priority 1) counts in RAM and busies itself long enough for TIM2 update
   (vector 13, software priority 3) to nest inside it. main waits for five TIM4
   interrupts, then stops at a BREAK. Built with: sdcc -mstm8 --out-fmt-ihx isr-nesting.c */
#define REG(address) (*(volatile unsigned char *)(address))
#define TIM2_IER REG(0x5301)
#define TIM2_SR1 REG(0x5302)
#define TIM4_IER REG(0x5341)
#define TIM4_SR REG(0x5342)
#define ITC_SPR4 REG(0x7F73)
#define ITC_SPR6 REG(0x7F75)

volatile unsigned char tim4_count;
volatile unsigned char tim2_count;
volatile unsigned char in_tim4;
volatile unsigned char nested;

void tim2_update(void) __interrupt(13) {
  TIM2_SR1 &= ~1;
  tim2_count++;
  if (in_tim4)
    nested++;
}

void tim4_update(void) __interrupt(23) {
  volatile unsigned char i;
  TIM4_SR &= ~1;
  in_tim4 = 1;
  for (i = 0; i < 40; i++)
    ;
  in_tim4 = 0;
  tim4_count++;
}

void main(void) {
  ITC_SPR6 = (ITC_SPR6 & ~0xC0) | 0x40; /* VECT23SPR = 01: level 1 */
  ITC_SPR4 = ITC_SPR4 | 0x0C;           /* VECT13SPR = 11: level 3 */
  TIM4_IER = 1;
  TIM2_IER = 1;
  __asm__("rim");
  while (tim4_count < 5)
    ;
  __asm__("sim");
  __asm__("break");
  for (;;)
    ;
}
