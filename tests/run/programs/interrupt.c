/* peer: none (interrupt functions and #pragma vector are this compiler's, enabled by -e) */
/* An interrupt function placed by #pragma vector: the run orders TIM4's update interrupt
   through the simulator (qvuehost --macro=__orderInterrupt("TIM4_UPDATE", ...)); no timer
   runs. main enables the interrupt, waits for the routine and prints what it did; without
   the order it gives up after 60000 spins. */
#include "harness.h"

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
  unsigned char seen;
  TIM4_IER = 1;
  __enable_interrupt();
  while (!entries && spins < 60000u) ++spins;
  seen = entries;
  printf("entries %u %s\n", (unsigned)seen, seen ? "taken" : "never taken");
  return 0;
}
