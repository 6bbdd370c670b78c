/* A TRAP enters an interrupt function that calls an ordinary function (so it saves what that
   call may change) and a monitor function runs with interrupts off, CC kept on the stack.
   main returns 42: the handler makes count 41 and guarded adds 1. */
volatile int count, seen;

static int twice(int x) { return 2 * x; }

#pragma vector = 1
__interrupt void on_trap(void) { count = twice(count) + 1; }

__monitor int guarded(int x) { return x + count; }

int main(void) {
  count = 20;
  asm("trap");
  seen = guarded(1);
  return seen;
}
