/* The interrupt-state write and the bit intrinsics: the mask bits written and read back, and
   bits of a byte set, cleared and complemented; main returns what it read in X. */
__intrinsic void __set_interrupt_state(unsigned char);
__intrinsic unsigned char __get_interrupt_state(void);
__intrinsic void __BSET(char __near *, unsigned char);
__intrinsic void __BRES(char __near *, unsigned char);
__intrinsic void __BCPL(char __near *, unsigned char);
char flags = 0x11;
volatile unsigned char state = 0xDF;

int main(void) {
  unsigned char first, second;
  __set_interrupt_state(state);
  first = __get_interrupt_state();
  __set_interrupt_state(0x20);
  second = __get_interrupt_state();
  __BSET(&flags, 7);
  __BRES(&flags, 0);
  __BCPL(&flags, 1);
  __BCPL(&flags, 4);
  return ((first | (second >> 4)) << 8) | (unsigned char)flags;
}
