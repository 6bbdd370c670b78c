/* Recursion DEPTH calls deep, each with a 40-byte frame, below FILL bytes of data: at depth 5
   the stack fits the device's 512-byte block (main gets 15); at 12 it needs about 550 bytes,
   which the free memory below the block holds unless the data reaches up to the block. */
int depth = DEPTH;
volatile char filler[FILL];

int down(int n) {
  volatile char frame[40];
  frame[0] = (char)n;
  return n ? down(n - 1) + frame[0] : 0;
}

int main(void) {
  filler[0] = 1;
  return down(depth);
}
