/* A small STM8 program: toggles port D pin 0 with a busy-wait delay and counts the toggles
   in a variable kept in the tiny (zero-page) memory. Compile with the extended language on:
   kvcstm8 -e examples/blink.c (make run compiles, links and runs it) */
#define PD_ODR (*(volatile unsigned char *)0x500F)
#define PD_DDR (*(volatile unsigned char *)0x5011)
#define PD_CR1 (*(volatile unsigned char *)0x5012)

static __tiny unsigned int toggles;

static void delay(unsigned int ticks)
{
  while (ticks-- != 0)
    ;
}

int main(void)
{
  PD_DDR |= 0x01;
  PD_CR1 |= 0x01;
  for (;;) {
    PD_ODR ^= 0x01;
    ++toggles;
    delay(50000u);
  }
}
