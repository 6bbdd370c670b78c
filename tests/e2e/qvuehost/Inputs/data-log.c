/* A variable written five times, for the data log of the simulator. data-log.elf is made
   from it with:
     sdcc -mstm8 --out-fmt-elf --debug data-log.c -o data-log.elf
   data-log.writes holds the writes that the independent simulator stops at with
   "break rom w 0x0002" after the start-up's clearing (its PC and the value at 0x0001 after
   the write), from an image made with "sdcc -mstm8 --out-fmt-ihx" and run with
   "sstm8 -t STM8S208". */
int counter;

void main(void) {
  unsigned char i;
  for (i = 0; i < 5; i++)
    counter = counter * 3 + i;
  for (;;) {
  }
}
