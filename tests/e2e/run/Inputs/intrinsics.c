/* The interrupt-state intrinsics: the mask bits of CC after SIM (0x28) and after RIM (0x20),
   and a NOP between them. */
__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);
__intrinsic void __no_operation(void);
__intrinsic unsigned char __get_interrupt_state(void);

int main(void) {
  unsigned char off, on;
  __disable_interrupt();
  off = __get_interrupt_state();
  __no_operation();
  __enable_interrupt();
  on = __get_interrupt_state();
  __disable_interrupt();
  return (off << 8) | on;
}
