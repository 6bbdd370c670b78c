/* Variables of the data log tests. datalog.elf is made from it, in a build tree, with:
     bin/kvcstm8 -r --code_model=small datalog.c -o datalog.o
     bin/stm8link -o datalog.elf runtime/stm8/startup_small.o datalog.o runtime/stm8/kvrt_small.a */
int counter;
signed char level;
unsigned long total;
float ratio;
void main(void) {
  for (;;) {
    counter = counter * 3 + level;
    total += (unsigned long)ratio;
  }
}
