/* A state machine whose way from the loop's head to its switch runs through an inlined call:
   every case sets the state to a constant, so each case gets its own copy of the way, the
   inlined call included. */
static int next(int c) {
  int d = c + 1;
  return d;
}

int machine(int n) {
  int state = 0, count = 0, acc = 0;
  for (;;) {
    count = next(count);
    if (count >= n) break;
    switch (state) {
    case 0: acc += 1; state = 1; break;
    case 1: acc += 2; state = 2; break;
    default: acc += 3; state = 0; break;
    }
  }
  return acc;
}

int main(void) { return machine(10) * 100 + machine(2); }
