// Tests that value numbers and dominating tests decide, jumps sent past them, and a volatile
// read that must stay.
volatile int port;
int sink;

int twice(int x, int y) {
  if (x == y) {
    if (x == y) return 1;
    return 2;
  }
  return 3;
}

int ranges(int x) {
  if (x < 10) {
    if (x >= 20) return 1;
    return 2;
  }
  return 3;
}

int state(int c) {
  int s;
  if (c) s = 1; else s = 2;
  sink = 5;
  if (s < 5) return 10;
  return 20;
}

int reread(void) {
  if (port == 3) {
    if (port == 3) return 1;
    return 2;
  }
  return 3;
}

int machine(int n) {
  int s = 0, total = 0;
  while (n-- > 0) {
    switch (s) {
    case 0: total += 1; s = 1; break;
    case 1: total += 2; s = 2; break;
    default: total += 3; s = 0; break;
    }
  }
  return total;
}

int main(void) {
  int r = twice(1, 1) + twice(1, 2) * 10 + ranges(5) * 100 + ranges(30) * 1000;
  r += state(0) + state(1) + reread() + machine(7);
  return r;
}
