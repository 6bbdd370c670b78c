/* Loop invariants for global CSE: a product of two parameters in a loop that writes only the
   array and the counter, the same product when the loop writes a parameter too, and a product
   with a global when the loop writes through a pointer that points at that global. The
   product meets the counter in an exclusive or, which no induction variable takes over.
   Then two exits of a loop that compute p * q: their common dominator is the loop's head, in
   a loop the exits are not in (they stand in no loop, or in an outer one), so each keeps its
   product; the same two tests without the loop share one in front of the first. */
int a[10];
int x;
int r;

void invariant(int p, int q) {
  for (int i = 0; i < 10; i++) a[i] = p * q ^ i;
}
void written(int p, int q) {
  for (int i = 0; i < 10; i++) {
    a[i] = p * q ^ i;
    p++;
  }
}
void through(int *r, int q) {
  for (int i = 0; i < 10; i++) {
    *r = i;
    a[i] = x * q;
  }
}

int exits(int p, int q, int n) {
  for (;;) {
    if (a[n & 7]) {
      r = p * q + 1;
      break;
    }
    n++;
    if (a[n & 3]) {
      r = p * q + 2;
      break;
    }
    n++;
  }
  return n;
}
int nested_exits(int p, int q, int n) {
  int s = 0;
  for (int k = 0; k < 3; k++) {
    s ^= a[k];
    for (;;) {
      if (a[n & 7]) {
        s += p * q + 1;
        break;
      }
      n++;
      if (a[n & 3]) {
        s -= p * q + 2;
        break;
      }
      n++;
    }
    p += s;
  }
  return s + n;
}
int arms(int p, int q, int n) {
  if (a[n & 7]) {
    r = p * q + 1;
    return n;
  }
  n++;
  if (a[n & 3]) {
    r = p * q + 2;
    return n;
  }
  return n + 1;
}

int main(void) {
  int s = 0;
  invariant(3, 4);
  s += a[9];
  written(3, 4);
  s += a[9];
  x = 7;
  through(&x, 2);
  s += a[9] + a[0];
  for (int i = 0; i < 10; i++) a[i] = i % 3 == 2;
  s += exits(3, 4, 0) + r;
  s += nested_exits(3, 4, 3);
  s += arms(3, 4, 0) + r;
  return s;
}
