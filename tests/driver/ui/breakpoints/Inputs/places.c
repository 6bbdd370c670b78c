/* A line with several places: kvcstm8 gives line 11 a row for the loop's start, test, step
   and call. places.elf is made from it, in a build tree, with:
     bin/kvcstm8 -r --code_model=small places.c -o places.o
     bin/stm8link -o places.elf runtime/stm8/startup_small.o places.o runtime/stm8/kvrt_small.a */
volatile unsigned char x;
unsigned int calls;
void bump(void) { x++; calls++; }
void main(void) {
  unsigned char i;
  for (;;) {
    for (i = 0; i < 3; i++) bump();
  }
}
float ratio;
