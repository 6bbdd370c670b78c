/* A loop with a two-way branch, a switch and a call: the control-flow test's function. */
int total;

int sum(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (i & 1)
      s += i;
    else
      s -= 1;
  }
  switch (n) {
  case 1: s += 3; break;
  case 2: s += 4; break;
  default: break;
  }
  return s;
}

int main(void) {
  total = sum(10);
  return total;
}
