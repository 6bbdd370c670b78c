/* Inline assembler blocks: numeric local labels with references backward and forward, and one
   identifier label used in two functions. */
void numeric(void) {
  asm("1: NOP\n JRA 1b\n JRA 1f\n1: NOP");
}

void first(void) {
  asm("x: NOP\n JRA x");
}

void second(void) {
  asm("x: NOP\n NOP\n JRA x");
}
