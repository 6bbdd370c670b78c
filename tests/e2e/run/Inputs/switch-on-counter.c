/* A switch on a loop counter that stays in a register: the dispatch that subtracts the case
   values from its selector must not subtract them from the counter. */
int sum(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int v;
    switch (i) {
    case 0: v = 5; break;
    case 1: v = 7; break;
    case 2: v = 11; break;
    default: v = 1; break;
    }
    s += v;
  }
  return s;
}

int main(void) { return sum(5); }
