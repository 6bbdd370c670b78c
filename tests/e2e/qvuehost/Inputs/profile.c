/* Recursion and a software interrupt for function profiling: fact() recurses five and then
   three levels deep, each TRAP enters on_trap(), and main stops at a BREAK. profile.elf
   is made from it with:
     sdcc -mstm8 --out-fmt-elf --debug profile.c -o profile.elf */
volatile unsigned char traps;
unsigned int total;

void on_trap(void) __trap {
  traps++;
}

unsigned int fact(unsigned char n) {
  if (n <= 1)
    return 1;
  return n + fact(n - 1);
}

void main(void) {
  total = fact(5);
  __asm__("trap");
  total += fact(3);
  __asm__("trap");
  __asm__("break");
  for (;;) {
  }
}
