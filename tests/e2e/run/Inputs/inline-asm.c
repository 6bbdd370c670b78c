/* Assembler statements between C code: the compiler reloads what the assembler may have
   changed (3, then 4, then 14; 3 + 14). The statements declare no registers, so they leave
   the ones they use as they found them. */
unsigned char counter = 3;

int main(void) {
  unsigned char before = counter;
  asm("inc counter");
  asm("push a\n\tld a,counter\n\tadd a,#10\n\tld counter,a\n\tpop a");
  return counter + before;
}
