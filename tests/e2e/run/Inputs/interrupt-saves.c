/* main copies longs through ?l0 with the library's 32-bit load and store while an interrupt may
   stop it anywhere; the handler calls an ordinary function that copies a long through ?l0 too.
   main returns the sum of the four words it copied, 0x6466, whenever the interrupt comes. */
long src1 = 0x12345678, src2 = 0x0BADF00D, other = 0x55AA55AA, sink;
union both { long l; int w[2]; };
union both u1, u2;
void enable_interrupts(void);
void work(void) { sink = other; }
#pragma vector = 5
__interrupt void isr(void) { work(); }
int main(void) {
  enable_interrupts();
  u1.l = src1;
  u2.l = src2;
  return u1.w[0] + u1.w[1] + u2.w[0] + u2.w[1];
}
