/* The variable shattering test's functions: a counter of two separate loops, a parameter
   given a new value after its last read, and a variable whose address is taken. */
int a[8];
int g;
void take(int *p) { *p = *p + 1; }

int two_loops(void) {
  int i, s = 0;
  for (i = 0; i < 8; i++) s += a[i];
  for (i = 0; i < 4; i++) a[i] = s;
  return s;
}
int parameter(int n) {
  int k = n * 3;
  n = k + 1;
  return n + k;
}
int addressed(void) {
  int x = 1;
  take(&x);
  g = x;
  x = 5;
  return x + g;
}

int main(void) {
  for (int i = 0; i < 8; i++) a[i] = i;
  return two_loops() + parameter(2) + addressed();
}
