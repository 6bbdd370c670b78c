/* A variable written a million times, for the data log's end-to-end flood.
   data-flood.elf is made from it with:
     sdcc -mstm8 --out-fmt-elf --debug data-flood.c -o data-flood.elf */
unsigned int counter;
volatile unsigned char finished;

void main(void) {
  unsigned long i;
  for (i = 0; i < 1000000UL; i++)
    counter = (unsigned int)i;
  finished = 1;
  for (;;) {
  }
}
