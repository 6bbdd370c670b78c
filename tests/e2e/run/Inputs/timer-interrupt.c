/* An interrupt function placed by #pragma vector at TIM4's update vector: main enables the
   interrupt with the intrinsic and waits for the routine, which the run orders through the
   simulator; main returns how often it ran, or 0x100 + entries when it waited in vain. */
#define REG(address) (*(volatile unsigned char *)(address))
#define TIM4_IER REG(0x5341)
#define TIM4_SR REG(0x5342)

__intrinsic void __enable_interrupt(void);

static volatile unsigned char entries;
static volatile unsigned int spins;

#pragma vector = 0x19
__interrupt void tim4_update(void) {
  TIM4_SR &= ~1;
  ++entries;
}

int main(void) {
  TIM4_IER = 1;
  __enable_interrupt();
  while (!entries && spins < 2000u) ++spins;
  return entries ? entries : 0x100 + entries;
}
