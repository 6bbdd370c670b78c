/* Loop invariants for global CSE: a product of two parameters in a loop that writes only the
   array and the counter, the same product when the loop writes a parameter too, and a product
   with a global when the loop writes through a pointer that points at that global. The
   product meets the counter in an exclusive or, which no induction variable takes over. */
int a[10];
int x;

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

int main(void) {
  int s = 0;
  invariant(3, 4);
  s += a[9];
  written(3, 4);
  s += a[9];
  x = 7;
  through(&x, 2);
  s += a[9] + a[0];
  return s;
}
