/* Assembler statements between C code: the compiler reloads what the assembler may have
   changed (3, then 4, then 14; 3 + 14). */
unsigned char counter = 3;

int main(void) {
  unsigned char before = counter;
  asm("inc counter");
  asm("ld a,counter\n\tadd a,#10\n\tld counter,a");
  return counter + before;
}
