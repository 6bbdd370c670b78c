/* Calls in tail position: relay's and main's become jumps, twice's stays a call. */
volatile int seen;

int scale(int v) {
  seen = v;
  return v * 3;
}

int relay(int v) { return scale(v + 1); }

int twice(int v) {
  seen = v;
  return relay(v) + 1;
}

int main(void) { return twice(4); }
