/* Two software interrupts: each TRAP enters the handler, which counts, and IRET returns to
   the instruction after it; main returns the count. */
unsigned char traps;
#pragma vector = 1
__interrupt void on_trap(void) { traps += 1; }
int main(void) {
  asm("TRAP");
  asm("TRAP");
  return traps;
}
