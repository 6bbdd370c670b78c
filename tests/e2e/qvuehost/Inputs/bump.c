/* A function called five times, for the user breakpoints of the simulator.
   bump.elf is made from it with:
     sdcc -mstm8 --out-fmt-elf --debug bump.c -o bump.elf */
volatile unsigned char x;
unsigned int calls;

void bump(void) {
  x++;
  calls++;
}

void main(void) {
  unsigned char i;
  for (i = 0; i < 5; i++)
    bump();
  for (;;) {
  }
}
