/* A small STM8 program whose ELF file the host's kernel reads its symbols from.
   program.elf is made from it with:
     sdcc -mstm8 --out-fmt-elf --debug program.c -o program.elf */
unsigned char flags;
unsigned int counter;
unsigned long total;
unsigned char buffer[16];
static unsigned int ticks;

unsigned int helper(unsigned int value) {
  ticks++;
  return value * 3u + ticks;
}

void main(void) {
  unsigned char i;
  for (i = 0; i < sizeof buffer; ++i) buffer[i] = i;
  counter = helper(buffer[3]);
  total += counter;
  flags = 1;
  for (;;) {
  }
}
