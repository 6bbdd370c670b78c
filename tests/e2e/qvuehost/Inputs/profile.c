/* Recursion and a software interrupt for function profiling: fact() recurses five and then
   three levels deep, each TRAP enters on_trap(), and main stops at a BREAK. profile.elf
   is made from it with:
     sdcc -mstm8 --out-fmt-elf --debug profile.c -o profile.elf
   profile.ihx is the ELF's image (llvm-objcopy -O ihex), and profile.trace the registers
   sstm8 shows before each instruction up to the BREAK, recorded as the lockstep fixtures
   are (record() of tools/sim/regenerate-fixtures.py). The functions start at on_trap
   0x8028, fact 0x802D and main 0x8046. */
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
