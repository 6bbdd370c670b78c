// Chains of stores to globals and statics that scalar promotion may keep in a temporary. Each
// value is read twice by the next store, so that the earlier passes leave the chain alone, and
// each function leaves its global where main checks it, so the interpreter sees any difference.
int total;
int other;
static unsigned int counter;
unsigned int word;
volatile unsigned char port = 7;

int seven(void) { return port; }
int peek(void) { return total; }
// Called through the pointer, the reader cannot be inlined.
int (*volatile reader)(void) = peek;

// Each value read only by the next store: only the last store reaches memory.
void chain(int c) {
  total = seven();
  total = total * total + c;
  total = total * c - total;
}

// The call may read the middle value: the chain stays.
void chain_with_call(int c) {
  total = seven();
  other = reader();
  total = total * total + c;
}

// The middle value is read in another block too: the chain stays.
void chain_read_later(int c) {
  total = seven();
  if (c > 3) other = total;
  total = total * total + c;
}

// Only one byte of the static is read once: its web is never promoted.
void partly_read(void) {
  counter = (unsigned int)seven();
  other = *(unsigned char*)&counter;
  counter = counter * counter + 1u;
}

// A volatile read of the global keeps every access of it in memory.
void volatile_read(void) {
  word = (unsigned int)seven();
  other = (int)*(volatile unsigned int*)&word;
  word = word * word + 2u;
}

int table[8] = {1, 2, 3, 4, 5, 6, 7, 8};
int sum;

// The loop's running total lives in a temporary: loaded before the loop, stored after it.
void sum_up(int n) {
  int i;
  for (i = 0; i < n; i++) sum += table[i];
}

// The call may read it in the loop: it stays in memory.
void sum_with_call(int n) {
  int i;
  for (i = 0; i < n; i++) sum += table[i] + reader();
}

// Left by a return from inside the loop as well as at its end: stored back on both ways out.
void sum_until(int n) {
  int i;
  for (i = 0; i < 8; i++) {
    if (table[i] > n) return;
    sum += table[i];
  }
}

int main(void) {
  chain(3);
  if (total != 104) return 1;
  chain_with_call(4);
  if (total != 53 || other != 7) return 2;
  chain_read_later(5);
  if (total != 54 || other != 7) return 3;
  partly_read();
  if (counter != 50u || other != 0) return 4;
  volatile_read();
  if (word != 51u || other != 7) return 5;
  sum = 0;
  sum_up(8);
  if (sum != 36) return 6;
  sum_with_call(2);
  if (sum != 147) return 7;
  sum_until(3);
  if (sum != 153) return 8;
  return port == 7 ? 0 : 9;
}
